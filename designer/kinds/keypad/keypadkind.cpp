// The keypad kind's operations that the designer calls through its descriptor: the work
// record, adding a widget and its property table. The canvas shows a plain label.
#include "designer/kinds/keypad/keypad.h"

#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int keypad_createWidget(const NewWidgetRequest &request);
void keypad_fillTable(QStandardItemModel *model, int languageIndex);
void keypad_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor keypad_rowEditor(int row);
bool keypad_buildFields(const QString &line, WidgetFields *fields);
// The adjustment dialog places the keypad page (rows 7 and 8) and the typed text (rows 9 and 10).
constexpr AdjustModeRows keypadAdjust[] = {{1, {7, 8}, 2}, {2, {9, 10}, 2}};

// The widget's rows of the variable lists.
QList<VariableListRow> keypad_variableListRows(const QString &line)
{
    const KeypadRecord r = recordOfLine<KeypadRecord, keypad_fromCfgLine>(line);
    return {listRowOf(VariableList::Touch, r,
                      {hex4(r.writeAddr), decText(r.byteLength), QStringLiteral(" "), QStringLiteral(" ")})};
}

}  // namespace

constexpr KindDescriptor keypadKind = makeKind("keypad", ElementClass::Touch, 128, "Error keypad index:")
    // byteLength counts bytes; the variable takes the words that hold them.
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<KeypadRecord, keypad_fromCfgLine>(line);
        return AddressSpans{{r.writeAddr, byteWords(r.byteLength)}};
    })
    .withHeaderMacro("KEYPAD", headerMacroOf<KeypadRecord, keypad_fromCfgLine, &KeypadRecord::writeAddr>)
    .withCreate(keypad_createWidget)
    .withRecord(placementOf<KeypadRecord, keypad_fromCfgLine>, loadInto<&keypad_workRecord, keypad_fromCfgLine>,
                lineOf<&keypad_workRecord, keypad_toCfgLine>, lockStateOf<&keypad_workRecord>,
                storeLineOf<&keypad_workRecord, keypad_toCfgLine>)
    .withTable(keypad_fillTable, keypad_applyTable, keypad_rowEditor)
    .withCompile(keypadElementSize, keypad_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Keypad id is over the maximum"))
    .withCanvas(styleOnlyRule(), styleOnlyRule(), createRule("Keypad", 0))
    .withLiveResize(followWidgetResize())
    .withGeometry(rectOf<&keypad_workRecord>, setRectOf<&keypad_workRecord>)
    // X and Y are the line's third and fourth fields.
    .withLineFields(2)
    .withBuildFields(keypad_buildFields, nullptr)
    .withPageStep(PageStep::Last).withFonts()
    .withFocus(styleOnlyRule())
    .withAdjustRows(keypadAdjust, true)
    .withRenumber(renumberOf<&keypad_workRecord, &keypadKind>)
    .withLockSetter(setLockStateOf<&keypad_workRecord>)
    .withFreshAddresses([](int next) {
        keypad_workRecord.writeAddr = quint16(next);
        return next + byteWords(keypad_workRecord.byteLength);
    })
    .withLineRect(lineWithRectOf<KeypadRecord, keypad_fromCfgLine, keypad_toCfgLine>)
    .withExportRows(nullptr, keypad_variableListRows)
    .withRestoreText(restoredUserName)
    .withLineLock(lineWithLockStateOf<KeypadRecord, keypad_fromCfgLine, keypad_toCfgLine>);

KeypadRecord keypad_workRecord;

namespace {

const ParamRow keypadRows[] = {
    {"name", "name", "控件名称"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"kpad_X", "kpad_X", "键盘弹出X坐标"},
    {"kpad_Y", "kpad_Y", "键盘弹出Y坐标"},
    {"input_X", "input_X", "数字输入框X坐标"},
    {"input_Y", "input_Y", "数字输入框Y坐标"},
    {"input_Max", "input_Max", "输入最大值"},
    {"input_Min", "input_Min", "输入最小值"},
    {"integerDigit", "integerDigit", "数字整数位数"},
    {"decimalDigit", "decimalDigit", "数字小数位数"},
    {"fontWidth", "fontWidth", "数字字体宽度"},
    {"inputLimit", "inputLimit", "输入限制开关"},
    {"alignment", "alignment", "对齐方式"},
    {"cursorColor", "cursorColor", "光标颜色"},
    {"fontID", "fontID", "字库ID"},
    {"dataType", "dataType", "数据类型"},
    {"pageID", "pageID", "键盘页ID"},
    {"fontColor", "fontColor", "字体颜色"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"backgroundPage", "backgroundPage", "背景页ID"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
};

// A new keypad takes no variable address.
int keypad_createWidget(const NewWidgetRequest &request)
{
    KeypadRecord r;
    if (!startNewWidget(keypadKind, request, QString(), r))
        return 0;
    keypad_workRecord = r;
    return 1;
}

QStringList keypad_tableValues(const KeypadRecord &r)
{
    return {
        r.name, hexText(r.writeAddr, 4), decText(r.byteLength), decText(r.x), decText(r.y), decText(r.w),
        decText(r.h), decText(r.kpad_X), decText(r.kpad_Y), decText(r.input_X), decText(r.input_Y),
        decText(r.input_Max), decText(r.input_Min), decText(r.integerDigit), decText(r.decimalDigit),
        decText(r.fontWidth), r.inputLimit, r.alignment, r.cursorColor, r.fontID, r.dataType, r.pageID,
        hexText(r.fontColor, 6), r.reportToHost, r.backgroundPage, r.hostControl,
        hexText(r.hostControl_triggerValue, 4),
    };
}

void keypad_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, keypadRows, keypad_tableValues(keypad_workRecord));
}

// The line is rebuilt from the table: rows 1-21, the reserved text, row 22, the name (row
// 0), rows 23-26 and the lock state. A cell holding "," or ";" keeps its old value. The
// font's width replaces the typed one when a font file has the id; the byte length follows
// the data type.
void keypad_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    KeypadRecord &r = keypad_workRecord;
    const QStringList old = keypad_tableValues(r);
    QStringList fields;
    for (int row = 1; row <= 21; ++row)
        fields << plainCell(model, row, old.at(row));
    fields << r.reservedText << plainCell(model, 22, old.at(22)) << plainCell(model, 0, old.at(0));
    for (int row = 23; row <= 26; ++row)
        fields << plainCell(model, row, old.at(row));
    fields << decText(r.lockState);
    const QRect before = rectOf(r);
    keypad_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(keypadKind, r, before, frame);
    const FontFileInfo font = fontInfoById(fontIdOf(r.fontID));
    if (font.encoding != 5 || font.width > 0)
        r.fontWidth = quint8(font.width);
    r.byteLength = keypad_byteLengthOf(r.dataType);
}

RowEditor keypad_rowEditor(int row)
{
    switch (row) {
    case 19: return RowEditor::FontChooser;
    case 20: return RowEditor::DataTypeChooser;
    case 22: return RowEditor::ColourChooser;
    case 23:
    case 25: return RowEditor::EnableChooser;
    default: return RowEditor::InPlace;
    }
}

// What the build reads: the rectangle, the font and the variable.
bool keypad_buildFields(const QString &line, WidgetFields *f)
{
    KeypadRecord r;
    keypad_fromCfgLine(r, line);
    f->objectName = r.objectName;
    f->x = r.x, f->y = r.y, f->w = r.w, f->h = r.h;
    f->slot = r.slot;
    f->writeAddr = r.writeAddr;
    const int font = fontIdOf(r.fontID);
    if (font >= 0)
        f->fontIds << font;
    return true;
}

}  // namespace

}  // namespace kestrune
