// The value editor of a command row and the text conversions it uses, alone and
// through the window's row menu.
#include "debugger/dialog.h"
#include "debugger/directeditor.h"
#include "debugger/textconversions.h"
#include "fakehiddevice.h"
#include "tests/support/fstree.h"
#include "ui_dialog.h"
#include "ui_directeditor.h"

#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace talquist;

// Tests the hex conversions behind a command row's value editor, then the editor dialog on its own
// and opened from the main window's row menu. The free functions are checked against tables, each
// in both directions where a pair exists. The dialog tests set fields or call loadEditorFields,
// then read the combo boxes, the Hex field and what ok and cancel hand back through SendData and
// the public fields. The window tests write a config file that turns the editor on and pick the
// first menu action through a replaced menu runner. They then check the row's cells once the
// editor has closed.
class TestEditor : public QObject
{
    Q_OBJECT
private:
    // A shown window whose row menu offers "edit".
    static std::unique_ptr<Dialog> editorWindow(const QString &folder)
    {
        // The config is written before the Dialog is built, because the window is given the folder
        // only when it is constructed.
        pelmora::test::writeFixture(folder, QStringLiteral("debuggerConfig.ini"), "[set]\nisEditorFun=1\n");
        // The window talks to a fake HID device with its own fresh shared state, so no hardware is
        // needed.
        auto dialog = std::make_unique<Dialog>(nullptr, folder,
                                               std::make_unique<FakeHidDevice>(std::make_shared<FakeHidState>()));
        dialog->show();
        return dialog;
    }
    // Chooses "edit" in the row menu of a row's Description cell.
    static void chooseEdit(Dialog *dialog, int row)
    {
        QTableWidget *table = dialog->form()->tableWidget_Register;
        // Replacing the menu runner with a lambda that returns the first action keeps the menu
        // from blocking. The test relies on "edit" being that first action.
        dialog->setMenuRunner([](QMenu *menu) { return menu->actions().first(); });
        // The signal is emitted directly at the centre of the row's column 0 cell, with no mouse
        // event involved.
        emit table->customContextMenuRequested(table->visualRect(table->model()->index(row, 0)).center());
    }

private slots:
    // Mode 0 is GB2312, 1 is GBK and 2 is UTF-16 with the high byte first, so 'A' becomes "00 41".
    // Any other mode, such as 3, gives the same bytes as GBK. Each byte is followed by one space,
    // the last one included: "AB" gives "41 42 " and empty text gives "".
    void textConversions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("hex");
        QTest::newRow("AB GB2312") << "AB" << 0 << "41 42 ";
        QTest::newRow("AB GBK") << "AB" << 1 << "41 42 ";
        QTest::newRow("AB UTF-16") << "AB" << 2 << "00 41 00 42 ";
        QTest::newRow("zhong GB2312") << QString::fromUtf8("\xe4\xb8\xad") << 0 << "D6 D0 ";
        QTest::newRow("zhong UTF-16") << QString::fromUtf8("\xe4\xb8\xad") << 2 << "4E 2D ";
        QTest::newRow("other mode is GBK") << QString::fromUtf8("\xe4\xb8\xad") << 3 << "D6 D0 ";
        QTest::newRow("zhong GBK") << QString::fromUtf8("\xe4\xb8\xad") << 1 << "D6 D0 ";
        QTest::newRow("empty") << "" << 2 << "";
        QTest::newRow("empty GB2312") << "" << 0 << "";
        QTest::newRow("empty GBK") << "" << 1 << "";
    }
    void textConversions()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, hex);
        QCOMPARE(encodeTextAsHex(text, mode), hex);
        // The expected hex goes back through the decoder and must give the original text, so each
        // row also checks the reverse direction.
        QCOMPARE(decodeHexAsText(hex, mode), text);
    }

    // Decoding does not stop at a zero byte: a trailing 00, or 00 00 in UTF-16, is kept as
    // QChar(0). "141" has an odd number of digits, so its leading "1" forms a byte by itself and
    // the result is 0x01 followed by 'A'.
    void decodeKeepsTerminators()
    {
        const QString ab0 = QStringLiteral("AB") + QChar(0);
        QCOMPARE(decodeHexAsText(QStringLiteral("41 42 00"), 0), ab0);
        QCOMPARE(decodeHexAsText(QStringLiteral("00 41 00 42 00 00"), 2), ab0);
        QCOMPARE(decodeHexAsText(QStringLiteral("141"), 0), QString(QChar(1)) + QLatin1Char('A'));
        QCOMPARE(decodeHexAsText(QStringLiteral("00 41 42"), 2), QStringLiteral("AB"));
    }

    // The combo order sets the type numbers used elsewhere: 0 is int, 4 is short, 5 is ushort and
    // 7 is string. The encodings are numbered 0 to 2 in the same way as the text conversion modes.
    // A new editor starts on index 4 (short).
    void formEntriesAndSizes()
    {
        DirectEditor editor;
        Ui::DirectEditor *form = editor.form();
        QStringList types;
        for (int i = 0; i < form->comboBox_dataType->count(); ++i)
            types << form->comboBox_dataType->itemText(i);
        QCOMPARE(types, (QStringList{"int", "uint", "char", "uchar", "short", "ushort", "longlong", "string"}));
        QStringList encodings;
        for (int i = 0; i < form->comboBox_encode->count(); ++i)
            encodings << form->comboBox_encode->itemText(i);
        QCOMPARE(encodings, (QStringList{"GB2312", "GBK", "Unicode"}));
        QCOMPARE(form->comboBox_dataType->currentIndex(), 4);
        QCOMPARE((QStringList{form->label->text(), form->label_2->text(), form->label_3->text(), form->label_4->text(),
                              form->groupBox_2->title(), form->groupBox->title(), form->pushButton_ok->text(),
                              form->pushButton_cancel->text()}),
                 (QStringList{"CMD:", "Addr:", "Data:", "Hex:", "####", "Data Type", "ok", "cancel"}));
        // The Hex field is shown but cannot be typed into.
        editor.show();
        QVERIFY(!form->lineEdit_Data->isEnabled());
        QTest::keyClicks(form->lineEdit_Data, QStringLiteral("12"));
        QCOMPARE(form->lineEdit_Data->text(), QString());
        // Only the width can change.
        QCOMPARE(editor.minimumHeight(), 256);
        QCOMPARE(editor.maximumHeight(), 256);
        editor.resize(500, 400);
        QCOMPARE(editor.height(), 256);
        QCOMPARE(editor.width(), 500);
    }

    // The string type (7) adds a zero terminator of two bytes: "A" gives "41 00", "AB" gives "41
    // 42 00 00" and empty text gives "00 00". In UTF-16, "A" gives "00 41 00 00". The short list
    // "1,2" becomes two 16-bit words with the high byte first. Type 9 is outside the combo and
    // gives no hex.
    void valueToHex_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("encode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("hex");
        QTest::newRow("short list") << 4 << 0 << "1,2" << "00 01 00 02";
        QTest::newRow("string A") << 7 << 0 << "A" << "41 00";
        QTest::newRow("string AB") << 7 << 0 << "AB" << "41 42 00 00";
        QTest::newRow("string empty") << 7 << 0 << "" << "00 00";
        QTest::newRow("string UTF-16") << 7 << 2 << "A" << "00 41 00 00";
        QTest::newRow("unknown type") << 9 << 0 << "1" << "";
    }
    void valueToHex()
    {
        QFETCH(int, type);
        QFETCH(int, encode);
        QFETCH(QString, value);
        QFETCH(QString, hex);
        DirectEditor editor;
        editor.form()->comboBox_dataType->setCurrentIndex(type);
        editor.form()->comboBox_encode->setCurrentIndex(encode);
        editor.form()->lineEdit_originalData->setText(value);
        // Typing into the value field refreshes the disabled Hex field. Here that field is checked
        // against the same hex as the free function.
        if (type < 8 && !value.isEmpty())  // an unchanged empty field emits no change
            QCOMPARE(editor.form()->lineEdit_Data->text().trimmed(), hex);
        // Both sides are trimmed, so trailing blanks are not part of the check.
        QCOMPARE(valueTextToHex(value, type, encode).trimmed(), hex);
    }

    // A row whose type name is an encoding loads as a string in that encoding. "uint" selects
    // index 1, an empty name selects int (0) and an unknown name falls back to short (4).
    void loadPicksTheRowType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("encode");
        QTest::newRow("Unicode") << "Unicode" << 7 << 2;
        QTest::newRow("GBK") << "GBK" << 7 << 1;
        QTest::newRow("GB2312") << "GB2312" << 7 << 0;
        QTest::newRow("uint") << "uint" << 1 << 0;
        QTest::newRow("empty is int") << "" << 0 << 0;
        QTest::newRow("unknown is short") << "float" << 4 << 0;
    }
    void loadPicksTheRowType()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, encode);
        DirectEditor editor;
        editor.cmdText = QStringLiteral("10");
        editor.addrText = QStringLiteral("1000");
        // The stored hex "0041 0042" is regrouped into single bytes, giving "00 41 00 42" in the
        // Hex field.
        editor.hexData = QStringLiteral("0041 0042");
        editor.dataTypeName = name;
        editor.loadEditorFields();
        QCOMPARE(editor.form()->comboBox_dataType->currentIndex(), type);
        QCOMPARE(editor.form()->comboBox_encode->currentIndex(), encode);
        // The encoding combo is enabled only when the string type (7) is chosen.
        QCOMPARE(editor.form()->comboBox_encode->isEnabled(), type == 7);
        QCOMPARE(editor.form()->lineEdit_Data->text(), QStringLiteral("00 41 00 42"));
        // The value text is whatever hexToValueText gives for the same hex, type and encoding,
        // which ties loading to that function rather than to fixed text.
        QCOMPARE(editor.form()->lineEdit_originalData->text(),
                 hexToValueText(QStringLiteral("00 41 00 42"), type, encode));
        QVERIFY(!editor.form()->lineEdit_Data->isEnabled());
    }

    // Changing the type re-reads the same bytes. As a short, FFFF is -1; after switching to ushort
    // (index 5) it reads as 65535, while the Hex field stays "FF FF".
    void typeChangeKeepsTheHex()
    {
        DirectEditor editor;
        editor.hexData = QStringLiteral("FFFF");
        editor.dataTypeName = QStringLiteral("short");
        editor.loadEditorFields();
        QCOMPARE(editor.form()->lineEdit_originalData->text(), QStringLiteral("-1"));
        editor.form()->comboBox_dataType->setCurrentIndex(5);
        QCOMPARE(editor.form()->lineEdit_originalData->text(), QStringLiteral("65535"));
        QCOMPARE(editor.form()->lineEdit_Data->text(), QStringLiteral("FF FF"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("edit"));
    }

    // Cancel hides the editor without emitting SendData. Ok emits once and writes back the type
    // name, the hex without spaces and the CMD text. For GBK "AB" the hex is "4142" followed by
    // the two terminator bytes "0000".
    void okAndCancel()
    {
        DirectEditor editor;
        QSignalSpy sent(&editor, &DirectEditor::SendData);
        editor.dataTypeName = QStringLiteral("GBK");
        editor.loadEditorFields();
        editor.show();
        editor.form()->lineEdit_Od->setText(QStringLiteral("1g"));
        editor.form()->lineEdit_originalData->setText(QStringLiteral("AB"));
        QTest::mouseClick(editor.form()->pushButton_cancel, Qt::LeftButton);
        QCOMPARE(sent.count(), 0);
        QVERIFY(!editor.isVisible());
        editor.show();
        // Showing the editor again does not reset the fields typed before cancel, so ok sends
        // those values.
        QTest::mouseClick(editor.form()->pushButton_ok, Qt::LeftButton);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(editor.dataTypeName, QStringLiteral("GBK"));
        QCOMPARE(editor.hexData, QStringLiteral("41420000"));
        QCOMPARE(editor.cmdText, QStringLiteral("1g"));  // handed back as typed
        QVERIFY(!editor.isVisible());
    }

    // Cancelling from the window leaves row 1 as it was: CMD stays empty, Data and CRC keep their
    // values and the type column still reads "short", even though the editor fields were changed.
    void cancelLeavesTheRow()
    {
        QTemporaryDir dir;
        auto dialog = editorWindow(dir.path());
        QTableWidget *table = dialog->form()->tableWidget_Register;
        table->setCurrentCell(1, 4);
        table->item(1, 4)->setText(QStringLiteral("00 01"));
        const QString crc = table->item(1, 5)->text();
        chooseEdit(dialog.get(), 1);
        DirectEditor *editor = dialog->editor();
        // QTRY_VERIFY polls, because the editor may become visible only after the event loop runs.
        QTRY_VERIFY(editor->isVisible());
        QCOMPARE(editor->form()->lineEdit_Data->text(), QStringLiteral("00 01"));
        editor->form()->lineEdit_Od->setText(QStringLiteral("42"));
        editor->form()->lineEdit_originalData->setText(QStringLiteral("7"));
        QTest::mouseClick(editor->form()->pushButton_cancel, Qt::LeftButton);
        QVERIFY(!editor->isVisible());
        QCOMPARE((QStringList{table->item(1, 2)->text(), table->item(1, 4)->text(), table->item(1, 5)->text(),
                              table->item(1, 7)->text()}),
                 (QStringList{"", "00 01", crc, "short"}));
    }

    // The "words" row goes through ok with "1,2". The "odd digits" row emits SendData directly
    // with five hex digits.
    void rowEditThroughTheWindow_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("data");
        QTest::newRow("words") << "1,2" << "00 01 00 02";
        QTest::newRow("odd digits") << "" << "1 23 45";
    }
    void rowEditThroughTheWindow()
    {
        QFETCH(QString, value);
        QFETCH(QString, data);
        QTemporaryDir dir;
        auto dialog = editorWindow(dir.path());
        QTableWidget *table = dialog->form()->tableWidget_Register;
        table->setCurrentCell(2, 2);
        table->item(2, 2)->setText(QStringLiteral("10"));
        chooseEdit(dialog.get(), 2);
        DirectEditor *editor = dialog->editor();
        QTRY_VERIFY(editor->isVisible());
        // The editor is filled from the row: CMD comes from column 2, and the type comes from
        // column 7, which holds "short" in a new row.
        QCOMPARE(editor->form()->lineEdit_Od->text(), QStringLiteral("10"));
        QCOMPARE(editor->form()->comboBox_dataType->currentText(), QStringLiteral("short"));
        editor->form()->lineEdit_Addr->setText(QStringLiteral("1000"));
        if (value.isEmpty()) {
            // Hex that does not fill whole bytes comes back grouped from the end.
            editor->hexData = QStringLiteral("12345");
            editor->addrText = QStringLiteral("1000");
            // Emitting SendData directly skips ok, so the window reads the hexData and addrText
            // set just above.
            emit editor->SendData();
        } else {
            editor->form()->lineEdit_originalData->setText(value);
            QTest::mouseClick(editor->form()->pushButton_ok, Qt::LeftButton);
            QCOMPARE(table->item(2, 7)->text(), QStringLiteral("short"));
        }
        QCOMPARE(table->item(2, 4)->text(), data);
        QCOMPARE(table->item(2, 3)->text(), QStringLiteral("1000"));
        // Whichever path is taken, the CRC cell is refilled and the modified counter rises to
        // exactly 1.
        QVERIFY(!table->item(2, 5)->text().isEmpty());  // the CRC followed the row
        QCOMPARE(dialog->commandListModified(), 1);
    }
};

// QTEST_MAIN creates the application and runs each private slot, feeding every test from the _data
// slot of the same name.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
