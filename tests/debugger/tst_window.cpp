// The debugger window, built offscreen and driven like a user: its defaults, the settings
// files, the command table with its editors and menus.

#include "tests/debugger/windowtest.h"
#include "debugger/directeditor.h"
#include "debugger/unitlineedit.h"

using namespace windowtest;

// Drives the debugger dialog through its widgets to check what it shows at start, how it reads and
// rewrites debuggerConfig.ini, and how the command table reacts to typing, context menus, buttons
// and the mouse wheel. Tests that need the window build it with makeDialog on a fresh
// QTemporaryDir, so every case starts from its own settings folder and nothing written by one test
// reaches another. Many also create a ScriptedDialogs, which records the message boxes the window
// raises, so a test can demand none, exactly one with a given text, or script the answer to a
// question. The windowtest helpers typeRow, cell, openEditor and chooseFromMenu reach the table's
// cells, live editors and menus, and each _data function feeds named rows to the test of the same
// name.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registering HidPacket lets signals that carry it be queued or recorded through QVariant,
        // which Qt refuses for unregistered types.
        qRegisterMetaType<HidPacket>("HidPacket");
    }

    void startsWithItsDefaults()
    {
        QTemporaryDir dir;
        // Created before the dialog so that any message box raised while the window is built is
        // already recorded.
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        Ui::Dialog *ui = dialog->form();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Talquist_V2.20"));
        // The table starts with nine empty command rows; per row, column 1 holds a select
        // checkbox, column 6 a Send button and column 7 the text short.
        QTableWidget *table = ui->tableWidget_Register;
        QCOMPARE(table->rowCount(), 9);
        QCOMPARE(table->columnCount(), 9);
        for (int r = 0; r < 9; ++r) {
            // Columns 0, 2, 3, 4, 5 and 8 start empty, which the loop checks for every one of the
            // nine rows.
            for (int c : {0, 2, 3, 4, 5, 8})
                QCOMPARE(cell(table, r, c), QString());
            QCOMPARE(cell(table, r, 7), QStringLiteral("short"));
            QVERIFY(!dialog->isRowSelected(table, r, 1));
            QVERIFY(qobject_cast<QPushButton *>(table->cellWidget(r, 6)));
        }
        // Columns 7 and 8 are hidden, yet they still hold data that row moves must carry (see
        // rowMenus).
        QVERIFY(table->isColumnHidden(7) && table->isColumnHidden(8));
        QCOMPARE(ui->tableWidget_Message->rowCount(), 9);
        QCOMPARE(ui->tableWidget_Message->horizontalHeaderItem(0)->text(), QStringLiteral("No."));
        // Eleven rates are offered at start; customBaudRate shows that an accepted custom rate
        // adds a twelfth.
        QCOMPARE(ui->comboBox_Baudrate->count(), 11);
        QCOMPARE(ui->comboBox_Baudrate->currentText(), QStringLiteral("115200"));
        QCOMPARE(ui->comboBox_Parity->currentText(), QStringLiteral("None"));
        QVERIFY(ui->checkBox_CRC_EN->isChecked() && ui->checkBox_CRC_EN_2->isChecked());
        QCOMPARE(ui->lineEdit_SBytes->text(), QStringLiteral("0x5A,0xA5"));
        QCOMPARE(ui->lineEdit_SBytes_2->text(), QStringLiteral("0x5A,0xA5"));
        QCOMPARE(ui->lineEdit_RpID->text(), QStringLiteral("0x00"));
        QCOMPARE(ui->lineEdit_CycleTime->text(), QStringLiteral("1000"));
        QCOMPARE(ui->lineEdit_StepValue->unitButton->text(), QStringLiteral("ms"));
        QCOMPARE(ui->lineEdit_StepValue->text(), QStringLiteral("1000"));
        QCOMPARE(ui->lineEdit_CycleTime->unitButton->text(), QStringLiteral("ms"));
        QCOMPARE(ui->pushButton_Start_Loop->text(), QStringLiteral("Auto Send"));
        QCOMPARE(ui->pushButton_OpenCom->text(), QStringLiteral("Open Com Port"));
        QCOMPARE(ui->pushButton_ConnectHID->text(), QStringLiteral("Open HID Device"));
        QCOMPARE(dialog->palette().color(QPalette::Window), QColor(0xF0, 0xF2, 0xF5));
        QCOMPARE(ui->tabWidget->palette().color(QPalette::Window), QColor(0xD9, 0xDF, 0xE7));
        QCOMPARE(ui->tabWidget->tabText(0), QStringLiteral("Uart"));
        QCOMPARE(ui->tabWidget->tabText(1), QStringLiteral("HID"));
        // The cycle-time field sits in frame_3, so a layout change that moves it is caught here.
        QCOMPARE(ui->lineEdit_CycleTime->parentWidget(), ui->frame_3);
        // comboBox_Comm is filled by Timer1_Out_Event, which emptyCustomRateOpensWithRateZero
        // calls by hand to get the port list.
        QCOMPARE(ui->comboBox_Comm->count(), 0);  // the lists fill at the first refresh
        QCOMPARE(ui->tabWidget->currentIndex(), 0);
        for (QPushButton *button : {ui->pushButton_OpenCom, ui->pushButton_ConnectHID, ui->pushButton_Start_Loop})
            QCOMPARE(buttonFill(button), kIdleFill);
        QCOMPARE(ui->pushButton_Start_Loop->text(), QStringLiteral("Auto Send"));
        QCOMPARE(ui->pushButton_ConnectHID->text(), QStringLiteral("Open HID Device"));
        // A freshly built table counts as unmodified, so closing it straight away asks no
        // question.
        QCOMPARE(dialog->commandListModified(), 0);
        QVERIFY(!dialog->editorMenuEnabled());
        // With no device list in the settings folder, building the window writes this default list
        // of two entries there.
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
        // setCurrentIndex never emits activated, so the test emits it itself to run the window's
        // handler as a click would.
        baud->setCurrentIndex(0);
        emit baud->activated(0);
        QVERIFY(baud->isEditable());
        QCOMPARE(baud->lineEdit()->text(), QString());
        // The x is refused by the field's input rule, so only the two nines arrive.
        QTest::keyClicks(baud->lineEdit(), QStringLiteral("9x9"));
        QCOMPARE(baud->lineEdit()->text(), QStringLiteral("99"));  // only digits
        baud->lineEdit()->clear();
        QTest::keyClicks(baud->lineEdit(), QStringLiteral("20000000"));
        // Seven digits are the most the field takes: the eighth zero of 20000000 is dropped,
        // leaving 2000000.
        QCOMPARE(baud->lineEdit()->text(), QStringLiteral("2000000"));  // an eighth digit is refused
        // 2000000 is above the highest rate accepted, so Return adds no entry and the count stays
        // at eleven.
        QTest::keyClick(baud->lineEdit(), Qt::Key_Return);              // above the top: not taken
        QCOMPARE(baud->count(), 11);
        baud->lineEdit()->clear();
        QTest::keyClicks(baud->lineEdit(), QStringLiteral("500000"));
        QTest::keyClick(baud->lineEdit(), Qt::Key_Return);
        // 500000 is accepted: it becomes the twelfth entry, is selected and the combo box stops
        // being editable.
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
        // The extra port named by this environment variable refers to a path that does not exist,
        // so opening it must fail.
        qputenv("TALQUIST_EXTRA_PORTS", port.toLocal8Bit());
        auto dialog = makeDialog(dir.path());
        // Calling the timer handler directly runs one refresh, which fills comboBox_Comm including
        // the extra port.
        dialog->Timer1_Out_Event();
        Ui::Dialog *ui = dialog->form();
        ui->comboBox_Comm->setCurrentIndex(ui->comboBox_Comm->findText(port));
        // Before any opening attempt the port object still has 9600, which shows the later 0 comes
        // from the empty custom field.
        QCOMPARE(dialog->serial()->baudRate(), 9600);  // the port's own default until an opening
        ui->comboBox_Baudrate->setCurrentIndex(0);
        emit ui->comboBox_Baudrate->activated(0);
        // The click tries to open the port with the empty custom rate; the rate 0 and the port
        // name stay on the serial object after the failure.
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
        // Waiting for exposure lets key events reach shown widgets and the direct editor's
        // children exist as the test expects.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QList<QSignalSpy *> spies;
        const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        // The direct editor's OK button must be among the dialog's children, so the loop below
        // also covers the editor's buttons.
        QVERIFY(buttons.contains(dialog->editor()->findChild<QPushButton *>(QStringLiteral("pushButton_ok"))));
        for (QPushButton *button : buttons) {
            // No button may be default or autoDefault; either would let Enter in a line edit press
            // it. The object name labels a failure.
            QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
            spies << new QSignalSpy(button, &QPushButton::clicked);
        }
        QStringList edits;
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
            // Disabled line edits take no key events, so they are skipped and left out of the list
            // of edits tried.
            if (!edit->isEnabled())
                continue;
            edits << edit->objectName();
            // Both the main Return key and the keypad Enter key are sent, since a dialog treats
            // both as pressing its default button.
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Enter);
        }
        // These two names prove that edits of both the window and the direct editor were reached
        // by the loop.
        QVERIFY(edits.contains(QStringLiteral("lineEdit_SBytes")));
        QVERIFY(edits.contains(QStringLiteral("lineEdit_originalData")));
        // One spy per button: any clicked signal during the key presses fails the test.
        for (QSignalSpy *spy : qAsConst(spies))
            QCOMPARE(spy->count(), 0);
        qDeleteAll(spies);
        QCOMPARE(dialogs.count(), 0);
        QVERIFY(dialog->isVisible());
    }

    // Tested alone, without a dialog, because UnitLineEdit needs no window or settings.
    void unitLineEdit()
    {
        UnitLineEdit edit;
        QCOMPARE(edit.unitButton->text(), QString());
        QCOMPARE(edit.textMargins().right(), 0);
        edit.setUnitText(QStringLiteral("ms"));
        // The right text margin is the width of the unit text in the edit's font plus 13 pixels,
        // leaving room for the unit button.
        const int right = QFontMetrics(edit.font()).horizontalAdvance(QStringLiteral("ms")) + 13;
        QCOMPARE(edit.textMargins().right(), right);
        // An empty unit text changes nothing: the button keeps ms and the margin stays as
        // computed.
        edit.setUnitText(QString());
        QCOMPARE(edit.unitButton->text(), QStringLiteral("ms"));
        edit.setUnitText(QStringLiteral("seconds"));
        // A longer unit text such as seconds widens the margin beyond the one for ms.
        QVERIFY(edit.textMargins().right() > right);
    }

    void settingsAreReadAndWritten_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("editMenu");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("writtenMode");
        // With no settings file the Uart tab is chosen and the frame is the start bytes 5A A5, a
        // byte 01, then the command byte 10.
        QTest::newRow("no file") << QByteArray() << 0 << false << hex("5A A5 01 10") << 0;
        // A stored debuggerMode of 5 selects the HID tab, index 1, and is written back on close as
        // 1, not 5.
        QTest::newRow("mode 5 is HID") << QByteArray("[set]\ndebuggerMode=5\n") << 1 << false << hex("5A A5 01 10") << 1;
        // noAppendHeader and noAppendLength drop the start bytes and the 01 byte, leaving only 10;
        // isEditorFun=2 turns the editor menu on.
        QTest::newRow("flags") << QByteArray("[set]\nnoAppendHeader=1\nnoAppendLength=1\nisEditorFun=2\n") << 0
                               << true << hex("10") << 0;
        // A value that is not a number reads as off, so the frame keeps its header and length byte
        // as with no file.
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
        // The no file row writes nothing, so the window must start from its own defaults.
        if (!ini.isEmpty())
            pelmora::test::writeFixture(dir.path(), QStringLiteral("debuggerConfig.ini"), ini);
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QCOMPARE(dialog->form()->tabWidget->currentIndex(), tab);
        QCOMPARE(dialog->mode(), tab);
        QCOMPARE(dialog->editorMenuEnabled(), editMenu);
        // With the editor menu on, the row menu has seven actions starting with edit; otherwise
        // six starting with insert.
        QCOMPARE(dialog->rowMenu()->actions().size(), editMenu ? 7 : 6);
        QCOMPARE(dialog->rowMenu()->actions().first()->text(), editMenu ? QStringLiteral("edit") : QStringLiteral("insert"));
        QByteArray out;
        // buildCommandFrame returns a positive count on success and writes the frame bytes into
        // out.
        QVERIFY(dialog->buildCommandFrame(QStringLiteral("10"), &out) > 0);
        QCOMPARE(out, frame);
        // Closing the window is what writes debuggerConfig.ini; all six keys under set must be
        // present afterwards.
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
        // Exactly six keys: closing writes no key beyond those checked above.
        QCOMPARE(rewritten.allKeys().size(), 6);
        QCOMPARE(rewritten.value(QStringLiteral("set/debuggerMode")).toInt(), writtenMode);
        QCOMPARE(dialogs.count(), 0);  // nothing edited: no question on close
    }

    // The settings folder's path is outside text: a tag in it shows as written when the
    // settings cannot be saved there.
    void theSettingsThatCannotBeSavedAreNamedAsWritten()
    {
        QTemporaryDir dir;
        // The folder name looks like rich-text markup, with its slashes written as character
        // references; the message passes only if this name is shown literally.
        const QString folder =
            dir.filePath(QStringLiteral("<img src=\"%1\">").arg(dir.filePath("outside.png").replace("/", "&#47;")));
        // A directory with the settings file's name blocks the file from being created, so saving
        // on close fails.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/debuggerConfig.ini")));  // no file can be written there
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(folder);
        dialog->close();
        // Closing raises one message, the save failure, and its shown text must hold the path
        // exactly as given.
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().shown,
                 QStringLiteral("The settings could not be saved to ") + folder + QStringLiteral("/debuggerConfig.ini"));
    }

    void closeAsksOnlyAfterChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asks");
        // Editing a cell, ticking a select box and deleting a row each mark the list modified, so
        // closing asks to save.
        QTest::newRow("edit") << "edit" << true;
        QTest::newRow("toggle select") << "select" << true;
        QTest::newRow("delete row") << "delete" << true;
        // Clear resets the modified count (see clearLeavesNineEmptyRows), so even after typing
        // nothing is asked.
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
            // The select cell widget wraps a checkbox; clicking it counts as a change to the
            // command list.
            table->cellWidget(2, 1)->findChild<QCheckBox *>()->click();
        } else if (change == QLatin1String("delete")) {
            chooseFromMenu(dialog.get(), 3, 0, QStringLiteral("delete"));
            QCOMPARE(table->rowCount(), 8);
        } else {
            typeRow(table, 0, QStringLiteral("10"), QString(), QString());
            QTest::mouseClick(dialog->form()->pushButton_ClearCommand, Qt::LeftButton);
        }
        // The scripted answer No lets the close go ahead without saving, so the window really
        // closes.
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
        // The CRC column is computed from command, address and data together as the cells are
        // typed.
        QTest::newRow("write") << "10" << "1000" << "00 01" << "20 C3";
        // A single command digit with no address or data still gets a CRC, here FF FF.
        QTest::newRow("one digit") << "1" << "" << "" << "FF FF";
        // A row left empty shows no CRC at all.
        QTest::newRow("empty") << "" << "" << "" << "";
        // A delay row, command ++, never gets a CRC, whatever its data holds.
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
        // The editors opened below only exist and take keys once the window is shown.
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
        // 1ag5 loses the g to the editor's input rule, leaving 1a5; Return pads it to four digits
        // and upper-cases it to 01A5.
        editAddr(0, QStringLiteral("1ag5"));  // g is refused by the editor
        QCOMPARE(cell(table, 0, 3), QStringLiteral("01A5"));
        // Return in Addr opens the Data editor of the same row, column 4.
        QCOMPARE(table->currentColumn(), 4);  // the Data editor of the same row is next
        // The first openEditor call checks that an editor is open; the second fetches it for
        // typing.
        QVERIFY(openEditor(table));
        auto *dataEditor = openEditor(table);
        QTest::keyClicks(dataEditor, QStringLiteral("00 01"));
        QTest::keyClick(dataEditor, Qt::Key_Return);
        QCOMPARE(cell(table, 0, 4), QStringLiteral("00 01"));
        // Return in Data moves to the next row's Addr cell and opens its editor.
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), 3);
        QVERIFY(openEditor(table));
        // Return in an empty Addr cell below 01A5 fills the next address.
        QTest::keyClick(openEditor(table), Qt::Key_Return);
        // An empty Addr takes the address above plus one: 01A5 becomes 01A6.
        QCOMPARE(cell(table, 1, 3), QStringLiteral("01A6"));
        // Return in the last row's Data cell leaves no cell current.
        table->setCurrentCell(8, 4);
        table->editItem(table->item(8, 4));
        QTest::keyClick(openEditor(table), Qt::Key_Return);
        // Row 8 is the last of nine, so there is no next row and the table is left with no current
        // cell.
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
        // Each keystroke is written to the cell at once, before Return, and keeps its lower case.
        QTest::keyClicks(addr, QStringLiteral("1a"));
        QCOMPARE(cell(table, 0, 3), QStringLiteral("1a"));
        // The space and the G are refused, so the editor text stays 1a.
        QTest::keyClicks(addr, QStringLiteral(" G"));
        QCOMPARE(addr->text(), QStringLiteral("1a"));
        // Only three of the four hex digits fit: 1a plus bcd gives 1abc and the d is dropped as a
        // fifth digit.
        QTest::keyClicks(addr, QStringLiteral("bcd"));
        QCOMPARE(addr->text(), QStringLiteral("1abc"));
        QCOMPARE(cell(table, 0, 3), QStringLiteral("1abc"));
        QTest::keyClick(addr, Qt::Key_Return);
        // Return upper-cases 1abc to 1ABC and moves on to Data, column 4.
        QCOMPARE(cell(table, 0, 3), QStringLiteral("1ABC"));
        QCOMPARE(table->currentColumn(), 4);

        // Leaving an Addr editor writes and normalises the text; nothing moves on.
        addr = startEditing(1, 3);
        QTest::keyClicks(addr, QStringLiteral("1a"));
        // A focus-out event stands in for the user clicking elsewhere.
        QFocusEvent leaveAddr(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(addr, &leaveAddr);
        // Leaving pads 1a to four digits and upper-cases it, giving 001A, but the current cell
        // stays in Addr.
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
        // 0001 with F typed after the second character reads 00F01, and the cursor sits at 3, just
        // after the F.
        QCOMPARE(cell(table, 2, 4), QStringLiteral("00F01"));
        QCOMPARE(data->cursorPosition(), 3);
        QFocusEvent leaveData(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(data, &leaveData);
        QCOMPARE(cell(table, 2, 4), QStringLiteral("00F01"));
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(table->currentColumn(), 4);
        // QTRY_VERIFY waits because the editor may close only after queued events are processed.
        QTRY_VERIFY(!openEditor(table));

        // Escape closes the editor; what was typed stays in the cell as it is.
        addr = startEditing(3, 3);
        QTest::keyClicks(addr, QStringLiteral("12"));
        QTest::keyClick(addr, Qt::Key_Escape);
        QTRY_VERIFY(!openEditor(table));
        // Escape skips normalisation: 12 stays as typed, not padded to 0012.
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
        // The CRC is recomputed over command, address and data joined without spaces: 03, 1000 and
        // 0001.
        QCOMPARE(cell(table, 4, 5), crcCellTextFor(QStringLiteral("0310000001")));

        // Insert puts an empty row above; delay a delay row above.
        chooseFromMenu(dialog.get(), 4, 0, QStringLiteral("insert"));
        QCOMPARE(table->rowCount(), 10);
        QCOMPARE(cell(table, 5, 0), QStringLiteral("four"));
        // Delay on row 5 inserts a delay row at 5, labelled Daley(ms), command ++ and data 1000;
        // the row named four moves to 6.
        chooseFromMenu(dialog.get(), 5, 0, QStringLiteral("delay"));
        QCOMPARE((QStringList{cell(table, 5, 0), cell(table, 5, 2), cell(table, 5, 4)}),
                 (QStringList{"Daley(ms)", "++", "1000"}));
        QCOMPARE(cell(table, 6, 0), QStringLiteral("four"));
        // No code menu on a delay row's CMD; none on Send cells or below the rows.
        QVERIFY(chooseFromMenu(dialog.get(), 5, 2, QStringLiteral("10")).isEmpty());
        // The Send column gives no menu either.
        QVERIFY(chooseFromMenu(dialog.get(), 5, 6, QStringLiteral("insert")).isEmpty());

        // Clone copies the row, selected, with its CRC, directly below.
        chooseFromMenu(dialog.get(), 6, 3, QStringLiteral("clone"));
        QCOMPARE(cell(table, 7, 0), QStringLiteral("four"));
        QCOMPARE(cell(table, 7, 5), cell(table, 6, 5));
        QVERIFY(dialog->isRowSelected(table, 7, 1));

        // Moves keep all nine cells and give the row a new Send button.
        QWidget *oldButton = table->cellWidget(6, 6);
        // Up swaps row 6 with the delay row above: the named row lands at 5 with its hidden
        // columns 7 and 8 and its tick.
        chooseFromMenu(dialog.get(), 6, 0, QStringLiteral("up"));
        QCOMPARE(cell(table, 5, 0), QStringLiteral("four"));
        QCOMPARE(cell(table, 5, 8), QStringLiteral("orig"));
        QCOMPARE(cell(table, 5, 7), QStringLiteral("short"));
        QVERIFY(dialog->isRowSelected(table, 5, 1));
        QVERIFY(table->cellWidget(5, 6) && table->cellWidget(5, 6) != oldButton);
        QCOMPARE(cell(table, 6, 2), QStringLiteral("++"));
        chooseFromMenu(dialog.get(), 5, 0, QStringLiteral("down"));
        QCOMPARE(cell(table, 6, 0), QStringLiteral("four"));

        // Moving the first row up or the last row down only raises a message and leaves the table
        // as it is.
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
        // Each call appends one row, since r always equals the current row count; 31 calls take
        // the table from 9 to 40 rows.
        for (int r = 9; r < 40; ++r)
            dialog->insertCommandRow(r);
        typeRow(table, 30, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("00 01"));
        QCOMPARE(table->rowCount(), 40);
        QCOMPARE(dialog->commandListModified(), 1);
        // Clear drops every row beyond nine, empties the nine that remain and resets the modified
        // count to 0.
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
        // The 504 calls for rows 9 to 512 take the table to 513 rows.
        for (int r = 9; r <= 512; ++r)
            dialog->insertCommandRow(r);
        QCOMPARE(table->rowCount(), 513);
        // At 513 rows insertion is refused and the count stays at 513.
        dialog->insertCommandRow(513);
        QCOMPARE(table->rowCount(), 513);
        typeRow(table, 512, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("00 01"));
        // The last allowed row still computes its CRC, matching the write row of
        // crcColumnFollowsTheCells.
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
            // A wheel event of -120 is one notch down, 120 one notch up; it is sent to the dialog
            // at the widget's centre.
            QWheelEvent event(QPointF(local), QPointF(widget->mapToGlobal(local)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(dialog.get(), &event);
        };
        // Rows are added until the scroll bar has a range, so the table can scroll before the
        // wheel is tried.
        while (bar->maximum() == 0)
            dialog->insertCommandRow(table->rowCount());
        int rows = table->rowCount();
        bar->setValue(0);
        // At the top, a notch down only scrolls, so no row is added.
        wheelOver(table->viewport(), -120);
        QCOMPARE(table->rowCount(), rows);
        bar->setValue(bar->maximum());
        // At the bottom, a notch down adds one row at the end.
        wheelOver(table->viewport(), -120);
        QCOMPARE(table->rowCount(), rows + 1);
        bar->setValue(bar->maximum());
        // With the bar at its maximum, a notch up also adds a row here, giving rows plus two.
        wheelOver(table->viewport(), 120);
        QCOMPARE(table->rowCount(), rows + 2);
        // Rows added by the wheel do not count as edits to the command list.
        QCOMPARE(dialog->commandListModified(), 0);
        // Wheeling over the message table never adds command rows.
        wheelOver(dialog->form()->tableWidget_Message->viewport(), -120);
        QCOMPARE(table->rowCount(), rows + 2);
    }

};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
