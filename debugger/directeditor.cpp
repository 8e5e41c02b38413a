/*
 * Edits one command row's data as typed values and converts between that value text and hex. Two
 * tables indexed by the data type combo's index hold the converters for seven numeric types, and
 * index 7 sends text through the chosen encoding instead. The caller fills the four public members
 * and calls loadEditorFields. Typing a value then rewrites the hex field, and a change of type or
 * encoding recomputes the value from the hex. OK copies the fields back into the members and emits
 * SendData.
 */
#include "debugger/directeditor.h"

#include "debugger/look.h"

#include "debugger/commandtext.h"
#include "debugger/textconversions.h"
#include "shared/textcodec.h"
#include "ui_directeditor.h"

namespace talquist {

namespace {


// The string type follows the seven numeric converters; SHORT is the type used when no name
// matches.
constexpr int kStringType = 7;
constexpr int kShortType = 4;

using Converter = QString (*)(const QString &);
// Both tables take the data type combo's index, so a converter's position must agree with that
// combo in both tables.
const Converter kToHex[7] = {pelmora::decimalListToHexInt,    pelmora::decimalListToHexUint,
                             pelmora::decimalListToHexChar,   pelmora::decimalListToHexUchar,
                             pelmora::decimalListToHexShort,  pelmora::decimalListToHexUshort,
                             pelmora::decimalListToHexLonglong};
const Converter kToValue[7] = {pelmora::hexToDecimalListInt,    pelmora::hexToDecimalListUint,
                               pelmora::hexToDecimalListChar,   pelmora::hexToDecimalListUchar,
                               pelmora::hexToDecimalListShort,  pelmora::hexToDecimalListUshort,
                               pelmora::hexToDecimalListLonglong};

}  // namespace

QString valueTextToHex(const QString &value, int typeIndex, int encodeIndex)
{
    // Type indexes outside 0 to 7 give an empty text.
    if (typeIndex >= 0 && typeIndex < kStringType)
        return kToHex[typeIndex](value);
    if (typeIndex != kStringType)
        return QString();
    const QString hex = encodeTextAsHex(value, encodeIndex);
    // Completed to whole 16-bit words by the zero terminator.
    return hex + (hex.size() % 2 != 0 ? QStringLiteral("00") : QStringLiteral("00 00"));
}

QString hexToValueText(const QString &hex, int typeIndex, int encodeIndex)
{
    if (typeIndex >= 0 && typeIndex < kStringType)
        return kToValue[typeIndex](hex);
    if (typeIndex == kStringType)
        return decodeHexAsText(hex, encodeIndex);
    return QString();
}

DirectEditor::DirectEditor(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DirectEditor)
{
    ui->setupUi(this);
    ui->comboBox_dataType->setCurrentIndex(kShortType);
    setWindowTitle(QStringLiteral("edit"));
    setStyleSheet(panelStyleSheet());
}

DirectEditor::~DirectEditor()
{
    delete ui;
}

void DirectEditor::loadEditorFields()
{
    ui->lineEdit_Od->setText(cmdText);
    ui->lineEdit_Addr->setText(addrText);
    // Spaces are removed and letters upper-cased before spacePairsFromEnd formats the hex for
    // display.
    QString hex = hexData.toUpper().remove(QLatin1Char(' '));
    ui->lineEdit_Data->setText(spacePairsFromEnd(hex));
    {
        const QSignalBlocker blocker(ui->lineEdit_originalData);
        hexToValueText();
    }
    ui->comboBox_encode->setEnabled(false);

    static const char *const names[] = {"INT", "UINT", "CHAR", "UCHAR", "SHORT", "USHORT", "LONGLONG",
                                        "GB2312", "GBK", "UNICODE"};
    const QString wanted = dataTypeName.toUpper();
    int type = kShortType;
    int encode = 0;
    // Each listed name is tested for containing the wanted text, and the first hit wins. "short"
    // gives SHORT (index 4) before USHORT, and "gbk" gives index 8, that is type 7 with encoding
    // 1. With no hit, SHORT and encoding 0 stay.
    for (int i = 0; i < 10; ++i) {
        if (QString::fromLatin1(names[i]).contains(wanted)) {
            type = i < 7 ? i : kStringType;
            encode = i < 7 ? 0 : i - 7;
            break;
        }
    }
    // When an index changes here, the combo's slot recomputes the value text from the hex for the
    // new type or encoding.
    ui->comboBox_dataType->setCurrentIndex(type);
    ui->comboBox_encode->setCurrentIndex(encode);
    if (type == kStringType)
        ui->comboBox_encode->setEnabled(true);
}

void DirectEditor::hexToValueText()
{
    // Blocked so that setting the value text does not fire its textChanged slot, which would
    // convert it back and overwrite the hex field.
    const QSignalBlocker blocker(ui->lineEdit_originalData);
    ui->comboBox_encode->setEnabled(false);
    const int type = ui->comboBox_dataType->currentIndex();
    if (type == kStringType)
        ui->comboBox_encode->setEnabled(true);
    ui->lineEdit_originalData->setText(
        talquist::hexToValueText(ui->lineEdit_Data->text(), type, ui->comboBox_encode->currentIndex()));
}

void DirectEditor::on_lineEdit_originalData_textChanged(const QString &text)
{
    const QSignalBlocker blocker(ui->lineEdit_Data);
    ui->lineEdit_Data->setText(
        valueTextToHex(text, ui->comboBox_dataType->currentIndex(), ui->comboBox_encode->currentIndex()));
}

void DirectEditor::on_comboBox_dataType_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    hexToValueText();
}

void DirectEditor::on_comboBox_encode_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    hexToValueText();
}

void DirectEditor::on_pushButton_ok_clicked()
{
    // The hex is stored without spaces. For the string type the encoding name replaces "string",
    // so one name carries both type and encoding for the next load.
    hexData = ui->lineEdit_Data->text().remove(QLatin1Char(' '));
    cmdText = ui->lineEdit_Od->text();
    addrText = ui->lineEdit_Addr->text();
    dataTypeName = ui->comboBox_dataType->currentText();
    if (dataTypeName == QLatin1String("string"))
        dataTypeName = ui->comboBox_encode->currentText();
    emit SendData();
    close();
}

void DirectEditor::on_pushButton_cancel_clicked()
{
    close();
}

}  // namespace talquist
