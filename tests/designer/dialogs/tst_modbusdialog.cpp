// The Modbus command table offscreen: its blank rows and cells, the row menu and code
// menus through the dialog seam, refused separators, loading and saving list files, the
// automatic save of command.list at each build, and the close question.
#include "designer/common/designerstate.h"
#include "designer/dialogs/commandcells.h"
#include "designer/dialogs/modbusdialog.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

using namespace kestrune;
using pelmora::dialogs::Kind;
using pelmora::test::writeFixture;

namespace {

// One command list line: eleven comma fields, then two semicolon fields, the last being the
// description. Its field order is not the column order: column 6 (0x000A) is written before column
// 5 (0x1000), and column 10 (0x03E8) is the seventh field. Tests load it as input and compare
// saved files against it byte for byte.
const QString savedLine = "0xA5,0x01,0x03,0x0000,0x000A,0x1000,0x03E8,0x03,0x00,0x0000,0x00;0;desc\n";

// Each test builds its own Fixture, so the table, the temporary project folder and the scripted
// answers do not carry over between test functions.
struct Fixture {
    // Declared before dialog, so the scripted seam exists while the dialog is built and is
    // destroyed after it. Prompts the dialog raises through the seam are answered from the queue
    // filled by answerText or answerButton, and each is recorded for the checks.
    pelmora::test::ScriptedDialogs dialogs;
    // The project folder, which QTemporaryDir removes when the fixture is destroyed.
    QTemporaryDir dir;
    DialogModbus dialog;

    Fixture()
    {
        // Clears the shared designer globals first. It then points projectDir (with its trailing
        // slash) and projectFilePath into the temporary folder, so automatic saves go to
        // dir/command.list and the dialog has an open project.
        resetDesignerState();
        projectDir = dir.path() + "/";
        projectFilePath = dir.filePath("demo.uiprj");
    }
    QTableWidget *table() const { return dialog.table(); }
    // Needs an item at (row, column); the Select column's state is read with isRowSelected
    // instead.
    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    // Types a text into a cell as the in-place editor does.
    void type(int row, int column, const QString &text) { table()->item(row, column)->setText(text); }
    // An absent or unreadable file yields the marker "<missing>", so a test can compare absence
    // like any other content.
    QByteArray file(const QString &name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The path is queued before the click because the load button asks for it through the dialog
    // seam.
    void load(const QByteArray &content)
    {
        writeFixture(dir.path(), "in.list", content);
        dialogs.answerText(dir.filePath("in.list"));
        dialog.on_pushButton_LoadCommand_clicked();
    }
    // The row menu (or a code menu) on a cell, answering with one of its entries.
    void menu(int row, int column, const QString &entry)
    {
        // The entry is queued before the request. The position is the centre of the cell's visual
        // rectangle, the point a context-menu signal would carry.
        dialogs.answerText(entry);
        const QRect rect = table()->visualItemRect(table()->item(row, column));
        dialog.tableContexMenuRequested(rect.center());
    }
    // Gives one string per column; the Select column holds a check box rather than text, so it
    // reads as "on" or "off".
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (int c = 0; c < modbusColumnCount; ++c)
            texts << (c == ModbusSelect ? (DialogModbus::isRowSelected(table(), row, c) ? "on" : "off") : cell(row, c));
        return texts;
    }
};

}  // namespace

class TestModbusDialog : public QObject
{
    Q_OBJECT
private slots:
    // commandListLoaded is a global the dialog sets to 1 after a load, and
    // buildsWriteTheLoadedTable shows the automatic save writes nothing before one. Each test
    // therefore starts at 0.
    void init() { commandListLoaded = 0; }

