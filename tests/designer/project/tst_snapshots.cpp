// The recovery file, the last page file and the design snapshot ring.
#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/recoveryfile.h"
#include "designer/project/snapshots.h"
#include "shared/packedtext.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;

namespace {

// pageA and pageB differ only in the numbers of their second record, so a page holding pageB
// counts as edited against a file written from pageA.
const QStringList pageA = {"Page:Page0000,0x0000,,0x0000,,0x0000,,0x0000,bg.png;RGBColor(0,0,0);Main;",
                           "label_1:0x1000,20,10,10,100,32;"};
const QStringList pageB = {"Page:Page0000,0x0000,,0x0000,,0x0000,,0x0000,bg.png;RGBColor(0,0,0);Main;",
                           "label_1:0x1000,20,40,40,100,32;"};

// Gives an empty array when the file cannot be opened, so a missing file and an empty file read
// alike and the comparison fails instead of the test stopping.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns from this helper only: a failed open is recorded as a failure, but the calling
// test goes on running.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// Each test gets a fresh temporary project folder with a Plugin subfolder, set as the global
// projectDir.
class TestSnapshots : public QObject
{
    Q_OBJECT

    QTemporaryDir *dir = nullptr;
    // Path of the recovery file, backup.txt in the project folder. init does not create it, so
    // each test starts without one.
    QString recovery;

    // The row is padded to four digits with zeros, so row 3 becomes "0003" before cfbSnapshotPath
    // joins it with the number n.
    QString snapshot(int row, int n) const { return cfbSnapshotPath(projectDir, QStringLiteral("%1").arg(row, 4, 10, QLatin1Char('0')), n); }

private slots:
    // resetDesignerState runs first so that globals set by the previous test do not carry over.
    // projectDir ends in "/" because the tests append names straight onto it.
    void init()
    {
        resetDesignerState();
        dir = new QTemporaryDir;
        QVERIFY(QDir(dir->path()).mkdir("Plugin"));
        projectDir = dir->path() + "/";
        recovery = projectDir + "backup.txt";
    }
    // Deleting the QTemporaryDir removes the folder and everything the test wrote into it.
    void cleanup() { delete dir; }

    // Each page number has one line. A second path for page 3 replaces the first in its place,
    // while page 4 adds a line after it.
    void recordRecoveryPathKeepsOneLinePerPage()
    {
        const QString folder = projectDir + "Plugin/";
        QVERIFY(recordRecoveryPath(recovery, folder + "Page0003.cfb7"));
        QCOMPARE(readRecoveryLines(recovery), QStringList{folder + "Page0003.cfb7"});
        QVERIFY(recordRecoveryPath(recovery, folder + "Page0003.cfb8"));
        QVERIFY(recordRecoveryPath(recovery, folder + "Page0004.cfb1"));
        QCOMPARE(readRecoveryLines(recovery), (QStringList{folder + "Page0003.cfb8", folder + "Page0004.cfb1"}));
        // The page file of page 3 takes the same line.
        QVERIFY(recordRecoveryPath(recovery, folder + "Page0003.cfg"));
        QCOMPARE(readRecoveryLines(recovery), (QStringList{folder + "Page0003.cfg", folder + "Page0004.cfb1"}));
        // The raw bytes show that every line, the last one included, ends in "\n", and that
        // nothing else is in the file.
        QCOMPARE(bytesOf(recovery), (folder + "Page0003.cfg\n" + folder + "Page0004.cfb1\n").toUtf8());
    }

    // A line written with backslashes is its page's line, as recoveredPageFile reads it: a
    // new line of that page takes its place.
    void recordRecoveryPathReplacesABackslashLine()
    {
        // The backslash lines are written directly. recoveredPageFile maps page 3's line to the
        // same file name under this project's Plugin folder.
        writeBytes(recovery, "C:\\p\\Plugin\\Page0003.cfb7\nC:\\p\\Plugin\\Page0004.cfb1\n");
        QCOMPARE(recoveredPageFile(projectDir, backupLineOfPage(recovery, 3)), projectDir + "Plugin/Page0003.cfb7");
        // The forward-slash line takes the place of page 3's backslash line in the same position.
        // Page 4's backslash line is kept exactly as it was.
        QVERIFY(recordRecoveryPath(recovery, projectDir + "Plugin/Page0003.cfb8"));
        QCOMPARE(readRecoveryLines(recovery),
                 (QStringList{projectDir + "Plugin/Page0003.cfb8", "C:\\p\\Plugin\\Page0004.cfb1"}));
    }

