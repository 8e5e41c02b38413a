// Command list files, the message log and lastCommand_path.ini, as lines and
// through the window's buttons.
#include "debugger/commandlistfile.h"
#include "debugger/dialog.h"
#include "debuggertest.h"
#include "fakehiddevice.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"
#include "ui_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextCodec>
#include <QtTest>

using namespace talquist;
using namespace talquist::test;
using pelmora::dialogs::Kind;

namespace {

std::unique_ptr<Dialog> makeDialog(const QString &folder)
{
    auto dialog = std::make_unique<Dialog>(nullptr, folder, std::make_unique<FakeHidDevice>(std::make_shared<FakeHidState>()));
    dialog->show();
    return dialog;
}

}  // namespace

class TestFiles : public QObject
{
    Q_OBJECT
private slots:
    // A line has the form "description,select|unselect,CMD Addr Data", with Data written as given.
    // An empty CMD becomes "%%" and an empty Addr becomes "%%%%". In the delay row, whose CMD
    // matches the last argument, the empty Addr is written as nothing, giving "++  1000". A row
    // with every cell empty gives an empty line, even when it is selected.
    void lines_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("addr");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("line");
        QTest::newRow("write row") << "Set page" << true << "10" << "1000" << "0001 0002"
                                   << "Set page,select,10 1000 0001 0002";
        QTest::newRow("delay row") << "Daley(ms)" << false << "++" << "" << "1000" << "Daley(ms),unselect,++  1000";
        QTest::newRow("only a description") << "note" << false << "" << "" << "" << "note,unselect,%% %%%% ";
        QTest::newRow("empty row") << "" << true << "" << "" << "" << "";
    }
    void lines()
    {
        QFETCH(QString, description);
        QFETCH(bool, selected);
        QFETCH(QString, cmd);
        QFETCH(QString, addr);
        QFETCH(QString, data);
        QFETCH(QString, line);
        QCOMPARE(commandListLine(description, selected, cmd, addr, data, QStringLiteral("++")), line);
    }

    // The loaded fields are description, CMD, Addr and Data. Data is regrouped into byte pairs
    // from the end, so "ABCDE" becomes "A BC DE", and text in brackets is dropped. The "%%"
    // placeholders stay as they are at this level. A one-character command "1" is padded to "1 "
    // and the Addr to four blanks. In a delay line, the value after "++" lands in the Addr field.
    // A line with only two fields has no selection word and counts as unselected.
    void parse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("selected");
        QTest::newRow("write row") << "Set page,select,10 1000 0001 0002" << int(LineKind::Row)
                                   << QStringList{"Set page", "10", "1000", "00 01 00 02"} << true;
        QTest::newRow("two fields") << "a,10 1000 01" << int(LineKind::Row) << QStringList{"a", "10", "1000", "01"}
                                    << false;
        QTest::newRow("delay") << "Daley(ms),unselect,++  10000" << int(LineKind::Row)
                               << QStringList{"Daley(ms)", "++", "10000", ""} << false;
        QTest::newRow("note in brackets") << "x,select,10 1000 0001 (page one)" << int(LineKind::Row)
                                          << QStringList{"x", "10", "1000", "00 01"} << true;
        QTest::newRow("empty cells") << "d,unselect,%% %%%% " << int(LineKind::Row)
                                     << QStringList{"d", "%%", "%%%%", ""} << false;
        QTest::newRow("short command") << "d,unselect,1" << int(LineKind::Row) << QStringList{"d", "1 ", "    ", ""}
                                       << false;
        QTest::newRow("odd data") << "d,select,10 1000 ABCDE" << int(LineKind::Row)
                                  << QStringList{"d", "10", "1000", "A BC DE"} << true;
        // Descriptions holding "," load back: the line is split at its last commas.
        QTest::newRow("comma in description") << "a, b,select,10 1000 01" << int(LineKind::Row)
                                              << QStringList{"a, b", "10", "1000", "01"} << true;
        // A third field other than the program's selection words: the first field is the description.
        QTest::newRow("other selection word") << "desc,SELECT,10 1000 01" << int(LineKind::Row)
                                              << QStringList{"desc", "10", "1000", "01"} << false;
        // Here the first field "a" becomes the description and "b" appears in no field.
        QTest::newRow("other word after a comma") << "a,b,yes,10 1000 01" << int(LineKind::Row)
                                                  << QStringList{"a", "10", "1000", "01"} << false;
        // Quotes, blanks and "/" are dropped; the letters and digits stay in Data.
        QTest::newRow("quoted data and a comment") << "q,select,10 1000 \"AB\" /x" << int(LineKind::Row)
                                                   << QStringList{"q", "10", "1000", "A Bx"} << true;
        // A line starting with "//" and an empty line are skipped quietly. A line with no comma at
        // all is invalid.
        QTest::newRow("comment") << "// a comment" << int(LineKind::Skipped) << QStringList{} << false;
        QTest::newRow("empty") << "" << int(LineKind::Skipped) << QStringList{} << false;
        QTest::newRow("no comma") << "10 1000 01" << int(LineKind::Invalid) << QStringList{} << false;
    }
    void parse()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(QStringList, fields);
        QFETCH(bool, selected);
        CommandListRow row;
        // The row's fields are compared only when the parser reports a row.
        QCOMPARE(int(parseCommandListLine(line, &row)), kind);
        if (kind == int(LineKind::Row)) {
            QCOMPARE(row.loadedFields(), fields);
            QCOMPARE(row.selected, selected);
        }
    }

    // The first column is followed by a comma, and each later column is added after one space. The
    // first example gives "1," then " 5A A5", then a space plus " 07", and so on, ending with " 25
    // C6 ". Empty columns still add their space, which is why "HID," is followed by five blanks.
    void messageLog()
    {
        QCOMPARE(messageLogLine({"1", "5A A5", " 07", " 10", "0010", " 00 01 ", "25 C6 "}),
                 QStringLiteral("1, 5A A5  07  10 0010  00 01  25 C6 "));
        QCOMPARE(messageLogLine({"HID", "", "", "", "", "Remove /DEV/HIDRAW1", ""}),
                 QStringLiteral("HID,     Remove /DEV/HIDRAW1 "));
    }

    // lastCommandPathLine returns line n of the ini bytes. The leading three bytes in the first
    // row do not appear in the result, and CR LF ends a line like LF. A single line serves both
    // index 0 and index 1, and index 2 is empty in every row. The row named GBK expects its
    // non-UTF-8 bytes to be read as GBK.
    void lastCommandPath_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("save");
        QTest::newRow("two lines") << QByteArray("\xEF\xBB\xBF/a/\n/b/") << "/a/" << "/b/";
        QTest::newRow("CR LF") << QByteArray("/a/\r\n/b/") << "/a/" << "/b/";
        QTest::newRow("one line serves both") << QByteArray("/a/") << "/a/" << "/a/";
        QTest::newRow("GBK") << QByteArray("/\xD6\xD0/\n/b/") << QString::fromUtf8("/\xe4\xb8\xad/") << "/b/";
        QTest::newRow("empty") << QByteArray() << "" << "";
    }
    void lastCommandPath()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, load);
        QFETCH(QString, save);
        QCOMPARE(lastCommandPathLine(bytes, 0), load);
        QCOMPARE(lastCommandPathLine(bytes, 1), save);
        QCOMPARE(lastCommandPathLine(bytes, 2), QString());
    }

    // Saving writes one line per non-empty row: the delay row keeps its value in the Data place
    // and the description with a comma is written unchanged. After a save the modified counter is
    // 0, the save folder is remembered with a trailing "/", and the ini holds an empty load line
    // followed by that folder.
    void saveAndLoadThroughTheWindow()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QTableWidget *table = dialog->form()->tableWidget_Register;
        setRow(dialog.get(), 0, QStringLiteral("Set page"), true, QStringLiteral("10"), QStringLiteral("1000"),
               QStringLiteral("0001 0002"));
        dialog->insertDelayRow(1);
        table->item(1, 4)->setText(QStringLiteral("10000"));
        setRow(dialog.get(), 2, QStringLiteral("a, b"), false, QStringLiteral("03"), QStringLiteral("1000"),
               QStringLiteral("0002"));
        setRow(dialog.get(), 3, QStringLiteral("only text"), false, QString(), QString(), QString());
        const QString path = dir.filePath(QStringLiteral("lists/list.txt"));
        QDir().mkpath(dir.filePath(QStringLiteral("lists")));
        dialogs.answerText(path);
        QTest::mouseClick(dialog->form()->pushButton_SaveCommand, Qt::LeftButton);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().kind, Kind::SaveFile);
        QCOMPARE(dialogs.last().title, QStringLiteral("Select command txt files"));
        QCOMPARE(pelmora::test::readAll(path), QByteArray("Set page,select,10 1000 0001 0002\n"
                                                          "Daley(ms),unselect,++  10000\n"
                                                          "a, b,unselect,03 1000 0002\n"
                                                          "only text,unselect,%% %%%% \n"));
        QCOMPARE(dialog->commandListModified(), 0);
        QCOMPARE(dialog->lastSaveFolder(), dir.filePath(QStringLiteral("lists/")));
        QCOMPARE(pelmora::test::readAll(dir.filePath(QStringLiteral("lastCommand_path.ini"))),
                 QByteArray("\xEF\xBB\xBF\n") + dir.filePath(QStringLiteral("lists/")).toUtf8());

        // Loading it into a fresh table gives the rows back.
        QTest::mouseClick(dialog->form()->pushButton_ClearCommand, Qt::LeftButton);
        dialogs.answerText(path);
        QTest::mouseClick(dialog->form()->pushButton_LoadCommand, Qt::LeftButton);
        QCOMPARE(dialogs.count(), 2);
        QCOMPARE(table->rowCount(), 9);
        QCOMPARE((QStringList{cell(table, 0, 0), cell(table, 0, 2), cell(table, 0, 3), cell(table, 0, 4),
                              cell(table, 0, 5), cell(table, 0, 7)}),
                 (QStringList{"Set page", "10", "1000", "00 01 00 02", "D8 50", ""}));
        // The row's selection state is read from column 1.
        QVERIFY(dialog->isRowSelected(table, 0, 1));
        QCOMPARE((QStringList{cell(table, 1, 2), cell(table, 1, 3), cell(table, 1, 4), cell(table, 1, 5)}),
                 (QStringList{"++", "", "10000", ""}));
        QCOMPARE(cell(table, 2, 0), QStringLiteral("a, b"));
        QCOMPARE((QStringList{cell(table, 3, 0), cell(table, 3, 2), cell(table, 3, 3)}),
                 (QStringList{"only text", "", ""}));
        QCOMPARE(cell(table, 4, 0), QString());
        QCOMPARE(dialog->commandListModified(), 0);
        QCOMPARE(pelmora::test::readAll(dir.filePath(QStringLiteral("lastCommand_path.ini"))),
                 QByteArray("\xEF\xBB\xBF") + dir.filePath(QStringLiteral("lists/")).toUtf8() + '\n'
                     + dir.filePath(QStringLiteral("lists/")).toUtf8());
    }

    // A file with fewer than nine lines still gives nine rows, while twelve lines give exactly
    // twelve. Padding rows get "short" in column 7 and loaded rows get nothing there. Every row
    // gets a push button in column 6.
    void loadedListsFillTheTable_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rows");
        QTest::newRow("three lines") << 3 << 9;
        QTest::newRow("twelve lines") << 12 << 12;
    }
    void loadedListsFillTheTable()
    {
        QFETCH(int, lines);
        QFETCH(int, rows);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QByteArray file;
        for (int i = 0; i < lines; ++i)
            file += "row" + QByteArray::number(i) + (i == 1 ? ",select,%% %%%% 0001\n" : ",unselect,10 1000 0001\n");
        dialogs.answerText(pelmora::test::writeFixture(dir.path(), QStringLiteral("list.txt"), file));
        QTest::mouseClick(dialog->form()->pushButton_LoadCommand, Qt::LeftButton);
        QTableWidget *table = dialog->form()->tableWidget_Register;
        QCOMPARE(table->rowCount(), rows);
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(cell(table, r, 0), r < lines ? QStringLiteral("row%1").arg(r) : QString());
            QCOMPARE(cell(table, r, 7), r < lines ? QString() : QStringLiteral("short"));
            QVERIFY(qobject_cast<QPushButton *>(table->cellWidget(r, 6)));
        }
        // "%%" and "%%%%" stand for empty CMD and Addr cells.
        QCOMPARE((QStringList{cell(table, 1, 2), cell(table, 1, 3), cell(table, 1, 4)}),
                 (QStringList{"", "", "00 01"}));
        QVERIFY(dialog->isRowSelected(table, 1, 1));
        QCOMPARE((QStringList{cell(table, 2, 2), cell(table, 2, 3), cell(table, 2, 5)}),
                 (QStringList{"10", "1000", "20 C3"}));
        QCOMPARE(dialog->commandListModified(), 0);
    }

    // Rows that would load back differently are reported. Row 2's quotes would be dropped, and row
    // 3's description starting with "//" would be read as a comment. The file is still written,
    // and a second dialog then names those rows using numbers that start at 1.
    void rowsThatCannotRoundTripAreNamed()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        setRow(dialog.get(), 0, QStringLiteral("fine"), false, QStringLiteral("10"), QStringLiteral("1000"),
               QStringLiteral("00 01"));
        setRow(dialog.get(), 1, QStringLiteral("quoted"), false, QStringLiteral("10"), QStringLiteral("1000"),
               QStringLiteral("\"AB\""));
        setRow(dialog.get(), 2, QStringLiteral("//comment"), false, QStringLiteral("10"), QStringLiteral("1000"),
               QStringLiteral("01"));
        dialogs.answerText(dir.filePath(QStringLiteral("list.txt")));
        QTest::mouseClick(dialog->form()->pushButton_SaveCommand, Qt::LeftButton);
        QCOMPARE(dialogs.count(), 2);
        QVERIFY2(dialogs.last().text.startsWith(QStringLiteral("Rows 2, 3 were saved")), qPrintable(dialogs.last().text));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("list.txt"))));
    }

    // A GBK-encoded line loads back to the original text. Lines that are invalid or skipped take
    // no table row, so "last" ends up in row 2 even without Data. One invalid-format notice
    // follows the load. The load folder is remembered with a trailing "/".
    void loadingGbkAndBadLines()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QByteArray file("first,select,10 1000 0001\r\n");
        file += QTextCodec::codecForName("GBK")->fromUnicode(QString::fromUtf8("\xe9\xa1\xb5\xe9\x9d\xa2,unselect,03 2000 0002\r\n"));
        file += "no comma here\r\n// skipped\r\n\r\nlast,select,42 3000\r\n";
        const QString path = pelmora::test::writeFixture(dir.path(), QStringLiteral("gbk.txt"), file);
        dialogs.answerText(path);
        QTest::mouseClick(dialog->form()->pushButton_LoadCommand, Qt::LeftButton);
        QTableWidget *table = dialog->form()->tableWidget_Register;
        QCOMPARE(cell(table, 0, 0), QStringLiteral("first"));
        QCOMPARE(cell(table, 1, 0), QString::fromUtf8("\xe9\xa1\xb5\xe9\x9d\xa2"));
        QCOMPARE(cell(table, 1, 4), QStringLiteral("00 02"));
        QCOMPARE(cell(table, 2, 2), QStringLiteral("42"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Input Register:Invalid format!"));
        QCOMPARE(dialog->lastLoadFolder(), dir.path() + QLatin1Char('/'));
    }

    // With no answers queued, each of the three buttons shows exactly one dialog and changes
    // nothing: the table keeps its row, the counter stays at 1 from setRow and no ini is created.
    void refusalsChangeNothing()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        setRow(dialog.get(), 0, QStringLiteral("keep"), false, QStringLiteral("10"), QString(), QString());
        // Cancelled dialogs.
        QTest::mouseClick(dialog->form()->pushButton_LoadCommand, Qt::LeftButton);
        QTest::mouseClick(dialog->form()->pushButton_SaveCommand, Qt::LeftButton);
        QTest::mouseClick(dialog->form()->pushButton_SaveMessage, Qt::LeftButton);
        QCOMPARE(dialogs.count(), 3);
        QCOMPARE(cell(dialog->form()->tableWidget_Register, 0, 0), QStringLiteral("keep"));
        QCOMPARE(dialog->commandListModified(), 1);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("lastCommand_path.ini"))));
        // A list that cannot be read, a target that is a folder.
        dialogs.answerText(dir.filePath(QStringLiteral("missing.txt")));
        QTest::mouseClick(dialog->form()->pushButton_LoadCommand, Qt::LeftButton);
        QCOMPARE(dialogs.last().text, QStringLiteral("Read fail,please check the path!"));
        QCOMPARE(cell(dialog->form()->tableWidget_Register, 0, 0), QStringLiteral("keep"));
        dialogs.answerText(dir.path());
        QTest::mouseClick(dialog->form()->pushButton_SaveCommand, Qt::LeftButton);
        QCOMPARE(dialogs.last().text, QStringLiteral("Save the file failed"));
        QCOMPARE(dialog->commandListModified(), 1);
        QCOMPARE(dialog->lastSaveFolder(), QString());
    }

    // The port arrival row is left out of the log, while the HID removal row is kept with its text
    // in capitals. Frame rows are numbered 1 and 2 with the notice rows between them uncounted.
    // Saving the log also updates the save folder.
    void messageLogLeavesOutPortNotices()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        dialog->addSentFramesRows(QStringLiteral("5A A5 03 82 4F 4B "));
        dialog->handlePortArrived(QStringLiteral("ttyUSB3"));
        dialog->handleHidRemoved(QStringLiteral("/dev/hidraw1"));
        dialog->addRawMessageRow(QStringLiteral("11 "));
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        dialogs.answerText(path);
        QTest::mouseClick(dialog->form()->pushButton_SaveMessage, Qt::LeftButton);
        QCOMPARE(dialogs.last().title, QStringLiteral("Save command txt files"));
        // No send yet, so the CRC bytes stand in the Data column.
        QCOMPARE(pelmora::test::readAll(path), QByteArray("1, 5A A5  03  82   4F 4B  \n"
                                                          "HID,     Remove /DEV/HIDRAW1 \n"
                                                          "2,     11  \n"));
        QCOMPARE(dialog->lastSaveFolder(), dir.path() + QLatin1Char('/'));
    }

    // A path picked in a save dialog follows a symbolic link, for the command list and the
    // message log alike: the link stays and its target gets the text (a dangling link's
    // target is created); nothing else is written beside the link or its target.
    void pickedPathsFollowALink_data()
    {
        QTest::addColumn<bool>("messageLog");
        QTest::addColumn<bool>("dangling");
        QTest::newRow("command list, link to a file") << false << false;
        QTest::newRow("command list, dangling link") << false << true;
        QTest::newRow("message log, link to a file") << true << false;
        QTest::newRow("message log, dangling link") << true << true;
    }

    void pickedPathsFollowALink()
    {
        QFETCH(bool, messageLog);
        QFETCH(bool, dangling);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("victim.txt"));
        // Only rows with a live link create the target beforehand with the text "older".
        if (!dangling)
            pelmora::test::writeFixture(elsewhere.path(), QStringLiteral("victim.txt"), "older");
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("lists"))));
        const QString path = dir.filePath(QStringLiteral("lists/picked.txt"));
        // QFile::link makes the picked path a symbolic link to the target in the other temporary
        // folder.
        QVERIFY(QFile::link(target, path));
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QByteArray expected;
        if (messageLog) {
            dialog->addRawMessageRow(QStringLiteral("11 "));
            expected = "1,     11  \n";
        } else {
            setRow(dialog.get(), 0, QStringLiteral("Set page"), true, QStringLiteral("10"), QStringLiteral("1000"),
                   QStringLiteral("0001 0002"));
            expected = "Set page,select,10 1000 0001 0002\n";
        }
        dialogs.answerText(path);
        QTest::mouseClick(messageLog ? dialog->form()->pushButton_SaveMessage : dialog->form()->pushButton_SaveCommand,
                          Qt::LeftButton);
        QVERIFY(QFileInfo(path).isSymLink());
        QVERIFY(pelmora::test::readAll(target).startsWith(expected));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("lists"))).entryList(QDir::AllEntries | QDir::Hidden
                                                                        | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("picked.txt")});
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("victim.txt")});
    }

    // A file with no accepted lines still replaces the twelve rows (three inserted plus the
    // starting ones) with nine empty, unselected rows. It also clears the modified counter and
    // shows the invalid-format notice.
    void loadingWithoutAcceptedLinesLeavesNineEmptyRows()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QTableWidget *table = dialog->form()->tableWidget_Register;
        for (int r = 0; r < 3; ++r)
            dialog->insertCommandRow(0);
        setRow(dialog.get(), 0, QStringLiteral("old"), true, QStringLiteral("10"), QStringLiteral("1000"),
               QStringLiteral("0001"));
        const QString path = pelmora::test::writeFixture(dir.path(), QStringLiteral("none.txt"),
                                                         "// nothing here\r\n\r\nno comma\r\n");
        dialogs.answerText(path);
        QTest::mouseClick(dialog->form()->pushButton_LoadCommand, Qt::LeftButton);
        QCOMPARE(table->rowCount(), 9);
        for (int r = 0; r < 9; ++r) {
            for (int c : {0, 2, 3, 4, 5})
                QCOMPARE(cell(table, r, c), QString());
            QVERIFY(!dialog->isRowSelected(table, r, 1));
        }
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Input Register:Invalid format!"));
        QCOMPARE(dialog->commandListModified(), 0);
    }

    // The first load writes the ini with only the load folder and a newline, so
    // readLastCommandPath(1) is empty. A later save keeps that line and adds the save folder as a
    // second line without a trailing newline.
    void firstLoadWritesTheLoadFolderAlone()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        QDir().mkpath(dir.filePath(QStringLiteral("in")));
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
        const QString list =
            pelmora::test::writeFixture(dir.filePath(QStringLiteral("in")), QStringLiteral("a.txt"), "a,select,10 1000 01\r\n");
        const QString ini = dir.filePath(QStringLiteral("lastCommand_path.ini"));
        dialogs.answerText(list);
        QTest::mouseClick(dialog->form()->pushButton_LoadCommand, Qt::LeftButton);
        const QByteArray in = dir.filePath(QStringLiteral("in/")).toUtf8();
        QCOMPARE(pelmora::test::readAll(ini), QByteArray("\xEF\xBB\xBF") + in + '\n');
        QCOMPARE(dialog->readLastCommandPath(0), QString::fromUtf8(in));
        QCOMPARE(dialog->readLastCommandPath(1), QString());
        dialogs.answerText(dir.filePath(QStringLiteral("out/b.txt")));
        QTest::mouseClick(dialog->form()->pushButton_SaveCommand, Qt::LeftButton);
        QCOMPARE(pelmora::test::readAll(ini),
                 QByteArray("\xEF\xBB\xBF") + in + '\n' + dir.filePath(QStringLiteral("out/")).toUtf8());
        QCOMPARE(dialog->lastLoadFolder(), QString::fromUtf8(in));
    }

    // After a successful load or save the counter is cleared, so closing hides the window without
    // showing any further dialog.
    void noQuestionOnCloseAfterLoadOrSave_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("load") << "load";
        QTest::newRow("save") << "save";
    }
    void noQuestionOnCloseAfterLoadOrSave()
    {
        QFETCH(QString, action);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        setRow(dialog.get(), 0, QStringLiteral("edited"), false, QStringLiteral("10"), QString(), QString());
        QCOMPARE(dialog->commandListModified(), 1);
        const QString path = action == QLatin1String("load")
                                 ? pelmora::test::writeFixture(dir.path(), QStringLiteral("l.txt"), "x,select,03 1000 0001\n")
                                 : dir.filePath(QStringLiteral("s.txt"));
        dialogs.answerText(path);
        QTest::mouseClick(action == QLatin1String("load") ? dialog->form()->pushButton_LoadCommand
                                                          : dialog->form()->pushButton_SaveCommand,
                          Qt::LeftButton);
        QCOMPARE(dialogs.count(), 1);
        dialog->close();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialogs.count(), 1);  // no question asked
    }

    // Closing with unsaved rows asks a question, which is answered Yes, and then opens a save
    // dialog. The window closes only when the file is actually written: a cancelled dialog or a
    // folder as the target keeps it open.
    void closeKeepsTheWindowWhenTheSaveDoesNotHappen_data()
    {
        QTest::addColumn<QString>("target");  // "" cancels the file dialog
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancelled") << "" << false;
        QTest::newRow("failed") << "folder" << false;
        QTest::newRow("saved") << "list.txt" << true;
    }
    void closeKeepsTheWindowWhenTheSaveDoesNotHappen()
    {
        QFETCH(QString, target);
        QFETCH(bool, closes);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        setRow(dialog.get(), 0, QStringLiteral("unsaved"), false, QStringLiteral("10"), QString(), QString());
        dialogs.answerButton(QMessageBox::Yes);
        if (target.isEmpty())
            dialogs.answerCancel();
        else
            dialogs.answerText(target == QLatin1String("folder") ? dir.path() : dir.filePath(target));
        dialog->close();
        QCOMPARE(dialog->isVisible(), !closes);
        QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("list.txt"))), closes);
    }
};

// QTEST_MAIN runs every private slot, feeding each test from its _data slot.
QTEST_MAIN(TestFiles)
#include "tst_files.moc"