    void newTableHasBlankRows()
    {
        Fixture f;
        QCOMPARE(f.table()->rowCount(), 20);
        QCOMPARE(f.table()->columnCount(), 13);
        QCOMPARE(f.table()->horizontalHeaderItem(12)->text(), QString("Description"));
        // Widths for columns 0 to 11. Columns 0 and 11 are zero wide, which keeps their cells out
        // of sight, and the Description column 12 stretches instead of having a width.
        const int widths[] = {0, 80, 60, 60, 70, 70, 60, 70, 70, 60, 95, 0};
        for (int c = 0; c < 12; ++c)
            QCOMPARE(f.table()->columnWidth(c), widths[c]);
        QCOMPARE(f.table()->horizontalHeader()->sectionResizeMode(12), QHeaderView::Stretch);
        for (int r = 0; r < 20; ++r) {
            QVERIFY(!DialogModbus::isRowSelected(f.table(), r, ModbusSelect));
            QVERIFY(f.cell(r, ModbusRegister).isEmpty());
        }
        // The Operation cell is enabled but not editable; its value changes only through the code
        // menu (see codeMenus).
        const QTableWidgetItem *operation = f.table()->item(0, ModbusOperation);
        QCOMPARE(int(operation->flags()), int(Qt::ItemIsEnabled));
        // The same alignment value that setCommandTableCell gives, as commandCell checks.
        QCOMPARE(operation->data(Qt::TextAlignmentRole).toInt(), 132);
        QVERIFY(f.table()->item(0, ModbusRegister)->flags() & Qt::ItemIsEditable);
        // Building the blank rows does not count as an edit.
        QVERIFY(!f.dialog.isModified());
    }