    void recoveryLinesAreSimplified()
    {
        // The two blanks in "a  b" are stored as one, so the stored line is not the path that was
        // passed in.
        QVERIFY(recordRecoveryPath(recovery, projectDir + "a  b/Page0001.cfb2"));
        QCOMPARE(backupLineOfPage(recovery, 1), projectDir + "a b/Page0001.cfb2");
    }

    // Rows: a line matches by its file name, Page plus four digits, and never by digits elsewhere
    // in the path. When several lines match, the last one wins. When none matches, the result is a
    // null string.
    void backupLineOfPageMatchesTheFileName_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own line") << QStringList{"/p/Plugin/Page0003.cfb2"} << 3 << "/p/Plugin/Page0003.cfb2";
        QTest::newRow("folder named 0003 is another page's")
            << QStringList{"/0003/Plugin/Page0001.cfb4", "/0003/Plugin/Page0003.cfb1"} << 1
            << "/0003/Plugin/Page0001.cfb4";
        QTest::newRow("folder digits alone do not match")
            << QStringList{"/0003/Plugin/Page0001.cfb4"} << 3 << QString();
        QTest::newRow("last of several wins")
            << QStringList{"/p/Plugin/Page0002.cfb1", "/q/Plugin/Page0002.cfb9"} << 2 << "/q/Plugin/Page0002.cfb9";
        QTest::newRow("no line") << QStringList{"/p/Plugin/Page0002.cfb1"} << 7 << QString();
        QTest::newRow("written with backslashes")
            << QStringList{"C:\\p\\Plugin\\Page0001.cfb4"} << 1 << "C:\\p\\Plugin\\Page0001.cfb4";
        // Backslashes also split the path, so the folder named Page0003.x is only a folder and
        // gives page 3 no line.
        QTest::newRow("backslash folder named like a page")
            << QStringList{"C:\\Page0003.x\\Plugin\\Page0001.cfb4"} << 3 << QString();
    }
    void backupLineOfPageMatchesTheFileName()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, page);
        QFETCH(QString, expected);
        // The lines are joined with "\n" and end with one, the same layout that recordRecoveryPath
        // writes.
        writeBytes(recovery, (lines.join('\n') + '\n').toUtf8());
        QCOMPARE(backupLineOfPage(recovery, page), expected);
    }

    // Rows: only the last component of the line counts, and it is returned under projectDir +
    // "Plugin/". It must be Page plus four digits with .cfg or .cfb and a number. "cfb1234" and
    // "Page003" are rejected.
    void recoveredPageFileTakesOnlyTheName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");  // under the project folder; "" for none
        QTest::addColumn<bool>("linked");       // the file named is a link to a file outside
        QTest::newRow("own snapshot") << "/p/Plugin/Page0003.cfb12" << "Plugin/Page0003.cfb12" << false;
        QTest::newRow("own page file") << "/p/Plugin/Page0003.cfg" << "Plugin/Page0003.cfg" << false;
        QTest::newRow("another folder: same name here") << "/elsewhere/Page0003.cfb2" << "Plugin/Page0003.cfb2" << false;
        QTest::newRow("written with backslashes") << "C:\\p\\Plugin\\Page0001.cfb4" << "Plugin/Page0001.cfb4" << false;
        QTest::newRow("bare name") << "Page0000.cfb1" << "Plugin/Page0000.cfb1" << false;
        // The "/../../secret" after the name makes "secret" the last component, which is no page
        // file name, so nothing is returned.
        QTest::newRow("leading up from the name") << "/p/Plugin/Page0003.cfb1/../../secret" << QString() << false;
        QTest::newRow("other file name") << "/p/Plugin/Page0003.txt" << QString() << false;
        QTest::newRow("snapshot number too long") << "/p/Plugin/Page0003.cfb1234" << QString() << false;
        QTest::newRow("three digit page") << "/p/Plugin/Page003.cfb1" << QString() << false;
        QTest::newRow("empty") << QString() << QString() << false;
        // In the linked rows the name is made a symbolic link inside Plugin. The result is empty
        // and a refusal is reported.
        QTest::newRow("snapshot that is a link") << "/p/Plugin/Page0002.cfb5" << QString() << true;
        QTest::newRow("page file that is a link") << "/p/Plugin/Page0002.cfg" << QString() << true;
    }
    void recoveredPageFileTakesOnlyTheName()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QFETCH(bool, linked);
        // The name is cut at the last "/" only. The linked rows use forward slashes, so the link
        // gets the bare file name.
        const QString name = line.mid(line.lastIndexOf('/') + 1);
        if (linked) {
            writeBytes(dir->path() + "/outside.txt", "Page:x;\n");
            // The link inside Plugin points to a file outside that folder.
            QVERIFY(QFile::link(dir->path() + "/outside.txt", projectDir + "Plugin/" + name));
        }
        // refusal starts as "before" so the check proves recoveredPageFile overwrites it, with a
        // null string when nothing is refused.
        QString refusal = "before";
        QCOMPARE(recoveredPageFile(projectDir, line, &refusal), expected.isEmpty() ? QString() : projectDir + expected);
        // Without the refusal pointer the call must return the same path.
        QCOMPARE(recoveredPageFile(projectDir, line), expected.isEmpty() ? QString() : projectDir + expected);
        // A link is refused by name; a name that is no page file name is no refusal.
        QCOMPARE(refusal, linked ? "\"" + name + "\" is reached through a symbolic link in Plugin/" : QString());
    }

    // A recovery file that does not exist gives a null string instead of an error.
    void missingRecoveryFileHasNoLine() { QCOMPARE(backupLineOfPage(projectDir + "none.txt", 0), QString()); }

    // The recovery file's folder does not exist, so the open fails. recordRecoveryPath returns
    // false and exactly one message naming the failure is recorded.
    void unwritableRecoveryFileIsReported()
    {
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(!recordRecoveryPath(projectDir + "missing/backup.txt", projectDir + "Plugin/Page0000.cfb1"));
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(dialogs.last().text.contains("Fail to open this file"));
    }

    // Blanks around the number are ignored. A row past the count (12 of 5), a negative number,
    // text that is not a number and empty content all give row 0.
    void lastPage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("expected");
        QTest::newRow("stored row") << QByteArray("12") << 20 << 12;
        QTest::newRow("blanks around") << QByteArray(" 7\n") << 20 << 7;
        QTest::newRow("beyond the list") << QByteArray("12") << 5 << 0;
        QTest::newRow("negative") << QByteArray("-1") << 5 << 0;
        QTest::newRow("not a number") << QByteArray("x") << 5 << 0;
        QTest::newRow("empty") << QByteArray() << 5 << 0;
    }
    void lastPage()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, rows);
        QFETCH(int, expected);
        writeBytes(projectDir + "Plugin/LastPage.txt", content);
        QCOMPARE(loadLastPage(projectDir, rows), expected);
    }

    // saveLastPage writes the bare decimal, "12", with no newline, and it loads back as 12.
    void lastPageRoundTrip()
    {
        QCOMPARE(loadLastPage(projectDir, 20), 0);  // no file
        saveLastPage(projectDir, 12);
        QCOMPARE(bytesOf(projectDir + "Plugin/LastPage.txt"), QByteArray("12"));
        QCOMPARE(loadLastPage(projectDir, 20), 12);
    }

    // From a counter of 50 the next number is 1, not 51. The log says NO.1, the counter becomes 1
    // and file 1 is written.
    void snapshotRingWrapsToOne()
    {
        ProjectSession session;
        StringListLog log;
        session.setLog(&log);
        session.pageLines = pageA;
        session.snapshotCounters[3] = 50;
        QCOMPARE(saveCfbSnapshot(session, 3), snapshot(3, 1));
        QCOMPARE(log.lines.last(), QString("Page0003cfb NO.1"));
        QCOMPARE(int(session.snapshotCounters[3]), 1);
        QVERIFY(QFile::exists(snapshot(3, 1)));
    }

    // Snapshot 4 already holds pageA and the page still holds pageA. Nothing new is written: the
    // path of 4 comes back, the counter stays at 4 and no file 5 appears, although the log names
    // NO.5. Page 3's recovery line names snapshot 4.
    void unchangedPageWritesNoSnapshot()
    {
        ProjectSession session;
        StringListLog log;
        session.setLog(&log);
        session.backupFilePath = recovery;
        session.pageLines = pageA;
        QVERIFY(writePageCfg(session, snapshot(3, 4), pageA));
        session.snapshotCounters[3] = 4;
        QCOMPARE(saveCfbSnapshot(session, 3), snapshot(3, 4));
        QCOMPARE(log.lines.last(), QString("Page0003cfb NO.5"));
        QCOMPARE(int(session.snapshotCounters[3]), 4);
        QVERIFY(!QFile::exists(snapshot(3, 5)));
        QCOMPARE(backupLineOfPage(recovery, 3), snapshot(3, 4));
    }

    // The page file already holds the same lines, yet with a fresh counter snapshot 1 is written
    // and recorded in the recovery file.
    void firstSnapshotIsAlwaysWritten()
    {
        ProjectSession session;
        session.backupFilePath = recovery;
        session.pageLines = pageA;
        QVERIFY(writePageCfg(session, projectDir + "Plugin/Page0000.cfg", pageA));
        QCOMPARE(saveCfbSnapshot(session, 0), snapshot(0, 1));
        QVERIFY(QFile::exists(snapshot(0, 1)));
        QCOMPARE(backupLineOfPage(recovery, 0), snapshot(0, 1));
    }

    // The rows just outside each end of the counters both give a null string.
    void snapshotOutsideTheCountersIsRefused()
    {
        ProjectSession session;
        QCOMPARE(saveCfbSnapshot(session, -1), QString());
        QCOMPARE(saveCfbSnapshot(session, maxPageRows), QString());
    }

    // Counter 0 stands for the page file itself. Forward goes from the newest on disk to 0, and
    // from 0 to 1. Back goes from 0 to the highest file on disk, and from n to n − 1 even when n −
    // 1 is missing.
    void undoRedoWalkByNumber_data()
    {
        QTest::addColumn<QList<int>>("onDisk");
        QTest::addColumn<int>("counter");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("expected");
        QTest::newRow("redo from the newest to the page file") << QList<int>{1, 2, 3, 4, 5, 6, 7} << 7 << true << 0;
        QTest::newRow("redo from the page file to 1") << QList<int>{1, 2, 3} << 0 << true << 1;
        QTest::newRow("undo from the page file to the newest") << QList<int>{1, 2, 3, 4, 5, 6, 7} << 0 << false << 7;
        QTest::newRow("undo steps down") << QList<int>{1, 2, 3} << 3 << false << 2;
        QTest::newRow("no snapshot: undo stays at 0") << QList<int>{} << 0 << false << 0;
        QTest::newRow("no snapshot: redo stays at 0") << QList<int>{} << 0 << true << 0;
        QTest::newRow("gap: undo goes to the highest") << QList<int>{3} << 0 << false << 3;
        QTest::newRow("gap: undo again names a missing one") << QList<int>{3} << 3 << false << 2;
    }
    void undoRedoWalkByNumber()
    {
        QFETCH(QList<int>, onDisk);
        QFETCH(int, counter);
        QFETCH(bool, forward);
        QFETCH(int, expected);
        ProjectSession session;
        // Each number in onDisk gets a snapshot file of row 2 holding pageA.
        for (int n : onDisk)
            QVERIFY(writePageCfg(session, snapshot(2, n), pageA));
        // The counter is set directly instead of by saving snapshots.
        session.snapshotCounters[2] = quint8(counter);
        const int result = forward ? stepSnapshotForward(session, 2) : stepSnapshotBack(session, 2);
        QCOMPARE(result, expected);
        QCOMPARE(int(session.snapshotCounters[2]), expected);
        // currentStateFile maps counter 0 to Page0002.cfg and any other number to that snapshot.
        QCOMPARE(currentStateFile(session, 2),
                 expected == 0 ? projectDir + "Plugin/Page0002.cfg" : snapshot(2, expected));
    }

    // Rows: the file's lines are compared after the byte-order mark and the CRLF endings are
    // dropped and the blanks are collapsed. The records are not collapsed, so "a:1; " differs from
    // "a:1;". A NUL ends its line.
    void sameAsFileComparesSimplifiedLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal with byte-order mark") << QByteArray("\xEF\xBB\xBF" "a:1;\r\nb:2;\r\n")
                                                    << QStringList{"a:1;", "b:2;"} << true;
        QTest::newRow("blanks in the file") << QByteArray("  a:1;  \r\nb:  2;\r\n") << QStringList{"a:1;", "b: 2;"}
                                            << true;
        QTest::newRow("blanks in the list") << QByteArray("a:1;\r\n") << QStringList{"a:1; "} << false;
        QTest::newRow("another line count") << QByteArray("a:1;\r\n") << QStringList{"a:1;", "b:2;"} << false;
        QTest::newRow("empty and empty") << QByteArray() << QStringList{} << true;
        // The length 11 keeps the bytes after the NUL in the array; built from the literal alone,
        // the array would stop at it.
        QTest::newRow("cut at NUL") << QByteArray("a:1;\0junk\r\n", 11) << QStringList{"a:1;"} << true;
    }
    void sameAsFileComparesSimplifiedLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, records);
        QFETCH(bool, same);
        ProjectSession session;
        const QString path = projectDir + "Plugin/Page0000.cfb1";
        writeBytes(path, file);
        QCOMPARE(sameAsFile(session, path, records), same);
    }

    void sameAsFileReadsPackedSnapshots()
    {
        ProjectSession session;
        // The stamp is set before writing, so the file is written under it and compares equal only
        // under the same stamp.
        session.projectStamp = 0x1234ABCDu;
        const QString path = snapshot(0, 1);
        QVERIFY(writePageCfg(session, path, pageA));
        QVERIFY(sameAsFile(session, path, pageA));
        QVERIFY(!sameAsFile(session, path, pageB));
        // Under another key the file is a stranger: different, and no message.
        pelmora::test::ScriptedDialogs dialogs;
        session.projectStamp = 0x0BADF00Du;
        QVERIFY(!sameAsFile(session, path, pageA));
        // A file written under another stamp compares as different without any message, unlike a
        // missing file.
        QCOMPARE(dialogs.count(), 0);
    }

    // A missing file compares as different and raises exactly one message naming the failed open.
    void sameAsFileOfAMissingFileSaysSo()
    {
        pelmora::test::ScriptedDialogs dialogs;
        ProjectSession session;
        QVERIFY(!sameAsFile(session, projectDir + "Plugin/none.cfb1", {}));
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(dialogs.last().text.contains("Fail to open this file"));
    }

    // In a keyed project, ticks without an edit must not fill the ring.
    void autoSaveOfAnUneditedKeyedPageWritesOnce_data()
    {
        QTest::addColumn<quint32>("stamp");
        QTest::newRow("plain") << pelmora::defaultProjectKey;
        QTest::newRow("keyed") << 0x1234ABCDu;
    }
    // For both stamps: no save is due while the page matches Page0000.cfg. After an edit one is
    // due. Once that edit is saved, five further checks find nothing due, and the counter and
    // lastCfbSnapshot(0) both stay at 1.
    void autoSaveOfAnUneditedKeyedPageWritesOnce()
    {
        QFETCH(quint32, stamp);
        ProjectSession session;
        session.projectStamp = stamp;
        session.currentPageIndex = 0;
        session.pageLines = pageA;
        QVERIFY(writePageCfg(session, projectDir + "Plugin/Page0000.cfg", pageA));
        QVERIFY(!autoSaveDue(session));
        session.pageLines = pageB;  // an edit
        QVERIFY(autoSaveDue(session));
        saveCfbSnapshot(session, 0);
        for (int tick = 0; tick < 5; ++tick) {
            QVERIFY(!autoSaveDue(session));
        }
        QCOMPARE(int(session.snapshotCounters[0]), 1);
        QCOMPARE(lastCfbSnapshot(0), 1);
    }

    void autoSaveWithoutAPageDoesNothing()
    {
        // currentPageIndex is left unset, so no save is due even though the page holds lines.
        ProjectSession session;
        session.pageLines = pageA;
        QVERIFY(!autoSaveDue(session));
    }

    // Snapshots 1 and 12 are removed, and the page file is the only file left in Plugin.
    void deleteCfbFilesLeavesPageFiles()
    {
        ProjectSession session;
        QVERIFY(writePageCfg(session, projectDir + "Plugin/Page0000.cfg", pageA));
        QVERIFY(writePageCfg(session, snapshot(0, 1), pageA));
        QVERIFY(writePageCfg(session, snapshot(0, 12), pageA));
        deleteCfbFiles(projectDir);
        QCOMPARE(QDir(projectDir + "Plugin").entryList(QDir::Files), QStringList{"Page0000.cfg"});
    }

    // Snapshots at any depth below Plugin go, whatever the case of their suffix; page files
    // and hidden files stay.
    void deleteCfbFilesSweepsBelowPlugin()
    {
        // The files cover a nested folder, an upper-case suffix, a .cfg file and a name starting
        // with a dot. The first three snapshots go; the .cfg file and the dotted name stay.
        QVERIFY(QDir(projectDir).mkpath("Plugin/old/deeper"));
        for (const char *f : {"Plugin/old/Page0001.cfb3", "Plugin/old/deeper/Page0002.cfb50",
                              "Plugin/old/Page0003.CFB7", "Plugin/old/Page0001.cfg", "Plugin/old/.Page0004.cfb1"})
            writeBytes(projectDir + f, "x");
        deleteCfbFiles(projectDir);
        QVERIFY(!QFileInfo::exists(projectDir + "Plugin/old/Page0001.cfb3"));
        QVERIFY(!QFileInfo::exists(projectDir + "Plugin/old/deeper/Page0002.cfb50"));
        QVERIFY(!QFileInfo::exists(projectDir + "Plugin/old/Page0003.CFB7"));
        QVERIFY(QFileInfo::exists(projectDir + "Plugin/old/Page0001.cfg"));
        QVERIFY(QFileInfo::exists(projectDir + "Plugin/old/.Page0004.cfb1"));
    }

    // A link named like a snapshot stays, and so does the file it points to, wherever it is.
    void deleteCfbFilesLeavesLinks()
    {
        // A separate temporary folder, so the link targets lie outside the project folder.
        QTemporaryDir outside;
        const QString target = outside.path() + "/keep.cfb1";
        writeBytes(target, "kept");
        writeBytes(projectDir + "Plugin/Page0000.cfb2", "snapshot");
        QVERIFY(QFile::link(target, projectDir + "Plugin/Page0000.cfb1"));
        // A link whose target does not exist, and it must still be there afterwards.
        QVERIFY(QFile::link(projectDir + "Plugin/missing", projectDir + "Plugin/Page0001.cfb3"));
        QVERIFY(QFile::link(outside.path(), projectDir + "Plugin/linked"));  // a folder link is not entered
        deleteCfbFiles(projectDir);
        QVERIFY(!QFileInfo::exists(projectDir + "Plugin/Page0000.cfb2"));
        QVERIFY(QFileInfo(projectDir + "Plugin/Page0000.cfb1").isSymLink());
        QVERIFY(QFileInfo(projectDir + "Plugin/Page0001.cfb3").isSymLink());
        // keep.cfb1 also sits inside the linked folder, so its unchanged content shows that
        // neither the file link nor the folder link was followed.
        QCOMPARE(bytesOf(target), QByteArray("kept"));
    }
};

// QTEST_MAIN runs every private slot in turn, with init before each one and cleanup after it.
QTEST_MAIN(TestSnapshots)
#include "tst_snapshots.moc"
