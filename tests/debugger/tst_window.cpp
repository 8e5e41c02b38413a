// The debugger window, built offscreen and driven like a user: the command table,
// its menus, the Message table, the settings files, the serial port against a
// scripted module on a socat pty, and the HID tab against a fake device.
#include "debugger/dialog.h"
#include "debugger/directeditor.h"
#include "debugger/unitlineedit.h"
#include "fakehiddevice.h"
#include "serialrig.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"
#include "ui_dialog.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using namespace talquist;
using pelmora::dialogs::Kind;

namespace {

// The cell editor that is open now (a closed one lingers hidden until it is deleted).
QLineEdit *openEditor(QTableWidget *table)
{
    for (QLineEdit *edit : table->viewport()->findChildren<QLineEdit *>()) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

const QString kConnectedLook = QStringLiteral(
    "QPushButton{background: #0090ff;border: 2px solid #d9dfe7;border-radius: 4px;color: #fefefe;}"
    "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
    "QPushButton:disabled{background: #cccccc;color:#666666}");
const QString kIdleLook = QStringLiteral(
    "QPushButton{background: #ffffff;border: 2px solid #d9dfe7;border-radius: 4px;color: #333333;}"
    "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
    "QPushButton:disabled{background: #cccccc;color:#666666}");

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QString cell(QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

QStringList messageRow(QTableWidget *table, int row)
{
    QStringList cells;
    for (int c = 0; c <= 6; ++c)
        cells << cell(table, row, c);
    return cells;
}

// Types a command row the way the table sees a user's edits: the cell is current, then changed.
void typeRow(QTableWidget *table, int row, const QString &cmd, const QString &addr, const QString &data)
{
    const QStringList texts{cmd, addr, data};
    for (int i = 0; i < 3; ++i) {
        table->setCurrentCell(row, 2 + i);
        table->item(row, 2 + i)->setText(texts.at(i));
    }
}

QAction *actionNamed(QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == name)
            return action;
    }
    return nullptr;
}

}  // namespace

class TestWindow : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<Dialog> makeDialog(const QString &folder, std::shared_ptr<FakeHidState> hid = {})
    {
        if (!hid)
            hid = std::make_shared<FakeHidState>();
        auto dialog = std::make_unique<Dialog>(nullptr, folder, std::make_unique<FakeHidDevice>(hid));
        dialog->show();
        return dialog;
    }

    // Right-clicks a cell of the command table and chooses the named action.
    QStringList chooseFromMenu(Dialog *dialog, int row, int column, const QString &name)
    {
        QTableWidget *table = dialog->form()->tableWidget_Register;
        QStringList offered;
        dialog->setMenuRunner([&](QMenu *menu) -> QAction * {
            for (QAction *a : menu->actions())
                offered << a->text();
            return actionNamed(menu, name);
        });
        const QRect rect = table->visualRect(table->model()->index(row, column));
        emit table->customContextMenuRequested(rect.center());
        return offered;
    }


