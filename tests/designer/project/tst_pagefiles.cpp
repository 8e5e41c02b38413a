// Page files, snapshots and the page list: plain bytes (byte-order mark, CR LF), packed
// form under another stamp, the record joining of plain files, and bad files that must
// change nothing on disk.
#include "designer/common/designerstate.h"
#include "designer/project/packedtextfile.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "tests/designer/project/pagebytes.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"

#include <QTextCodec>
#include <QtTest>

using namespace kestrune;
using pelmora::test::readAll;
using pelmora::test::snapshotFolder;
using pelmora::test::writeFixture;

namespace {

// The page's lines: the header line first, then one record per control, each record ending in ';'.
const QStringList kPage = {"Page:,0x0000,,0x0000,,0x0000,,0x0000,bg.png;RGBColor(0,0,0);Main;Disable;0;0;Disable;",
                           "label_1:0x0001,10,20;", "number_2:0x0002,30,40;"};

// A project of three pages in a temporary folder, page 1 open.
struct Project {
    QTemporaryDir dir;
    ProjectSession session;
    StringListLog log;

    Project()
    {
        resetDesignerState();
        projectDir = dir.path() + "/";
        projectFilePath = dir.path() + "/Demo.uiprj";
        // Page files live in the Plugin subfolder, which cfg() also uses.
        QDir(dir.path()).mkpath("Plugin");
        session.setLog(&log);
        session.pageInfoList = QStringList{"Page0000:a.png;A;RGBColor(0,0,0);", "Page0001:b.png;B;RGBColor(0,0,0);",
                                "Page0002:c.png;C;RGBColor(0,0,0);"};
        session.fillPageTable();
        // Page 1 is open, so saveCurrentPage writes Page0001.cfg.
        session.currentPageIndex = 1;
        session.pageLines = kPage;
    }
    // id4 is the page number already written as four digits, e.g. "0001".
    QString cfg(const QString &id4) const { return dir.path() + "/Plugin/Page" + id4 + ".cfg"; }
};

}  // namespace

class TestPageFiles : public QObject
{
    Q_OBJECT
private slots:
    void savePlainPage()
    {
        Project p;
        p.session.pageModified = 1;
        // With the session's own stamp left as set up, the save writes plain bytes as
        // plainPageBytes builds them. Success clears pageModified, and the file reads back as the
        // same lines.
        QVERIFY(saveCurrentPage(p.session));
        QCOMPARE(readAll(p.cfg("0001")), plainPageBytes(kPage));
        QCOMPARE(p.session.pageModified, 0);
        QCOMPARE(readPageCfgLines(p.session, p.cfg("0001")), kPage);
    }

    void savePackedPageUnderOtherStamp()
    {
        Project p;
        // Under any other stamp the saved file is packed and starts with "KP". The path is logged,
        // and the reader still returns the original lines.
        p.session.projectStamp = 0x12345678;
        QVERIFY(saveCurrentPage(p.session));
        const QByteArray bytes = readAll(p.cfg("0001"));
        QCOMPARE(bytes.left(2), QByteArray("KP"));
        QVERIFY(p.log.lines.contains(p.cfg("0001")));
        QCOMPARE(readPageCfgLines(p.session, p.cfg("0001")), kPage);
    }

