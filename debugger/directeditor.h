#pragma once
// The value editor of one command row: the row's data as a list of numbers of one
// data type, or as a text in GB2312, GBK or UTF-16, converted to and from hex.

#include <QDialog>

namespace Ui {
class DirectEditor;
}

namespace talquist {

class DirectEditor : public QDialog
{
    Q_OBJECT
public:
    explicit DirectEditor(QWidget *parent = nullptr);
    ~DirectEditor() override;

    // Fills the form from the four members below.
    void loadEditorFields();

    Ui::DirectEditor *form() const { return ui; }

    // In: the row's cells; out (after OK): the edited values.
    QString hexData;
    QString cmdText;
    QString addrText;
    QString dataTypeName;

signals:
    void SendData();

private slots:
    void on_lineEdit_originalData_textChanged(const QString &text);
    void on_comboBox_dataType_currentIndexChanged(int index);
    void on_comboBox_encode_currentIndexChanged(int index);
    void on_pushButton_ok_clicked();
    void on_pushButton_cancel_clicked();

private:
    void hexToValueText();

    Ui::DirectEditor *ui;
};

// The value text of a hex text for a data type index (0 int ... 6 longlong, 7 string
// with the encoding index), and the reverse; the string form ends with its zero terminator.
QString valueTextToHex(const QString &value, int typeIndex, int encodeIndex);
QString hexToValueText(const QString &hex, int typeIndex, int encodeIndex);

}  // namespace talquist