private slots:
    void initTestCase()
    {
        qRegisterMetaType<HidPacket>("HidPacket");
    }

    void startsWithItsDefaults()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        Ui::Dialog *ui = dialog->form();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Talquist_V2.20"));
        QTableWidget *table = ui->tableWidget_Register;
        QCOMPARE(table->rowCount(), 9);
        QCOMPARE(table->columnCount(), 9);
        for (int r = 0; r < 9; ++r) {
            for (int c : {0, 2, 3, 4, 5, 8})
                QCOMPARE(cell(table, r, c), QString());
            QCOMPARE(cell(table, r, 7), QStringLiteral("short"));
            QVERIFY(!dialog->isRowSelected(table, r, 1));
            QVERIFY(qobject_cast<QPushButton *>(table->cellWidget(r, 6)));
        }
        QVERIFY(table->isColumnHidden(7) && table->isColumnHidden(8));
        QCOMPARE(ui->tableWidget_Message->rowCount(), 9);
        QCOMPARE(ui->tableWidget_Message->horizontalHeaderItem(0)->text(), QStringLiteral("No."));
        QCOMPARE(ui->comboBox_Baudrate->count(), 11);
        QCOMPARE(ui->comboBox_Baudrate->currentText(), QStringLiteral("115200"));
        QCOMPARE(ui->comboBox_Parity->currentText(), QStringLiteral("None"));
        QVERIFY(ui->checkBox_CRC_EN->isChecked() && ui->checkBox_CRC_EN_2->isChecked());
        QCOMPARE(ui->lineEdit_SBytes->text(), QStringLiteral("0x5A,0xA5"));
        QCOMPARE(ui->lineEdit_SBytes_2->text(), QStringLiteral("0x5A,0xA5"));
        QCOMPARE(ui->lineEdit_RpID->text(), QStringLiteral("0x00"));
        QCOMPARE(ui->lineEdit_CycleTime->text(), QStringLiteral("1000"));
        QCOMPARE(ui->lineEdit_StepValue->unitText(), QStringLiteral("ms"));
        QCOMPARE(ui->lineEdit_StepValue->text(), QStringLiteral("1000"));
        QCOMPARE(ui->lineEdit_CycleTime->unitText(), QStringLiteral("ms"));
        QCOMPARE(ui->pushButton_Start_Loop->text(), QStringLiteral("Auto Send"));
        QCOMPARE(ui->pushButton_OpenCom->text(), QStringLiteral("Open Com Port"));
        QCOMPARE(ui->pushButton_ConnectHID->text(), QStringLiteral("Open HID Device"));
        QCOMPARE(dialog->palette().color(QPalette::Window), QColor(0xF0, 0xF2, 0xF5));
        QCOMPARE(ui->tabWidget->palette().color(QPalette::Window), QColor(0xD9, 0xDF, 0xE7));
        QCOMPARE(ui->tabWidget->tabText(0), QStringLiteral("Uart"));
        QCOMPARE(ui->tabWidget->tabText(1), QStringLiteral("HID"));
        QCOMPARE(ui->lineEdit_CycleTime->parentWidget(), ui->frame_3);
        QCOMPARE(ui->comboBox_Comm->count(), 0);  // the lists fill at the first refresh
        QCOMPARE(ui->tabWidget->currentIndex(), 0);
        for (QPushButton *button : {ui->pushButton_OpenCom, ui->pushButton_ConnectHID, ui->pushButton_Start_Loop})
            QCOMPARE(button->styleSheet(), kIdleLook);
        QCOMPARE(ui->pushButton_Start_Loop->text(), QStringLiteral("Auto Send"));
        QCOMPARE(ui->pushButton_ConnectHID->text(), QStringLiteral("Open HID Device"));
        QCOMPARE(dialog->commandListModified(), 0);
        QVERIFY(!dialog->editorMenuEnabled());
        QCOMPARE(pelmora::test::readAll(dir.filePath(QStringLiteral("hidDeviceID.ini"))),
                 QByteArray("VID_EEEF,PID_2929,512\nVID_EEEF,PID_1616,64"));
        QCOMPARE(dialogs.count(), 0);
    }

    void customBaudRate()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QComboBox *baud = dialog->form()->comboBox_Baudrate;
        baud->setCurrentIndex(0);
        emit baud->activated(0);
        QVERIFY(baud->isEditable());
        QCOMPARE(baud->lineEdit()->text(), QString());
        QTest::keyClicks(baud->lineEdit(), QStringLiteral("9x9"));
        QCOMPARE(baud->lineEdit()->text(), QStringLiteral("99"));  // only digits
        baud->lineEdit()->clear();
        QTest::keyClicks(baud->lineEdit(), QStringLiteral("20000000"));
        QCOMPARE(baud->lineEdit()->text(), QStringLiteral("2000000"));  // an eighth digit is refused
        QTest::keyClick(baud->lineEdit(), Qt::Key_Return);              // above the top: not taken
        QCOMPARE(baud->count(), 11);
        baud->lineEdit()->clear();
        QTest::keyClicks(baud->lineEdit(), QStringLiteral("500000"));
        QTest::keyClick(baud->lineEdit(), Qt::Key_Return);
        QCOMPARE(baud->count(), 12);
        QCOMPARE(baud->currentText(), QStringLiteral("500000"));
        QVERIFY(!baud->isEditable());
        baud->setCurrentIndex(1);
        emit baud->activated(1);
        QVERIFY(!baud->isEditable());
        // Choosing "custom" again offers an empty field.
        baud->setCurrentIndex(0);
        emit baud->activated(0);
        QVERIFY(baud->isEditable());
        QCOMPARE(baud->lineEdit()->text(), QString());
        QCOMPARE(dialogs.count(), 0);  // Enter clicked no button
    }

    void emptyCustomRateOpensWithRateZero()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        const QString port = dir.filePath(QStringLiteral("no-such-port"));
        qputenv("TALQUIST_EXTRA_PORTS", port.toLocal8Bit());
        auto dialog = makeDialog(dir.path());
        dialog->Timer1_Out_Event();
        Ui::Dialog *ui = dialog->form();
        ui->comboBox_Comm->setCurrentIndex(ui->comboBox_Comm->findText(port));
        QCOMPARE(dialog->serial()->baudRate(), 9600);  // the port's own default until an opening
        ui->comboBox_Baudrate->setCurrentIndex(0);
        emit ui->comboBox_Baudrate->activated(0);
        QTest::mouseClick(ui->pushButton_OpenCom, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{"Open fail"});
        QCOMPARE(dialog->serial()->baudRate(), 0);
        QCOMPARE(dialog->serial()->portName(), port);
    }

    // Enter in a line edit of the window or of the direct editor clicks no button.
    void enterClicksNoButton()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QList<QSignalSpy *> spies;
        const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        QVERIFY(buttons.contains(dialog->editor()->findChild<QPushButton *>(QStringLiteral("pushButton_ok"))));
        for (QPushButton *button : buttons) {
            QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
            spies << new QSignalSpy(button, &QPushButton::clicked);
        }
        QStringList edits;
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
            if (!edit->isEnabled())
                continue;
            edits << edit->objectName();
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Enter);
        }
        QVERIFY(edits.contains(QStringLiteral("lineEdit_SBytes")));
        QVERIFY(edits.contains(QStringLiteral("lineEdit_originalData")));
        for (QSignalSpy *spy : qAsConst(spies))
            QCOMPARE(spy->count(), 0);
        qDeleteAll(spies);
        QCOMPARE(dialogs.count(), 0);
        QVERIFY(dialog->isVisible());
    }

    void unitLineEdit()
    {
        UnitLineEdit edit;
        QCOMPARE(edit.unitText(), QString());
        QCOMPARE(edit.textMargins().right(), 0);
        edit.setUnitText(QStringLiteral("ms"));
        const int right = QFontMetrics(edit.font()).horizontalAdvance(QStringLiteral("ms")) + 13;
        QCOMPARE(edit.textMargins().right(), right);
        edit.setUnitText(QString());
        QCOMPARE(edit.unitText(), QStringLiteral("ms"));
        edit.setUnitText(QStringLiteral("seconds"));
        QVERIFY(edit.textMargins().right() > right);
    }

    void settingsAreReadAndWritten_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("editMenu");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("writtenMode");
        QTest::newRow("no file") << QByteArray() << 0 << false << hex("5A A5 01 10") << 0;
        QTest::newRow("mode 5 is HID") << QByteArray("[set]\ndebuggerMode=5\n") << 1 << false << hex("5A A5 01 10") << 1;
        QTest::newRow("flags") << QByteArray("[set]\nnoAppendHeader=1\nnoAppendLength=1\nisEditorFun=2\n") << 0
                               << true << hex("10") << 0;
        QTest::newRow("non-number flag") << QByteArray("[set]\nnoAppendHeader=abc\n") << 0 << false
                                         << hex("5A A5 01 10") << 0;
    }
    void settingsAreReadAndWritten()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, tab);
        QFETCH(bool, editMenu);
        QFETCH(QByteArray, frame);
        QFETCH(int, writtenMode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("debuggerConfig.ini"));
        if (!ini.isEmpty())
            pelmora::test::writeFixture(dir.path(), QStringLiteral("debuggerConfig.ini"), ini);
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QCOMPARE(dialog->form()->tabWidget->currentIndex(), tab);
        QCOMPARE(dialog->mode(), tab);
        QCOMPARE(dialog->editorMenuEnabled(), editMenu);
        QCOMPARE(dialog->rowMenu()->actions().size(), editMenu ? 7 : 6);
        QCOMPARE(dialog->rowMenu()->actions().first()->text(), editMenu ? QStringLiteral("edit") : QStringLiteral("insert"));
        QByteArray out;
        QVERIFY(dialog->buildCommandFrame(QStringLiteral("10"), &out) > 0);
        QCOMPARE(out, frame);
        dialog->close();
        QSettings written(path, QSettings::IniFormat);
        for (const char *key : {"set/LastLoadPath", "set/LastSavePath", "set/debuggerMode", "set/isEditorFun",
                                "set/noAppendHeader", "set/noAppendLength"})
            QVERIFY2(written.contains(QLatin1String(key)), key);
        QCOMPARE(written.value(QStringLiteral("set/debuggerMode")).toInt(), writtenMode);
        // Every close writes the file again, also when nothing changed.
        QVERIFY(QFile::remove(path));
        dialog->show();
        dialog->close();
        QSettings rewritten(path, QSettings::IniFormat);
        QCOMPARE(rewritten.allKeys().size(), 6);
        QCOMPARE(rewritten.value(QStringLiteral("set/debuggerMode")).toInt(), writtenMode);
        QCOMPARE(dialogs.count(), 0);  // nothing edited: no question on close
    }

    void closeAsksOnlyAfterChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asks");
        QTest::newRow("edit") << "edit" << true;
        QTest::newRow("toggle select") << "select" << true;
        QTest::newRow("delete row") << "delete" << true;
        QTest::newRow("clear") << "clear" << false;
    }
    void closeAsksOnlyAfterChanges()
    {
        QFETCH(QString, change);
        QFETCH(bool, asks);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QTableWidget *table = dialog->form()->tableWidget_Register;
        if (change == QLatin1String("edit")) {
            typeRow(table, 0, QStringLiteral("10"), QString(), QString());
        } else if (change == QLatin1String("select")) {
            table->cellWidget(2, 1)->findChild<QCheckBox *>()->click();
        } else if (change == QLatin1String("delete")) {
            chooseFromMenu(dialog.get(), 3, 0, QStringLiteral("delete"));
            QCOMPARE(table->rowCount(), 8);
        } else {
            typeRow(table, 0, QStringLiteral("10"), QString(), QString());
            QTest::mouseClick(dialog->form()->pushButton_ClearCommand, Qt::LeftButton);
        }
        dialogs.answerButton(QMessageBox::No);
        dialog->close();
        QCOMPARE(dialogs.count(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(dialogs.last().kind, Kind::Question);
            QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
            QCOMPARE(dialogs.last().text, QStringLiteral("Do you want to save your command?"));
        }
    }

    void crcColumnFollowsTheCells_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("addr");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("crc");
        QTest::newRow("write") << "10" << "1000" << "00 01" << "20 C3";
        QTest::newRow("one digit") << "1" << "" << "" << "FF FF";
        QTest::newRow("empty") << "" << "" << "" << "";
        QTest::newRow("delay") << "++" << "" << "1000" << "";
    }
    void crcColumnFollowsTheCells()
    {
        QFETCH(QString, cmd);
        QFETCH(QString, addr);
        QFETCH(QString, data);
        QFETCH(QString, crc);
        QTemporaryDir dir;
        auto dialog = makeDialog(dir.path());
        QTableWidget *table = dialog->form()->tableWidget_Register;
        typeRow(table, 1, cmd, addr, data);
        QCOMPARE(cell(table, 1, 5), crc);
        // Only a cell that really changed counts as an edit.
        QCOMPARE(dialog->commandListModified(), (cmd + addr + data).isEmpty() ? 0 : 1);
    }

    void addressEditorNormalisesAndMovesOn()
    {
        QTemporaryDir dir;
        auto dialog = makeDialog(dir.path());
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTableWidget *table = dialog->form()->tableWidget_Register;
        const auto editAddr = [&](int row, const QString &keys) {
            table->setCurrentCell(row, 3);
            table->editItem(table->item(row, 3));
            auto *editor = openEditor(table);
            QVERIFY(editor);
            QTest::keyClicks(editor, keys);
            QTest::keyClick(editor, Qt::Key_Return);
        };
        editAddr(0, QStringLiteral("1ag5"));  // g is refused by the editor
        QCOMPARE(cell(table, 0, 3), QStringLiteral("01A5"));
        QCOMPARE(table->currentColumn(), 4);  // the Data editor of the same row is next
        QVERIFY(openEditor(table));
        auto *dataEditor = openEditor(table);
        QTest::keyClicks(dataEditor, QStringLiteral("00 01"));
        QTest::keyClick(dataEditor, Qt::Key_Return);
        QCOMPARE(cell(table, 0, 4), QStringLiteral("00 01"));
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), 3);
        QVERIFY(openEditor(table));
        // Return in an empty Addr cell below 01A5 fills the next address.
        QTest::keyClick(openEditor(table), Qt::Key_Return);
        QCOMPARE(cell(table, 1, 3), QStringLiteral("01A6"));
        // Return in the last row's Data cell leaves no cell current.
        table->setCurrentCell(8, 4);
        table->editItem(table->item(8, 4));
        QTest::keyClick(openEditor(table), Qt::Key_Return);
        QCOMPARE(table->currentRow(), -1);
    }

    void cellEditorsWhileTyping()
    {
        QTemporaryDir dir;
        auto dialog = makeDialog(dir.path());
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTableWidget *table = dialog->form()->tableWidget_Register;
        const auto startEditing = [&](int row, int column) {
            table->setCurrentCell(row, column);
            table->editItem(table->item(row, column));
            return openEditor(table);
        };
        // Every keystroke reaches the cell; only hex digits, at most four, and lower case stays.
        QLineEdit *addr = startEditing(0, 3);
        QVERIFY(addr);
        QTest::keyClicks(addr, QStringLiteral("1a"));
        QCOMPARE(cell(table, 0, 3), QStringLiteral("1a"));
        QTest::keyClicks(addr, QStringLiteral(" G"));
        QCOMPARE(addr->text(), QStringLiteral("1a"));
        QTest::keyClicks(addr, QStringLiteral("bcd"));
        QCOMPARE(addr->text(), QStringLiteral("1abc"));
        QCOMPARE(cell(table, 0, 3), QStringLiteral("1abc"));
        QTest::keyClick(addr, Qt::Key_Return);
        QCOMPARE(cell(table, 0, 3), QStringLiteral("1ABC"));
        QCOMPARE(table->currentColumn(), 4);

        // Leaving an Addr editor writes and normalises the text; nothing moves on.
        addr = startEditing(1, 3);
        QTest::keyClicks(addr, QStringLiteral("1a"));
        QFocusEvent leaveAddr(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(addr, &leaveAddr);
        QCOMPARE(cell(table, 1, 3), QStringLiteral("001A"));
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), 3);

        // Leaving a Data editor writes its text and opens no other editor.
        QLineEdit *data = startEditing(2, 4);
        QTest::keyClicks(data, QStringLiteral("0001"));
        // A character inserted in the middle leaves the cursor just after it.
        QTest::keyClick(data, Qt::Key_Home);
        QTest::keyClick(data, Qt::Key_Right);
        QTest::keyClick(data, Qt::Key_Right);
        QTest::keyClicks(data, QStringLiteral("F"));
        QCOMPARE(cell(table, 2, 4), QStringLiteral("00F01"));
        QCOMPARE(data->cursorPosition(), 3);
        QFocusEvent leaveData(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(data, &leaveData);
        QCOMPARE(cell(table, 2, 4), QStringLiteral("00F01"));
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(table->currentColumn(), 4);
        QTRY_VERIFY(!openEditor(table));

        // Escape closes the editor; what was typed stays in the cell as it is.
        addr = startEditing(3, 3);
        QTest::keyClicks(addr, QStringLiteral("12"));
        QTest::keyClick(addr, Qt::Key_Escape);
        QTRY_VERIFY(!openEditor(table));
        QCOMPARE(cell(table, 3, 3), QStringLiteral("12"));
    }

    void rowMenus()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QTableWidget *table = dialog->form()->tableWidget_Register;
        typeRow(table, 4, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("00 01"));
        table->item(4, 0)->setText(QStringLiteral("four"));
        table->item(4, 8)->setText(QStringLiteral("orig"));
        table->cellWidget(4, 1)->findChild<QCheckBox *>()->setChecked(true);

        // Code menu on the CMD cell recomputes the CRC.
        QCOMPARE(chooseFromMenu(dialog.get(), 4, 2, QStringLiteral("03")), (QStringList{"10", "03", "42"}));
        table->setCurrentCell(4, 2);
        QCOMPARE(cell(table, 4, 2), QStringLiteral("03"));
        QCOMPARE(cell(table, 4, 5), crcCellTextFor(QStringLiteral("0310000001")));

        // Insert puts an empty row above; delay a delay row above.
        chooseFromMenu(dialog.get(), 4, 0, QStringLiteral("insert"));
        QCOMPARE(table->rowCount(), 10);
        QCOMPARE(cell(table, 5, 0), QStringLiteral("four"));
        chooseFromMenu(dialog.get(), 5, 0, QStringLiteral("delay"));
        QCOMPARE((QStringList{cell(table, 5, 0), cell(table, 5, 2), cell(table, 5, 4)}),
                 (QStringList{"Daley(ms)", "++", "1000"}));
        QCOMPARE(cell(table, 6, 0), QStringLiteral("four"));
        // No code menu on a delay row's CMD; none on Send cells or below the rows.
        QVERIFY(chooseFromMenu(dialog.get(), 5, 2, QStringLiteral("10")).isEmpty());
        QVERIFY(chooseFromMenu(dialog.get(), 5, 6, QStringLiteral("insert")).isEmpty());

        // Clone copies the row, selected, with its CRC, directly below.
        chooseFromMenu(dialog.get(), 6, 3, QStringLiteral("clone"));
        QCOMPARE(cell(table, 7, 0), QStringLiteral("four"));
        QCOMPARE(cell(table, 7, 5), cell(table, 6, 5));
        QVERIFY(dialog->isRowSelected(table, 7, 1));

        // Moves keep all nine cells and give the row a new Send button.
        QWidget *oldButton = table->cellWidget(6, 6);
        chooseFromMenu(dialog.get(), 6, 0, QStringLiteral("up"));
        QCOMPARE(cell(table, 5, 0), QStringLiteral("four"));
        QCOMPARE(cell(table, 5, 8), QStringLiteral("orig"));
        QCOMPARE(cell(table, 5, 7), QStringLiteral("short"));
        QVERIFY(dialog->isRowSelected(table, 5, 1));
        QVERIFY(table->cellWidget(5, 6) && table->cellWidget(5, 6) != oldButton);
        QCOMPARE(cell(table, 6, 2), QStringLiteral("++"));
        chooseFromMenu(dialog.get(), 5, 0, QStringLiteral("down"));
        QCOMPARE(cell(table, 6, 0), QStringLiteral("four"));

        chooseFromMenu(dialog.get(), 0, 0, QStringLiteral("up"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Has reached the top!"));
        chooseFromMenu(dialog.get(), table->rowCount() - 1, 0, QStringLiteral("down"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Has reached the bottom!"));

        // Select menu on the Select column.
        chooseFromMenu(dialog.get(), 0, 1, QStringLiteral("select all"));
        for (int r = 0; r < table->rowCount(); ++r)
            QVERIFY(dialog->isRowSelected(table, r, 1));
        chooseFromMenu(dialog.get(), 0, 1, QStringLiteral("select none"));
        for (int r = 0; r < table->rowCount(); ++r)
            QVERIFY(!dialog->isRowSelected(table, r, 1));

        // Delete keeps at least one row.
        while (table->rowCount() > 1)
            chooseFromMenu(dialog.get(), 0, 0, QStringLiteral("delete"));
        chooseFromMenu(dialog.get(), 0, 0, QStringLiteral("delete"));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(dialogs.last().text, QStringLiteral("Keep at least one line!"));
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
    }

    void clearLeavesNineEmptyRows()
    {
        QTemporaryDir dir;
        auto dialog = makeDialog(dir.path());
        QTableWidget *table = dialog->form()->tableWidget_Register;
        for (int r = 9; r < 40; ++r)
            dialog->insertCommandRow(r);
        typeRow(table, 30, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("00 01"));
        QCOMPARE(table->rowCount(), 40);
        QCOMPARE(dialog->commandListModified(), 1);
        QTest::mouseClick(dialog->form()->pushButton_ClearCommand, Qt::LeftButton);
        QCOMPARE(table->rowCount(), 9);
        for (int r = 0; r < 9; ++r) {
            for (int c : {0, 2, 3, 4, 5})
                QCOMPARE(cell(table, r, c), QString());
            QCOMPARE(cell(table, r, 7), QStringLiteral("short"));
        }
        QCOMPARE(dialog->commandListModified(), 0);
    }

    void insertionBound()
    {
        QTemporaryDir dir;
        auto dialog = makeDialog(dir.path());
        QTableWidget *table = dialog->form()->tableWidget_Register;
        for (int r = 9; r <= 512; ++r)
            dialog->insertCommandRow(r);
        QCOMPARE(table->rowCount(), 513);
        dialog->insertCommandRow(513);
        QCOMPARE(table->rowCount(), 513);
        typeRow(table, 512, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("00 01"));
        QCOMPARE(cell(table, 512, 5), QStringLiteral("20 C3"));
    }

    // The table's scroll bar uses the wheel events it can; the window gets the rest.
    void wheelAppendsRowsAtTheEnd()
    {
        QTemporaryDir dir;
        auto dialog = makeDialog(dir.path());
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTableWidget *table = dialog->form()->tableWidget_Register;
        QScrollBar *bar = table->verticalScrollBar();
        const auto wheelOver = [&](QWidget *widget, int delta) {
            const QPoint local = widget->rect().center();
            QWheelEvent event(QPointF(local), QPointF(widget->mapToGlobal(local)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(dialog.get(), &event);
        };
        while (bar->maximum() == 0)
            dialog->insertCommandRow(table->rowCount());
        int rows = table->rowCount();
        bar->setValue(0);
        wheelOver(table->viewport(), -120);
        QCOMPARE(table->rowCount(), rows);
        bar->setValue(bar->maximum());
        wheelOver(table->viewport(), -120);
        QCOMPARE(table->rowCount(), rows + 1);
        bar->setValue(bar->maximum());
        wheelOver(table->viewport(), 120);
        QCOMPARE(table->rowCount(), rows + 2);
        QCOMPARE(dialog->commandListModified(), 0);
        wheelOver(dialog->form()->tableWidget_Message->viewport(), -120);
        QCOMPARE(table->rowCount(), rows + 2);
    }

    void messageTableRows()
    {
        QTemporaryDir dir;
        auto dialog = makeDialog(dir.path());
        QTableWidget *messages = dialog->form()->tableWidget_Message;
        dialog->addReceivedFrameRow(QStringLiteral("5A A5 05 10 00 10 C1 C2 "));
        QCOMPARE(messageRow(messages, 0), (QStringList{"1", "5A A5", " 05", " 10", "0010", " C1 C2 ", ""}));
        QCOMPARE(messages->item(0, 3)->foreground().color(), QColor(0, 130, 255));
        dialog->addRawMessageRow(QStringLiteral("11 22 "));
        QCOMPARE(messageRow(messages, 1), (QStringList{"2", "", "", "", "", "11 22 ", ""}));
        QCOMPARE(messages->item(1, 5)->foreground().color(), QColor(0, 130, 255));
        for (int i = 0; i < 7; ++i)
            dialog->addRawMessageRow(QStringLiteral("00 "));
        QCOMPARE(messages->rowCount(), 9);
        dialog->addRawMessageRow(QStringLiteral("00 "));  // the tenth message appends row 10
        QCOMPARE(messages->rowCount(), 10);
        QCOMPARE(cell(messages, 9, 0), QStringLiteral("10"));
        for (int i = 0; i < 10; ++i)
            dialog->addRawMessageRow(QStringLiteral("00 "));
        QCOMPARE(messages->rowCount(), 20);
        QVERIFY(messages->verticalScrollBar()->maximum() > 0);
        QCOMPARE(messages->verticalScrollBar()->value(), messages->verticalScrollBar()->maximum());
        QTest::mouseClick(dialog->form()->pushButton_ClearMessage, Qt::LeftButton);
        QCOMPARE(messages->rowCount(), 9);
        QCOMPARE(dialog->messageRowsUsed(), 0);
        dialog->addRawMessageRow(QStringLiteral("33 "));
        QCOMPARE(cell(messages, 0, 0), QStringLiteral("1"));
        // The 1,026th row starts a fresh table.
        for (int i = 1; i < 1025; ++i)
            dialog->addRawMessageRow(QStringLiteral("44 "));
        QCOMPARE(dialog->messageRowsUsed(), 1025);
        dialog->addRawMessageRow(QStringLiteral("55 "));
        QCOMPARE(dialog->messageRowsUsed(), 1);
        QCOMPARE(messages->rowCount(), 9);
        QCOMPARE(cell(messages, 0, 5), QStringLiteral("55 "));
        QCOMPARE(cell(messages, 0, 0), QStringLiteral("1"));
        // On the HID tab zero padding adds no row.
        dialog->form()->tabWidget->setCurrentIndex(1);
        dialog->addRawMessageRow(QStringLiteral("00 00 00 "));
        QCOMPARE(dialog->messageRowsUsed(), 1);
        QCOMPARE(dialog->nextMessageNumber(), 2);
    }

    void sendRefusals_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("message");
        QTest::newRow("Uart closed") << 0 << "Please open the Com Port!";
        QTest::newRow("HID closed") << 1 << "Please open the HID Device!";
    }
    void sendRefusals()
    {
        QFETCH(int, tab);
        QFETCH(QString, message);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        dialog->form()->tabWidget->setCurrentIndex(tab);
        QTableWidget *table = dialog->form()->tableWidget_Register;
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QStringLiteral("00 01"));
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        QCOMPARE(dialog->messageRowsUsed(), 0);
    }

    void serialOpenFailure()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        qputenv("TALQUIST_EXTRA_PORTS", dir.filePath(QStringLiteral("no-such-port")).toLocal8Bit());
        auto dialog = makeDialog(dir.path());
        dialog->Timer1_Out_Event();
        QComboBox *ports = dialog->form()->comboBox_Comm;
        ports->setCurrentIndex(ports->findText(dir.filePath(QStringLiteral("no-such-port"))));
        QVERIFY(ports->currentIndex() >= 0);
        QTest::mouseClick(dialog->form()->pushButton_OpenCom, Qt::LeftButton);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("UART"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Open fail"));
        QVERIFY(dialog->form()->comboBox_Comm->isEnabled());
        QCOMPARE(dialog->form()->pushButton_OpenCom->text(), QStringLiteral("Open Com Port"));
        // The name tried last is selected again after a refresh, although it never opened.
        ports->setCurrentIndex(0);
        dialog->Timer1_Out_Event();
        QCOMPARE(ports->currentText(), dir.filePath(QStringLiteral("no-such-port")));
        // With no port in the list the empty name is tried, and fails the same way.
        ports->clear();
        QTest::mouseClick(dialog->form()->pushButton_OpenCom, Qt::LeftButton);
        QCOMPARE(dialog->serial()->portName(), QString());
        QCOMPARE(dialogs.texts(), (QStringList{"Open fail", "Open fail"}));
    }

    void choosingAPortOpensIt_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<qint32>("baudRate");
        QTest::newRow("115200") << false << 115200;
        QTest::newRow("custom left empty") << true << 0;
    }
    void choosingAPortOpensIt()
    {
        if (!PtyPair::socatAvailable())
            QSKIP("socat is not installed");
        QFETCH(bool, custom);
        QFETCH(qint32, baudRate);
        QTemporaryDir dir;
        PtyPair pty;
        QVERIFY(pty.start(dir.path()));
        qputenv("TALQUIST_EXTRA_PORTS", pty.nearEnd().toLocal8Bit());
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        Ui::Dialog *ui = dialog->form();
        if (custom) {
            ui->comboBox_Baudrate->setCurrentIndex(0);
            emit ui->comboBox_Baudrate->activated(0);
            QCOMPARE(ui->comboBox_Baudrate->lineEdit()->text(), QString());
        }
        dialog->Timer1_Out_Event();
        const int index = ui->comboBox_Comm->findText(pty.nearEnd());
        QVERIFY(index >= 0);
        ui->comboBox_Comm->setCurrentIndex(index);
        emit ui->comboBox_Comm->activated(index);
        QCOMPARE(dialog->serial()->portName(), pty.nearEnd());
        QCOMPARE(dialog->serial()->baudRate(), baudRate);
        // Whether a rate of 0 opens is the driver's choice; a refusal is reported as any failed open.
        if (dialog->serial()->isOpen()) {
            QCOMPARE(dialogs.count(), 0);
            QVERIFY(!ui->comboBox_Comm->isEnabled());
            QTest::mouseClick(ui->pushButton_OpenCom, Qt::LeftButton);
            QVERIFY(!dialog->serial()->isOpen());
            QVERIFY(ui->comboBox_Comm->isEnabled());
        } else {
            QVERIFY(custom);
            QCOMPARE(dialogs.texts(), QStringList{"Open fail"});
        }
    }

    void serialRowRoundTrip()
    {
        if (!PtyPair::socatAvailable())
            QSKIP("socat is not installed");
        SerialRig rig;
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(rig.open());
        Ui::Dialog *ui = rig.dialog->form();
        QCOMPARE(ui->pushButton_OpenCom->text(), QStringLiteral("Linking..."));
        QCOMPARE(ui->pushButton_OpenCom->styleSheet(), kConnectedLook);
        QVERIFY(!ui->comboBox_Comm->isEnabled());
        QTableWidget *table = ui->tableWidget_Register;
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QStringLiteral("00 01"));
        rig.module.expect(hex("5A A5 07 10 00 10 00 01 25 C6"), hex("5A A5 03 82 4F 4B"));
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QTRY_COMPARE(rig.dialog->messageRowsUsed(), 2);
        QCOMPARE(rig.module.received(), hex("5A A5 07 10 00 10 00 01 25 C6"));
        QVERIFY2(rig.module.mismatches().isEmpty(), qPrintable(rig.module.mismatches().join('\n')));
        QTableWidget *messages = ui->tableWidget_Message;
        QCOMPARE(messageRow(messages, 0), (QStringList{"1", "5A A5", " 07", " 10", "0010", " 00 01 ", "25 C6 "}));
        QCOMPARE(messageRow(messages, 1), (QStringList{"2", "5A A5", " 03", " 82", "", " ", "4F 4B "}));
        QCOMPARE(messages->item(1, 0)->foreground().color(), QColor(0, 130, 255));
        QCOMPARE(rig.dialog->receiveBuffer().receivedCount(), 0);
        QCOMPARE(dialogs.count(), 0);

        // A row with quoted text keeps its command and address bytes.
        typeRow(table, 1, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("\"AB\""));
        rig.module.expect(hex("5A A5 07 10 10 00 41 42 51 62"));
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(1, 6)), Qt::LeftButton);
        QTRY_COMPARE(rig.module.received().size(), 20);
        QVERIFY2(rig.module.mismatches().isEmpty(), qPrintable(rig.module.mismatches().join('\n')));

        // Closing by the button.
        QTest::mouseClick(ui->pushButton_OpenCom, Qt::LeftButton);
        QVERIFY(!rig.dialog->serial()->isOpen());
        QVERIFY(ui->comboBox_Comm->isEnabled());
        QCOMPARE(ui->pushButton_OpenCom->styleSheet(), kIdleLook);
    }

    void rowsThatBuildNoFrame_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty row") << "" << "No thing to send!";
        QTest::newRow("odd digits") << "001" << "No thing to send!";
        QTest::newRow("beyond 4096 bytes") << QString(4100 * 2, QLatin1Char('A'))
                                           << "The command does not fit into one frame of 4096 bytes and was not sent!";
    }
    void rowsThatBuildNoFrame()
    {
        if (!PtyPair::socatAvailable())
            QSKIP("socat is not installed");
        QFETCH(QString, data);
        QFETCH(QString, message);
        SerialRig rig;
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(rig.open());
        QTableWidget *table = rig.dialog->form()->tableWidget_Register;
        if (!data.isEmpty())
            typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), data);
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QCOMPARE(dialogs.texts().last(), message);
        QCOMPARE(rig.dialog->messageRowsUsed(), 0);
        QTest::qWait(50);
        QCOMPARE(rig.module.received(), QByteArray());
    }

    void longRowIsWarnedButSent_data()
    {
        QTest::addColumn<bool>("crc");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("CRC on: 257") << true
                                     << QStringList{"Instruction length 257 is out of the maximum range,<br> sending "
                                                    "errors may occur!"};
        QTest::newRow("CRC off: 255") << false << QStringList{};
    }
    void longRowIsWarnedButSent()
    {
        if (!PtyPair::socatAvailable())
            QSKIP("socat is not installed");
        QFETCH(bool, crc);
        QFETCH(QStringList, messages);
        SerialRig rig;
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(rig.open());
        rig.dialog->form()->checkBox_CRC_EN->setChecked(crc);
        QTableWidget *table = rig.dialog->form()->tableWidget_Register;
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QString(252 * 2, QLatin1Char('7')));
        QByteArray payload = hex("10 00 10") + QByteArray(252, '\x77');
        QByteArray frame = (crc ? hex("5A A5 01") : hex("5A A5 FF")) + payload;
        if (crc) {
            const quint16 sum = crc16Modbus(payload);
            frame.append(char(sum & 0xFF)).append(char(sum >> 8));
        }
        rig.module.expect(frame);
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), messages);
        QTRY_COMPARE(rig.module.received().size(), frame.size());
        QVERIFY(rig.module.mismatches().isEmpty());
    }

    // Frames built beforehand go out in one write and are logged one row per frame.
    void multiFrameSendIsLoggedFrameByFrame()
    {
        if (!PtyPair::socatAvailable())
            QSKIP("socat is not installed");
        SerialRig rig;
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(rig.open());
        const QByteArray frames = hex("5A A5 03 10 00 10 5A A5 04 03 10 00 01 5A A5 03 42 07 08 EE EE");
        rig.module.expect(frames);
        rig.dialog->sendSerialFrames(frames);
        QTRY_COMPARE(rig.module.received().size(), frames.size());
        QCOMPARE(rig.dialog->messageRowsUsed(), 3);
        QTableWidget *messages = rig.dialog->form()->tableWidget_Message;
        QCOMPARE(cell(messages, 0, 2), QStringLiteral(" 03"));
        QCOMPARE(cell(messages, 1, 2), QStringLiteral(" 04"));
        // The last row is cut to its frame's length: the two bytes behind it are not shown.
        QCOMPARE(messageRow(messages, 2), (QStringList{"3", "5A A5", " 03", " 42", "", " 07 08 ", ""}));
        QVERIFY(messages->item(2, 3)->foreground().color() != QColor(0, 130, 255));  // sent rows stay default
        QVERIFY(rig.module.mismatches().isEmpty());
        QCOMPARE(dialogs.count(), 0);
    }

    void receivedBytesAreSorted()
    {
        if (!PtyPair::socatAvailable())
            QSKIP("socat is not installed");
        SerialRig rig;
        QVERIFY(rig.open());
        QTableWidget *messages = rig.dialog->form()->tableWidget_Message;
        // Bytes between frames, a frame cut short by the next header, a garbled tail.
        rig.module.send(hex("11 22 5A A5 03 82 4F 4B 77 5A A5 05 82 4F 5A A5 03 82 01 02"));
        QTRY_COMPARE(rig.dialog->messageRowsUsed(), 5);
        QCOMPARE(cell(messages, 0, 5), QStringLiteral("11 22 "));
        QCOMPARE(cell(messages, 1, 3), QStringLiteral(" 82"));
        QCOMPARE(cell(messages, 2, 5), QStringLiteral("77 "));
        QCOMPARE(cell(messages, 3, 2), QStringLiteral(" 05"));  // the frame that the next header cut short
        QCOMPARE(messageRow(messages, 4), (QStringList{"5", "5A A5", " 03", " 82", "", " 01 02 ", ""}));
        // A truncated frame waits for the rest.
        rig.module.send(hex("5A A5 06 10 00"));
        QTest::qWait(100);
        QCOMPARE(rig.dialog->messageRowsUsed(), 5);
        QCOMPARE(rig.dialog->receiveBuffer().receivedCount(), 5);
        rig.module.send(hex("10 00 01 02"));
        QTRY_COMPARE(rig.dialog->messageRowsUsed(), 6);
        QCOMPARE(rig.dialog->receiveBuffer().receivedCount(), 0);
    }

    void singleByteWaitsInThePort()
    {
        if (!PtyPair::socatAvailable())
            QSKIP("socat is not installed");
        SerialRig rig;
        QVERIFY(rig.open());
        rig.module.send(hex("5A"));
        QTRY_COMPARE(rig.dialog->serial()->bytesAvailable(), qint64(1));
        QTest::qWait(50);
        QCOMPARE(rig.dialog->serial()->bytesAvailable(), qint64(1));
        QCOMPARE(rig.dialog->receiveBuffer().receivedCount(), 0);
        QCOMPARE(rig.dialog->messageRowsUsed(), 0);
        rig.module.send(hex("A5 03 82 4F 4B"));
        QTRY_COMPARE(rig.dialog->messageRowsUsed(), 1);
        QCOMPARE(cell(rig.dialog->form()->tableWidget_Message, 0, 3), QStringLiteral(" 82"));
        QCOMPARE(rig.dialog->receiveBuffer().receivedCount(), 0);
    }

    // The header text is read at every arrival and again at every split of one.
    void badHeaderIsReadPerArrivalAndSplit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("messages");
        QTest::newRow("one frame") << hex("5A A5 03 82 4F 4B") << 1 << 1;
        QTest::newRow("two frames") << hex("5A A5 03 82 4F 4B 5A A5 03 82 4F 4C") << 2 << 2;
    }
    void badHeaderIsReadPerArrivalAndSplit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rows);
        QFETCH(int, messages);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        dialog->form()->lineEdit_SBytes->setText(QStringLiteral("5AA5"));
        HidPacket packet;
        std::memcpy(packet.data.data() + 1, bytes.constData(), size_t(bytes.size()));
        packet.length = bytes.size();
        dialog->hid_receiveData(packet);
        QCOMPARE(dialog->messageRowsUsed(), rows);  // the fallback header 5A A5 finds the frames
        QStringList expected;
        for (int i = 0; i < messages; ++i)
            expected << QStringLiteral("Startbytes Length error");
        QCOMPARE(dialogs.texts(), expected);
        QCOMPARE(dialog->receiveBuffer().receivedCount(), 0);
    }

    void portVanishingWhileOpen()
    {
        if (!PtyPair::socatAvailable())
            QSKIP("socat is not installed");
        SerialRig rig;
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(rig.open());
        rig.module.close();
        rig.pty.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!rig.dialog->serial()->isOpen(), 5000);
        QCOMPARE(rig.dialog->form()->pushButton_OpenCom->text(), QStringLiteral("Open Com Port"));
        QVERIFY(rig.dialog->form()->comboBox_Comm->isEnabled());
        QTableWidget *messages = rig.dialog->form()->tableWidget_Message;
        QCOMPARE(cell(messages, 0, 0), QStringLiteral("Uart"));
        QCOMPARE(cell(messages, 0, 5), QStringLiteral("Remove ") + rig.pty.nearEnd());
        // Sending afterwards is refused, not crashed.
        QTableWidget *table = rig.dialog->form()->tableWidget_Register;
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QStringLiteral("00 01"));
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Please open the Com Port!"));
    }

    void tabSwitchClosesTheOtherTransport()
    {
        if (!PtyPair::socatAvailable())
            QSKIP("socat is not installed");
        SerialRig rig;
        QVERIFY(rig.open());
        rig.dialog->form()->tabWidget->setCurrentIndex(1);
        QVERIFY(!rig.dialog->serial()->isOpen());
        QCOMPARE(rig.dialog->mode(), 1);
    }

    void hidTab()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        hid->attached.append({QStringLiteral("/dev/hidraw3"), 0xEEEF, 0x2929});
        hid->attached.append({QStringLiteral("/dev/hidraw4"), 0xEEEF, 0x1616});
        hid->attached.append({QStringLiteral("/dev/hidraw9"), 0x1234, 0x5678});  // not in the list file
        auto dialog = makeDialog(dir.path(), hid);
        Ui::Dialog *ui = dialog->form();
        ui->tabWidget->setCurrentIndex(1);
        dialog->Timer1_Out_Event();
        QCOMPARE(ui->comboBox_Hid_Device->count(), 2);
        QCOMPARE(ui->comboBox_Hid_Device->itemText(0), QStringLiteral("/dev/hidraw3"));
        QCOMPARE(ui->comboBox_Hid_Device->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("/dev/hidraw4"));
        ui->comboBox_Hid_Device->setCurrentIndex(1);
        ui->lineEdit_RpID->setText(QStringLiteral("7F"));
        QTest::mouseClick(ui->pushButton_ConnectHID, Qt::LeftButton);
        QVERIFY(dialog->hidTransport()->isHidOpen());
        QCOMPARE(ui->pushButton_ConnectHID->text(), QStringLiteral("Linking..."));
        QVERIFY(!ui->lineEdit_RpID->isEnabled());
        QCOMPARE(dialog->hidTransport()->currentPacketSize(), 64);  // PID 1616 from the list file

        QTableWidget *table = ui->tableWidget_Register;
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QStringLiteral("00 01"));
        QByteArray answer = hex("5A A5 03 82 4F 4B");
        answer.append(QByteArray(58, '\0'));
        hid->queueInput(answer);
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QTRY_COMPARE(hid->writtenReports().size(), 1);
        const QByteArray report = hid->writtenReports().first();
        QCOMPARE(report.size(), 65);
        QCOMPARE(report.left(11), hex("7F 5A A5 07 10 00 10 00 01 25 C6"));
        QTRY_COMPARE(dialog->messageRowsUsed(), 2);  // the sent frame and the answer; padding not shown
        QCOMPARE(cell(ui->tableWidget_Message, 1, 3), QStringLiteral(" 82"));

        // Another unit of the same kind leaving does not close this one.
        dialog->handleHidRemoved(QStringLiteral("/dev/hidraw3"));
        QVERIFY(dialog->hidTransport()->isHidOpen());
        // A write that fails closes the device.
        {
            std::lock_guard<std::mutex> locker(hid->mutex);
            hid->failWrites = true;
        }
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QTRY_VERIFY(!dialog->hidTransport()->isHidOpen());
        QCOMPARE(ui->pushButton_ConnectHID->text(), QStringLiteral("Open HID Device"));
        QVERIFY(ui->lineEdit_RpID->isEnabled());
        QCOMPARE(dialogs.count(), 0);
    }

    void hidReportId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        QTest::newRow("0x00") << "0x00" << 0;
        QTest::newRow("7F") << "7F" << 0x7F;
        QTest::newRow("1FF capped") << "1FF" << 0xFF;
        QTest::newRow("xyz") << "xyz" << 0;
        QTest::newRow("above 65535") << "10000" << 0;
    }
    void hidReportId()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        hid->attached.append({QStringLiteral("/dev/hidraw4"), 0xEEEF, 0x1616});
        auto dialog = makeDialog(dir.path(), hid);
        Ui::Dialog *ui = dialog->form();
        ui->tabWidget->setCurrentIndex(1);
        dialog->Timer1_Out_Event();
        ui->lineEdit_RpID->setText(text);
        QTest::mouseClick(ui->pushButton_ConnectHID, Qt::LeftButton);
        QVERIFY(dialog->hidTransport()->isHidOpen());
        QCOMPARE(ui->pushButton_ConnectHID->styleSheet(), kConnectedLook);
        dialog->sendHidCommand(QStringLiteral("10 0010 0001"));
        QTRY_COMPARE(hid->writtenReports().size(), 1);
        QCOMPARE(int(quint8(hid->writtenReports().first().at(0))), id);
        // Switching to the Uart tab closes the device.
        ui->tabWidget->setCurrentIndex(0);
        QVERIFY(!dialog->hidTransport()->isHidOpen());
        QCOMPARE(ui->pushButton_ConnectHID->text(), QStringLiteral("Open HID Device"));
        QCOMPARE(dialog->mode(), 0);
        QCOMPARE(dialogs.count(), 0);
    }

    void hidOpenFailure()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        dialog->form()->tabWidget->setCurrentIndex(1);
        QTest::mouseClick(dialog->form()->pushButton_ConnectHID, Qt::LeftButton);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("HID"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Open fail"));
    }

    void badHeaderFallsBackTo5AA5_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("headerText");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("too few digits") << QByteArray() << "5AA5" << hex("5A A5 01 10");
        QTest::newRow("ten bytes") << QByteArray() << "0x5A, 0xA5" << hex("5A A5 01 10");
        // The header text is read, and complained about, also when frames leave it out.
        QTest::newRow("header left out") << QByteArray("[set]\nnoAppendHeader=1\n") << "5AA5" << hex("01 10");
    }
    void badHeaderFallsBackTo5AA5()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, headerText);
        QFETCH(QByteArray, frame);
        QTemporaryDir dir;
        if (!ini.isEmpty())
            pelmora::test::writeFixture(dir.path(), QStringLiteral("debuggerConfig.ini"), ini);
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        dialog->form()->lineEdit_SBytes->setText(headerText);
        QByteArray out;
        QCOMPARE(dialog->buildCommandFrame(QStringLiteral("10"), &out), frame.size());
        QCOMPARE(out, frame);
        QCOMPARE(dialogs.texts(), QStringList{"Startbytes Length error"});
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        QCOMPARE(dialog->form()->lineEdit_SBytes->text(), headerText);
    }

private:
    static QString crcCellTextFor(const QString &digits)
    {
        const quint16 crc = crc16ModbusOfHexText(digits);
        return zeroPaddedHex(crc & 0xFF, 2) + QLatin1Char(' ') + zeroPaddedHex(crc >> 8, 2);
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