    void saveWithoutOpenPageDoesNothing_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("emptyLines");
        // Nothing is written when no page is open (index -1) or the open page has no lines. The
        // save returns false, pageModified stays 1 and the folder is unchanged.
        QTest::newRow("no page open") << -1 << false;
        QTest::newRow("no lines") << 1 << true;
    }
    void saveWithoutOpenPageDoesNothing()
    {
        QFETCH(int, current);
        QFETCH(bool, emptyLines);
        Project p;
        p.session.currentPageIndex = current;
        if (emptyLines)
            p.session.pageLines.clear();
        p.session.pageModified = 1;
        const auto before = snapshotFolder(p.dir.path());
        QVERIFY(!saveCurrentPage(p.session));
        QCOMPARE(p.session.pageModified, 1);
        QCOMPARE(snapshotFolder(p.dir.path()), before);
    }

    void failedPageWriteKeepsOldFile()
    {
        Project p;
        // The page file's path is a folder, so opening it for writing fails.
        writeFixture(p.dir.path(), "Plugin/Page0001.cfg/inner", "x");  // the page file's path is a folder
        const auto before = snapshotFolder(p.dir.path());
        pelmora::test::ScriptedDialogs dialogs;
        p.session.pageModified = 1;
        QVERIFY(!saveCurrentPage(p.session));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        QVERIFY(dialogs.last().text.contains("Fail to open this file"));
        // After the failed save pageModified is still 1 and the disk is as before, so the old page
        // file stays in place.
        QCOMPARE(p.session.pageModified, 1);
        QCOMPARE(snapshotFolder(p.dir.path()), before);
    }

    void plainRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("records");
        // A line that does not start a record continues the previous one, so "label_1:a," and
        // "b,c;" join into one record. The byte-order mark and CR LF are not part of any record.
        QTest::newRow("split record joined")
            << QByteArray("\xEF\xBB\xBFPage:x;\r\nlabel_1:a,\r\nb,c;\r\nicon_2:z;\r\n")
            << QStringList{"Page:x;", "label_1:a,b,c;", "icon_2:z;"};
        QTest::newRow("LF line ends") << QByteArray("Page:x;\nlabel_1:a;\n") << QStringList{"Page:x;", "label_1:a;"};
        // A first line that is not a record leaves an empty first record, and the lines after it
        // read as usual.
        QTest::newRow("first line not a record") << QByteArray("junk\nPage:x;\nlabel_1:a;\n")
                                                 << QStringList{"", "Page:x;", "label_1:a;"};
        // The junk first line is dropped, and the continuation line "more" becomes the text of
        // that first record.
        QTest::newRow("dropped first, continuation") << QByteArray("junk\nmore\nPage:x;\n")
                                                     << QStringList{"more", "Page:x;"};
        // A lone non-record line gives no records at all, unlike "first line not a record", where
        // the empty first record is kept.
        QTest::newRow("single non-record line") << QByteArray("junk\n") << QStringList{};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("only BOM") << QByteArray("\xEF\xBB\xBF") << QStringList{};
        // The last line counts even without a line end. "Mergerboundaryline;" is a record start,
        // as recordStart shows.
        QTest::newRow("no final line end") << QByteArray("Page:x;\r\nMergerboundaryline;") << QStringList{"Page:x;", "Mergerboundaryline;"};
        QTest::newRow("UTF-8 text") << QString::fromUtf8("\xEF\xBB\xBFPage:;;主页;\r\n").toUtf8()
                                    << QStringList{QString::fromUtf8("Page:;;主页;")};
        // A file cut inside a record keeps the partial record. A file cut inside a UTF-8 character
        // turns the lost bytes into one replacement character.
        QTest::newRow("truncated inside a record") << QByteArray("\xEF\xBB\xBFPage:x;\r\nlabel_1:0x00")
                                                   << QStringList{"Page:x;", "label_1:0x00"};
        QTest::newRow("truncated inside a character")
            << QByteArray("\xEF\xBB\xBFPage:x;\r\nlabel_1:\xE4\xB8") << QStringList{"Page:x;", QStringLiteral("label_1:") + QChar(QChar::ReplacementCharacter)};
    }
    void plainRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, records);
        Project p;
        const QString path = writeFixture(p.dir.path(), "Plugin/Page0000.cfg", bytes);
        const auto before = snapshotFolder(p.dir.path());
        pelmora::test::ScriptedDialogs dialogs;
        // Reading any plain file, even a broken one, shows no dialog and leaves the folder
        // unchanged.
        QCOMPARE(readPageCfgLines(p.session, path), records);
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(snapshotFolder(p.dir.path()), before);
    }

    void gbkFileIsRead()
    {
        Project p;
        const QString text = QString::fromUtf8("Page:,0x0000,,0x0000,,0x0000,,0x0000,;;中文页面;Disable;0;0;Disable;");
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        QVERIFY(gbk);
        // The line is stored through the GBK codec without a byte-order mark, and the reader still
        // returns the original Chinese text.
        const QString path = writeFixture(p.dir.path(), "Plugin/Page0000.cfg", gbk->fromUnicode(text) + "\r\n");
        QCOMPARE(readPageCfgLines(p.session, path), QStringList{text});
    }

    void badPackedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("stamp");
        const QByteArray packed = pelmora::packText("Page:x;\nlabel_1:a;\n", 0x0BADF00D);
        QByteArray corrupt = packed;
        // Flipping bit 0x40 of byte 20 changes a data byte past the 16-byte header, so the file
        // keeps its form but no longer matches its CRC.
        corrupt[20] = char(corrupt[20] ^ 0x40);
        QTest::newRow("other stamp") << packed << quint32(0x12345678);
        // Dropping the last four bytes cuts into the packed data.
        QTest::newRow("truncated") << packed.left(packed.size() - 4) << quint32(0x0BADF00D);
        QTest::newRow("corrupted") << corrupt << quint32(0x0BADF00D);
    }
    void badPackedFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, stamp);
        Project p;
        p.session.projectStamp = stamp;
        const QString path = writeFixture(p.dir.path(), "Plugin/Page0000.cfg", bytes);
        const auto before = snapshotFolder(p.dir.path());
        pelmora::test::ScriptedDialogs dialogs;
        bool ok = true;
        // Each bad packed file gives no lines, sets ok to false and shows one "Warning" dialog.
        // The folder stays unchanged, so the refused file is neither rewritten nor removed.
        QCOMPARE(readPageCfgLines(p.session, path, &ok), QStringList());
        QVERIFY(!ok);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
        QVERIFY(dialogs.last().text.contains("This is illegal uiprj"));
        QCOMPARE(snapshotFolder(p.dir.path()), before);
    }

    void missingPlainFileIsLogged()
    {
        Project p;
        const QString path = p.cfg("0009");
        bool ok = true;
        // A missing plain file sets ok to false and is logged with its path as the last log line.
        QCOMPARE(readPageCfgLines(p.session, path, &ok), QStringList());
        QVERIFY(!ok);
        QCOMPARE(p.log.lines.last(), "Can't open this file: " + path);
    }

    void pageList_data()
    {
        QTest::addColumn<quint32>("stamp");
        QTest::newRow("plain") << pelmora::defaultProjectKey;
        QTest::newRow("packed") << quint32(0x600D5EED);
    }
    void pageList()
    {
        QFETCH(quint32, stamp);
        Project p;
        p.session.projectStamp = stamp;
        // The default key writes the page list as plain bytes, while any other stamp packs it. In
        // both cases readPageCfgLines returns pageInfoList unchanged.
        QVERIFY(writePageList(p.session));
        if (stamp == pelmora::defaultProjectKey)
            QCOMPARE(readAll(projectFilePath), plainPageBytes(p.session.pageInfoList));
        else
            QCOMPARE(checkPackedTextFile(stamp, projectFilePath), 1);
        QCOMPARE(readPageCfgLines(p.session, projectFilePath), p.session.pageInfoList);
    }

    void pageListNotWritten()
    {
        Project p;
        p.session.currentPageIndex = -1;
        // With no page open the page list is not written, and no project file appears.
        QVERIFY(!writePageList(p.session));
        QVERIFY(!QFile::exists(projectFilePath));
        p.session.currentPageIndex = 0;
        projectFilePath.clear();
        // With an empty projectFilePath the write fails and logs "Open fail:" followed by the
        // empty path. The folder snapshot stays empty.
        QVERIFY(!writePageList(p.session));
        QCOMPARE(p.log.lines.last(), QStringLiteral("Open fail:"));
        QCOMPARE(snapshotFolder(p.dir.path()).size(), 0);
    }

    void pageNames()
    {
        Project p;
        // The names come as "Page" plus four digits, in the order of the three pageInfoList
        // entries.
        QCOMPARE(pageNameList(p.session), (QStringList{"Page0000", "Page0001", "Page0002"}));
    }

    void lastSnapshot()
    {
        Project p;
        // lastCfbSnapshot returns 0 while no snapshot exists for the page.
        QCOMPARE(lastCfbSnapshot(3), 0);
        for (int n : {1, 2, 7})
            writeFixture(p.dir.path(), QStringLiteral("Plugin/Page0003.cfb%1").arg(n), "x");
        writeFixture(p.dir.path(), "Plugin/Page0004.cfb9", "x");
        // Only Page0003 snapshots count, so Page0004.cfb9 is ignored. Among 1, 2 and 7 the result
        // is 7.
        QCOMPARE(lastCfbSnapshot(3), 7);
        writeFixture(p.dir.path(), "Plugin/Page0003.cfb50", "x");
        writeFixture(p.dir.path(), "Plugin/Page0003.cfb51", "x");
        // The numbers are compared as numbers, so 50 beats 7. With .cfb50 and .cfb51 both present
        // the result is 50, not 51.
        QCOMPARE(lastCfbSnapshot(3), 50);
    }

    void recordStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("start");
        QTest::newRow("Page") << "Page" << true;
        QTest::newRow("Mergerboundaryline") << "Mergerboundaryline;" << true;
        QTest::newRow("kind prefix") << "slidemenuPro_0:x" << true;
        QTest::newRow("prefix without number") << "labelX" << true;
        // A record start needs "Page" or a lower-case kind prefix at the very first character.
        // Nothing after the prefix is checked, as "labelX" shows.
        QTest::newRow("other case") << "Label_1:x" << false;
        QTest::newRow("leading blank") << " label_1:x" << false;
        // A continuation line, like the "b,c;" part of a split record, is not a start.
        QTest::newRow("continuation") << "0x0001,2;" << false;
    }
    void recordStart()
    {
        QFETCH(QString, text);
        QFETCH(bool, start);
        QCOMPARE(isRecordStart(text), start);
    }
};

QTEST_GUILESS_MAIN(TestPageFiles)
#include "tst_pagefiles.moc"
