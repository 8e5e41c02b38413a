// The build's small storage operations: CSV byte writers, report files, the hand-over
// file for the emulator, name and line fields, text bytes for fonts, and the reorder of
// the page's lines after a drag in the widget list.
#include "designer/project/buildstorage.h"
#include "designer/project/projectsession.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"

#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;
using pelmora::test::hexBytes;
using pelmora::test::readAll;
using pelmora::test::writeFixture;

// Each slot that touches files builds its own temporary folder, so no test sees another's files.
class TestBuildStorage : public QObject
{
    Q_OBJECT
private slots:
    void bytesFiles()
    {
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "TouchWidget.csv", "old content that is longer");
        // writeBytesFile replaces the longer old content and writes the UTF-8 text up to its first
        // NUL.
        QVERIFY(writeBytesFile(path, QString::fromUtf8("a,b\n页") + QChar(0) + "rest"));
        QCOMPARE(readAll(path), QString::fromUtf8("a,b\n页").toUtf8());
        // appendBytesFile adds each string up to its own NUL, with no separators, and returns 0.
        QCOMPARE(appendBytesFile(path, {"A", "B", QString("C") + QChar(0) + "x"}), 0);
        QCOMPARE(readAll(path), QString::fromUtf8("a,b\n页ABC").toUtf8());
        // Into a folder that does not exist, append returns -2 and write returns false.
        QCOMPARE(appendBytesFile(dir.filePath("missing/x.csv"), {"A"}), -2);
        QVERIFY(!writeBytesFile(dir.filePath("missing/x.csv"), "A"));
    }

    void reportFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Make_info.txt");
        // writeTextFile puts a UTF-8 byte-order mark first and turns each \n into CR LF.
        QVERIFY(writeTextFile(path, "line 1\nline 2\n"));
        QCOMPARE(readAll(path), QByteArray("\xEF\xBB\xBFline 1\r\nline 2\r\n"));
        QVERIFY(!writeTextFile(QString(), "x"));

        // A folder stands where the report file should go, so opening fails: one dialog titled
        // Message appears and the folder tree is left as it was.
        writeFixture(dir.path(), "Make_error_info.txt/inner", "x");
        const auto before = pelmora::test::snapshotFolder(dir.path());
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(!writeTextFile(dir.filePath("Make_error_info.txt"), "x"));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        QVERIFY(dialogs.last().text.contains("Fail to open this file"));
        QCOMPARE(pelmora::test::snapshotFolder(dir.path()), before);
    }

    void handOverFile()
    {
        QTemporaryDir dir;
        ProjectSession session;
        session.programDirOverride = dir.path();
        // The hand-over file lives in the program folder and holds the byte-order mark and the
        // path with no line end.
        QVERIFY(writeCurrentBinPath(session, "D:/proj/Pelmora_Flash.bin"));
        QCOMPARE(currentBinPathFile(session), dir.path() + "/currentbin_path.ini");
        QCOMPARE(readAll(dir.filePath("currentbin_path.ini")), QByteArray("\xEF\xBB\xBF" "D:/proj/Pelmora_Flash.bin"));
        removeCurrentBinPath(session);
        QVERIFY(!QFile::exists(dir.filePath("currentbin_path.ini")));
        // With a program folder that does not exist, writing fails.
        session.programDirOverride = dir.filePath("missing");
        QVERIFY(!writeCurrentBinPath(session, "x"));
    }

    // The next number is one above the highest four-digit prefix: 0005 gives 6 and 0009.png gives
    // 10, while 12345_y is not counted. A list with no numbered name gives 0, but an empty list
    // gives 1.
    void nextFreeFileNumber_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("next");
        QTest::newRow("two numbered") << QStringList{"0001_a.png", "0005_b.png"} << 6;
        QTest::newRow("no number") << QStringList{"readme.txt"} << 0;
        QTest::newRow("empty list") << QStringList{} << 1;
        QTest::newRow("mixed") << QStringList{"x.png", "0009.png", "12345_y.png"} << 10;
    }
    void nextFreeFileNumber()
    {
        QFETCH(QStringList, names);
        QFETCH(int, next);
        QCOMPARE(kestrune::nextFreeFileNumber(names), next);
    }

    // The second and third underscore fields are packed as two 16-bit halves, the first in the low
    // half: -12 is 0xFFF4 and 40 is 0x0028, giving 0x0028FFF4. A value outside the signed 16-bit
    // range, a field that is not a number, or a missing field counts as 0.
    void fileNameNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("numbers");
        QTest::newRow("negative and positive") << "0007_-12_40_x.png" << quint32(0x0028FFF4);
        QTest::newRow("out of range") << "0001_40000_3.png" << quint32(0x00030000);
        QTest::newRow("fewer fields") << "0001_5.png" << quint32(5);
        QTest::newRow("no fields") << "bg.png" << quint32(0);
        QTest::newRow("not a number") << "0001_1-2_x.png" << quint32(0);
        QTest::newRow("limits") << "0_-32768_32767" << quint32(0x7FFF8000);
    }
    void fileNameNumbers()
    {
        QFETCH(QString, name);
        QFETCH(quint32, numbers);
        QCOMPARE(kestrune::fileNameNumbers(name), numbers);
    }

    // Encodings 3 and 6 give UTF-16 high byte first, 0 gives GB2312, 1 and 9 give GBK, and 2 gives
    // BIG5. The Unicode, GBK and BIG5 rows stop at the first NUL, an empty text gives no bytes,
    // and a character outside the basic plane gives its surrogate pair.
    void terminatedFontTextBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Unicode") << "AB" << 3 << hexBytes("00 41 00 42");
        QTest::newRow("Unicode with widths") << QString::fromUtf8("中") << 6 << hexBytes("4E 2D");
        QTest::newRow("Unicode stops at zero") << QString("A") + QChar(0) + "B" << 3 << hexBytes("00 41");
        QTest::newRow("GBK") << "AB" << 1 << QByteArray("AB");
        QTest::newRow("GB2312 Chinese") << QString::fromUtf8("中文") << 0 << hexBytes("D6 D0 CE C4");
        QTest::newRow("BIG5 Chinese") << QString::fromUtf8("中文") << 2 << hexBytes("A4 A4 A4 E5");
        QTest::newRow("empty") << "" << 1 << QByteArray();
        QTest::newRow("string font gets GBK") << QString::fromUtf8("中") << 9 << hexBytes("D6 D0");
        QTest::newRow("GBK stops at zero") << QString("A") + QChar(0) + "B" << 1 << hexBytes("41");
        QTest::newRow("BIG5 stops at zero") << QString::fromUtf8("中") + QChar(0) + "B" << 2 << hexBytes("A4 A4");
        QTest::newRow("Unicode surrogate pair") << QString::fromUtf8("😀") << 3 << hexBytes("D8 3D DE 00");
    }
    void terminatedFontTextBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, encoding);
        QFETCH(QByteArray, bytes);
        QCOMPARE(kestrune::terminatedFontTextBytes(text, encoding), bytes);
    }

    void reorderFollowsWidgetList_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("after");
        // Lines named by the table's rows take the table's order, filling only the places such
        // lines held. A row naming no line, as label_1, adds nothing and does not match label_10.
        QTest::newRow("rows in the new order")
            << QStringList{"Page:x;", "label_2:a;", "label_10:b;", "number_1:c;"}
            << QStringList{"Page", "number_1", "label_2", "label_1", "label_10"}
            << QStringList{"Page:x;", "number_1:c;", "label_2:a;", "label_10:b;"};
        // The list shows no row for a line of no kind: such a line stays where it was.
        QTest::newRow("lines of no kind keep their places")
            << QStringList{"Page:x;", "label_2:a;", "memo: by hand", "number_1:c;", "labl_4:damaged;", "label_5:e;"}
            << QStringList{"Page", "label_5", "number_1", "label_2"}
            << QStringList{"Page:x;", "label_5:e;", "memo: by hand", "number_1:c;", "labl_4:damaged;", "label_2:a;"};
        QTest::newRow("a line no row names keeps its place")
            << QStringList{"Page:x;", "label_2:a;", "icon_3:d;", "number_1:c;"}
            << QStringList{"Page", "number_1", "label_2"}
            << QStringList{"Page:x;", "number_1:c;", "icon_3:d;", "label_2:a;"};
        // Two rows with one name take the two lines in their file order.
        QTest::newRow("a name twice takes both lines")
            << QStringList{"Page:x;", "label_2:a;", "number_1:c;", "label_2:b;"}
            << QStringList{"Page", "number_1", "label_2", "label_2"}
            << QStringList{"Page:x;", "number_1:c;", "label_2:a;", "label_2:b;"};
    }
    void reorderFollowsWidgetList()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, rows);
        ProjectSession session;
        session.pageLines = lines;
        QStandardItemModel table;
        for (const QString &name : rows)
            table.appendRow({new QStandardItem(name), new QStandardItem("n")});
        // Rewrites session.pageLines in place, and the test expects the page marked modified.
        updatePageLinesFromWidgetTable(session, table);
        QTEST(session.pageLines, "after");
        QCOMPARE(session.pageModified, 1);
    }
};

QTEST_GUILESS_MAIN(TestBuildStorage)
#include "tst_buildstorage.moc"