    void commandCell_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("weight");
        QTest::newRow("read-only") << false << false << int(QFont::Normal);
        QTest::newRow("editable bold") << true << true << int(QFont::Bold);
    }
    // Calls setCommandTableCell on a cell that already holds an item: the text is replaced, and
    // the flags, weight and style come from the arguments. An editable cell gets a default item's
    // flags; a read-only one gets only ItemIsEnabled. Italic stays with and without bold.
    void commandCell()
    {
        QFETCH(bool, bold);
        QFETCH(bool, editable);
        QFETCH(int, weight);
        QTableWidget table(2, 2);
        table.setItem(1, 1, new QTableWidgetItem("old"));
        setCommandTableCell(&table, 1, 1, "0x03", QFont::StyleItalic, bold, editable);
        const QTableWidgetItem *item = table.item(1, 1);
        QCOMPARE(item->text(), QString("0x03"));
        const Qt::ItemFlags flags = editable ? QTableWidgetItem().flags() : Qt::ItemIsEnabled;
        QCOMPARE(item->flags(), flags);
        QCOMPARE(item->data(Qt::TextAlignmentRole).toInt(), 132);
        const QFont font = item->data(Qt::FontRole).value<QFont>();
        QCOMPARE(font.weight(), weight);
        QCOMPARE(font.style(), QFont::StyleItalic);
    }

    // Row 2 gets every text cell typed and its Operation set through the menu. Columns 0 and 11
    // are typed empty yet are written as 0xA5 and 0x00, and the file holds only this one line
    // although the table has 20 rows.
    void savedRowIsTheListLine()
    {
        Fixture f;
        const QStringList texts{"", "", "0x01", "0x03", "0x0000", "0x1000", "0x000A", "", "0x0000", "0x03", "0x03E8", "", "desc"};
        for (int c = 0; c < 13; ++c) {
            if (c != ModbusSelect && c != ModbusOperation)
                f.type(2, c, texts[c]);
        }
        f.menu(2, ModbusOperation, "0x00");
        f.table()->cellWidget(2, ModbusSelect)->findChild<QCheckBox *>()->setChecked(true);
        // Typing and ticking the Select box mark the table modified; a successful save clears the
        // mark and does not count as a load.
        QVERIFY(f.dialog.isModified());
        f.dialogs.answerText(f.dir.filePath("out.list"));
        f.dialog.on_pushButton_SaveCommand_clicked();
        QCOMPARE(f.file("out.list"), savedLine.toUtf8());
        QCOMPARE(f.dialogs.last().text, QString("Save successfully"));
        QVERIFY(!f.dialog.isModified());
        QCOMPARE(commandListLoaded, 0);
    }

    void loadFillsRows_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("firstRow");
        // Row 0 as rowTexts gives it after loading savedLine, in column order with the Select box
        // on.
        const QStringList full{"0xA5", "on", "0x01", "0x03", "0x0000", "0x1000", "0x000A", "0x00", "0x0000", "0x03", "0x03E8", "0x00", "desc"};
        QTest::newRow("one line") << savedLine.toUtf8() << 20 << full;
        QStringList bare = full;
        bare.last().clear();
        // savedLine.left(size - 8) drops ";0;desc\n" (8 characters), so the second line is the
        // eleven fields plus ";1" with no description. The line before it has no separator and
        // gives no row, so row 0 is the shortened line with an empty description.
        QTest::newRow("one separator, a line without one") << QByteArray("no separator here\n" + savedLine.left(savedLine.size() - 8).toUtf8() + ";1\n") << 20 << bare;
        // 25 lines give 25 rows, because a list longer than 20 lines grows the table; shorter
        // lists are padded with blank rows to 20.
        QTest::newRow("25 lines") << savedLine.repeated(25).toUtf8() << 25 << full;
    }
    void loadFillsRows()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, rows);
        QFETCH(QStringList, firstRow);
        Fixture f;
        // A typed cell comes first, so the test sees the load replace it and clear the modified
        // mark.
        f.type(0, ModbusRegister, "0x0001");
        f.load(content);
        QCOMPARE(f.table()->rowCount(), rows);
        QCOMPARE(f.rowTexts(0), firstRow);
        // With 20 rows the last row is padding and stays blank; with 25 it is a loaded copy of the
        // first.
        if (rows == 20)
            QVERIFY(f.cell(19, ModbusRegister).isEmpty());
        else
            QCOMPARE(f.rowTexts(rows - 1), firstRow);
        QCOMPARE(commandListLoaded, 1);
        QVERIFY(!f.dialog.isModified());
    }

    void oversizedListKeepsTheTable()
    {
        Fixture f;
        f.type(0, ModbusRegister, "0x0001");
        // The file has 10001 lines, one over the limit the message names. The refusal leaves both
        // the table and its modified mark as they were.
        f.load(savedLine.repeated(10001).toUtf8());
        QCOMPARE(f.dialogs.last().text, QString("The file holds more than 10000 commands: it is not loaded"));
        QCOMPARE(f.table()->rowCount(), 20);
        QCOMPARE(f.cell(0, ModbusRegister), QString("0x0001"));
        QCOMPARE(commandListLoaded, 0);
        QVERIFY(f.dialog.isModified());
    }

    void unreadableListKeepsTheTable()
    {
        Fixture f;
        f.type(0, ModbusRegister, "0x0001");
        // The path does not exist, so the open fails and the table is left alone.
        f.dialogs.answerText(f.dir.filePath("missing.list"));
        f.dialog.on_pushButton_LoadCommand_clicked();
        QCOMPARE(f.dialogs.last().text, QString("Fail to open this file"));
        QCOMPARE(f.cell(0, ModbusRegister), QString("0x0001"));
        QCOMPARE(commandListLoaded, 0);
        QVERIFY(f.dialog.isModified());
    }

    void buildsWriteTheLoadedTable()
    {
        Fixture f;
        // Nothing loaded: a build leaves command.list as it is.
        writeFixture(f.dir.path(), "command.list", "old");
        f.dialog.SaveCommandList_automatic();
        QCOMPARE(f.file("command.list"), QByteArray("old"));

        f.load(savedLine.toUtf8());
        f.dialog.SaveCommandList_automatic();
        QCOMPARE(f.file("command.list"), savedLine.toUtf8());
        // An edit after a build reaches the next build.
        f.type(0, ModbusRepeat, "0x05");
        QVERIFY(f.dialog.isModified());
        f.dialog.SaveCommandList_automatic();
        QCOMPARE(f.file("command.list"), QString(savedLine).replace(",0x03,0x00,", ",0x05,0x00,").toUtf8());
        // The automatic save clears the modified mark, as the save button does.
        QVERIFY(!f.dialog.isModified());
        QCOMPARE(commandListLoaded, 1);
    }

    // A path the user picked in the save dialog follows a symbolic link: the link stays
    // and its target gets the list (a dangling link's target is created). The project's
    // own command.list is a new file of the project folder: a link there is replaced and
    // its target keeps its bytes (or stays missing).
    void linkAtTheWrittenPath_data()
    {
        // picked chooses between the save button with a user path (mine.list) and the automatic
        // save of command.list. dangling leaves the link's target absent before the save.
        QTest::addColumn<bool>("picked");
        QTest::addColumn<bool>("dangling");
        QTest::newRow("picked path, link to a file") << true << false;
        QTest::newRow("picked path, dangling link") << true << true;
        QTest::newRow("command.list, link to a file") << false << false;
        QTest::newRow("command.list, dangling link") << false << true;
    }

    void linkAtTheWrittenPath()
    {
        QFETCH(bool, picked);
        QFETCH(bool, dangling);
        Fixture f;
        QTemporaryDir outside;
        const QString target = outside.filePath("elsewhere.list");
        if (!dangling)
            writeFixture(outside.path(), "elsewhere.list", "outside");
        const QString name = picked ? "mine.list" : "command.list";
        // QFile::link makes the project path a symbolic link to target, which lies outside the
        // project folder.
        QVERIFY(QFile::link(target, f.dir.filePath(name)));
        f.load(savedLine.toUtf8());
        if (picked) {
            f.dialogs.answerText(f.dir.filePath(name));
            f.dialog.on_pushButton_SaveCommand_clicked();
            QCOMPARE(f.dialogs.last().text, QString("Save successfully"));
        } else {
            f.dialog.SaveCommandList_automatic();
        }
        // The written path reads back as savedLine in every case, whether through the link or as
        // the file that replaced it.
        QCOMPARE(f.file(name), savedLine.toUtf8());
        QCOMPARE(QFileInfo(f.dir.filePath(name)).isSymLink(), picked);
        if (picked)
            QCOMPARE(pelmora::test::readAll(target), savedLine.toUtf8());
        else if (dangling)
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(pelmora::test::readAll(target), QByteArray("outside"));
        QVERIFY(!f.dialog.isModified());
    }

    void failedAutomaticSaveKeepsModified()
    {
        Fixture f;
        f.load(savedLine.toUtf8());
        f.type(0, ModbusRepeat, "0x05");
        // The folder does not exist, so command.list cannot be opened: the error is shown and the
        // edit stays marked modified for a later save.
        projectDir = f.dir.filePath("missing-folder") + "/";
        f.dialog.SaveCommandList_automatic();
        QCOMPARE(f.dialogs.last().text, QString("Fail to open this file"));
        QVERIFY(f.dialog.isModified());
        QCOMPARE(commandListLoaded, 1);
    }

    void separatorsAreRefused_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("comma in Register") << int(ModbusRegister) << "0x1,0x2" << true;
        QTest::newRow("semicolon in Item") << int(ModbusItem) << "0xA5;0" << true;
        QTest::newRow("semicolon in Description") << int(ModbusDescription) << "a;b" << true;
        QTest::newRow("comma in Description") << int(ModbusDescription) << "a,b" << false;
    }
    void separatorsAreRefused()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        Fixture f;
        // An accepted value goes in first; the prompts are then cleared so only the refusal's
        // message is counted.
        f.type(1, column, "kept");
        f.dialogs.clear();
        f.type(1, column, text);
        // A refused text leaves the previous value in place and raises exactly one message. Commas
        // are taken in Description, while semicolons are refused in every column tried.
        QCOMPARE(f.cell(1, column), refused ? QString("kept") : text);
        QCOMPARE(f.dialogs.count(), refused ? 1 : 0);
    }

    void rowMenu_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("registers");  // rows 0 to 3
        QTest::addColumn<QString>("message");
        QTest::newRow("insert") << 1 << "insert" << 21 << QStringList{"A", "", "B", "C"} << "";
        QTest::newRow("clone") << 1 << "clone" << 21 << QStringList{"A", "B", "B", "C"} << "";
        QTest::newRow("up") << 1 << "up" << 20 << QStringList{"B", "A", "C", ""} << "";
        QTest::newRow("down") << 1 << "down" << 20 << QStringList{"A", "C", "B", ""} << "";
        QTest::newRow("delete") << 1 << "delete" << 19 << QStringList{"A", "C", "", ""} << "";
        QTest::newRow("up on the first row") << 0 << "up" << 20 << QStringList{"A", "B", "C", ""} << "Has reached the top!";
        QTest::newRow("down on the last row") << 19 << "down" << 20 << QStringList{"A", "B", "C", ""} << "Has reached the bottom!";
    }
    void rowMenu()
    {
        QFETCH(int, row);
        QFETCH(QString, entry);
        QFETCH(int, rows);
        QFETCH(QStringList, registers);
        QFETCH(QString, message);
        Fixture f;
        // The Register column (fourth field) of the three rows reads A, B and C; the rest of the
        // 20 rows are blank. Row 1 (B) is captured whole to check the rows that move.
        f.load("0x5A,0x01,0x03,A,0x1,0x1,0x1,0x1,0x00,0x1,0x7;1;first\n"
               "0x5B,0x01,0x03,B,0x1,0x1,0x1,0x1,0x00,0x1,0x8;0;second\n"
               "0x5C,0x01,0x03,C,0x1,0x1,0x1,0x1,0x00,0x1,0x9;1;third\n");
        const QStringList moving = f.rowTexts(1);
        f.dialogs.clear();
        f.menu(row, ModbusRegister, entry);
        // These are the row menu's entries, in order, as the prompt was asked to offer them.
        QCOMPARE(f.dialogs.records().first().request.items,
                 (QStringList{"insert", "clone", "up", "down", "delete"}));
        // insert and clone add a row (21), delete removes one without padding back (19), and moves
        // keep 20.
        QCOMPARE(f.table()->rowCount(), rows);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(f.cell(r, ModbusRegister), registers[r]);
        // A completed action marks the table modified and raises nothing besides the menu. A
        // refused move raises its message and leaves the freshly loaded table unmodified.
        if (message.isEmpty()) {
            QVERIFY(f.dialog.isModified());
            QCOMPARE(f.dialogs.count(), 1);
        } else {
            QVERIFY(!f.dialog.isModified());
            QCOMPARE(f.dialogs.last().text, message);
        }
        // Moved and cloned rows take their hidden cells and Select box along.
        for (int r = 0; r < 4; ++r) {
            if (registers[r] == "B")
                QCOMPARE(f.rowTexts(r), moving);
        }
    }

    void deletingTheOnlyRowIsRefused()
    {
        Fixture f;
        // setRowCount is not a menu action, so it shrinks the table directly; the menu's delete
        // then refuses to remove the last row.
        f.table()->setRowCount(1);
        f.menu(0, ModbusRegister, "delete");
        QCOMPARE(f.table()->rowCount(), 1);
        QCOMPARE(f.dialogs.last().text, QString("Keep at least one line!"));
    }

    void blankRowsStopAt513()
    {
        Fixture f;
        // Makes 500 blank-row inserts from 20 rows, and the count stops at 513. Cloning the last
        // row (512) is refused too, and neither the inserts nor the clone marks the table
        // modified.
        for (int r = 20; r < 520; ++r)
            f.dialog.insertEmptyRow(f.table()->rowCount());
        QCOMPARE(f.table()->rowCount(), 513);
        f.dialog.cloneRow(512);
        QCOMPARE(f.table()->rowCount(), 513);
        QVERIFY(!f.dialog.isModified());
    }

    void codeMenus_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("function") << int(ModbusFunction)
                                  << QStringList{"0x03", "0x04", "0x06", "0x10", "0x01", "0x02", "0x05", "0x0F"};
        QTest::newRow("operation") << int(ModbusOperation) << QStringList{"0x00", "0x01", "0x02", "0x03"};
    }
    void codeMenus()
    {
        QFETCH(int, column);
        QFETCH(QStringList, entries);
        Fixture f;
        // The last entry is chosen. The prompt's items are the full code list for the column, and
        // the chosen code lands in the cell as its text.
        f.menu(3, column, entries.last());
        QCOMPARE(f.dialogs.last().request.items, entries);
        QCOMPARE(f.cell(3, column), entries.last());
        QVERIFY(f.dialog.isModified());
    }

    void selectColumnOpensNoMenu()
    {
        Fixture f;
        // The Select column holds a check box, and a context-menu request there asks nothing.
        const QRect rect = f.table()->visualRect(f.table()->model()->index(0, ModbusSelect));
        f.dialog.tableContexMenuRequested(rect.center());
        QCOMPARE(f.dialogs.count(), 0);
    }

    void closeQuestion_data()
    {
        QTest::addColumn<bool>("project");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("modifiedAfter");
        QTest::newRow("yes") << true << true << int(QMessageBox::Yes) << savedLine.toUtf8() << false;
        QTest::newRow("no") << true << true << int(QMessageBox::No) << QByteArray("<missing>") << true;
        QTest::newRow("nothing edited") << true << false << int(QMessageBox::Yes) << QByteArray("<missing>") << false;
        // Without a project (projectDir is then the working folder) nothing is asked or written.
        QTest::newRow("no project") << false << true << int(QMessageBox::Yes) << QByteArray("<missing>") << true;
    }
    void closeQuestion()
    {
        QFETCH(bool, project);
        QFETCH(bool, edit);
        QFETCH(int, answer);
        QFETCH(QByteArray, written);
        QFETCH(bool, modifiedAfter);
        Fixture f;
        // With projectFilePath empty, the dialog has no project.
        if (!project)
            projectFilePath.clear();
        writeFixture(f.dir.path(), "in.list", savedLine.toUtf8());
        f.dialogs.answerText(f.dir.filePath("in.list"));
        // Loading and then resetting the counter makes the table count as edited by hand; only a
        // Yes to the close question sets it to 1 again.
        f.dialog.on_pushButton_LoadCommand_clicked();
        commandListLoaded = 0;  // the table edited by hand, nothing loaded
        if (edit)
            f.type(5, ModbusDescription, "note");
        f.dialogs.clear();
        // The answer to the close question, which is asked only for an edit with a project open.
        f.dialogs.answerButton(QMessageBox::StandardButton(answer));
        // The dialog is shown first, as the window shows it, then closed.
        f.dialog.show();
        f.dialog.close();
        QCOMPARE(f.dialogs.count(), edit && project ? 1 : 0);
        if (edit && project) {
            QCOMPARE(f.dialogs.last().text, QString("Do you need to save command.list?"));
            QCOMPARE(f.dialogs.last().request.buttons, QMessageBox::Yes | QMessageBox::No);
        }
        // "<missing>" means command.list was never created. No keeps the edit marked modified, and
        // with nothing edited or no project nothing is written.
        QCOMPARE(f.file("command.list"), written);
        QCOMPARE(f.dialog.isModified(), modifiedAfter);
        QCOMPARE(commandListLoaded, answer == QMessageBox::Yes && edit && project ? 1 : 0);
    }

    void escapeKeepsTheDialogOpen()
    {
        Fixture f;
        f.dialog.show();
        // Escape does not hide this dialog.
        QTest::keyClick(&f.dialog, Qt::Key_Escape);
        QVERIFY(f.dialog.isVisible());
    }

    void resetEmptiesTheTable()
    {
        Fixture f;
        f.load(savedLine.repeated(30).toUtf8());
        f.type(0, ModbusRepeat, "0x07");
        // resetTable cuts the 30 loaded rows to 20 blank ones and clears both the loaded counter
        // and the modified mark.
        f.dialog.resetTable();
        QCOMPARE(f.table()->rowCount(), 20);
        QVERIFY(f.cell(0, ModbusRegister).isEmpty());
        QCOMPARE(commandListLoaded, 0);
        QVERIFY(!f.dialog.isModified());
    }
};

// QTEST_MAIN supplies main with an application object and runs each private slot, calling init
// before each one. The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestModbusDialog)
#include "tst_modbusdialog.moc"
