// Whole-file writes replace or keep the old file, links at the written path are replaced
// or followed as the writer says; bounded reads refuse oversized files.
#include "shared/fileio.h"
#include "shared/listfilelines.h"
#include "tests/support/fifo.h"
#include "tests/support/fstree.h"
#include "tests/support/openwatch.h"

#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace pelmora;

class TestFileIo : public QObject
{
    Q_OBJECT
private slots:
    void writeReplacesWholeContent()
    {
        QTemporaryDir dir;
        const QString path = test::writeFixture(dir.path(), "a.bin", QByteArray(100, 'x'));
        QVERIFY(writeFileAtomically(path, "abc"));
        QCOMPARE(test::readAll(path), QByteArray("abc"));
    }

    void failedWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = test::writeFixture(dir.path(), "sub/a.bin", "old");
        QFile::setPermissions(dir.path() + "/sub", QFile::ReadOwner | QFile::ExeOwner);
        QString error;
        const bool written = writeFileAtomically(path, "new", &error);
        QFile::setPermissions(dir.path() + "/sub", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (written)
            QSKIP("running with permission to write into read-only folders (root)");
        QVERIFY(!error.isEmpty());
        QCOMPARE(test::readAll(path), QByteArray("old"));
    }

    void writeIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!writeFileAtomically(dir.path() + "/missing/a.bin", "x", &error));
        QVERIFY(!error.isEmpty());
    }

    // A symbolic link at the written path: the writers of a program's own files replace it
    // by the new file and leave its target (or, for a dangling link, the place it names)
    // alone; the writer of a path a user chose writes the target.
    void linkAtThePath_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("dangling");
        QTest::addColumn<bool>("followed");
        for (const char *writer : {"writeNewFileAtomically", "openNewFile", "openForAppend", "renameOver"}) {
            QTest::addRow("%s, link to a file", writer) << writer << false << false;
            QTest::addRow("%s, dangling link", writer) << writer << true << false;
        }
        QTest::newRow("writeFileAtomically, link to a file") << "writeFileAtomically" << false << true;
        QTest::newRow("writeFileAtomically, dangling link") << "writeFileAtomically" << true << true;
    }

    void linkAtThePath()
    {
        QFETCH(QString, writer);
        QFETCH(bool, dangling);
        QFETCH(bool, followed);
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QString target = outside.path() + "/victim.bin";
        if (!dangling)
            test::writeFixture(outside.path(), "victim.bin", "outside");
        const QString path = dir.path() + "/Page0000.bin";
        QVERIFY(QFile::link(target, path));
        QString error;
        bool ok = false;
        if (writer == "writeNewFileAtomically") {
            ok = writeNewFileAtomically(path, "new", &error);
        } else if (writer == "writeFileAtomically") {
            ok = writeFileAtomically(path, "new", &error);
        } else if (writer == "renameOver") {
            const QString temporary = test::writeFixture(dir.path(), "Page0000.bin.tmp", "new");
            ok = renameOver(temporary, path, &error);
            QVERIFY(!QFileInfo::exists(temporary));
        } else {
            QFile file(path);
            ok = (writer == "openNewFile" ? openNewFile(file, &error) : openForAppend(file, &error))
                 && file.write("new") == 3;
        }
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(QFileInfo(path).isSymLink(), followed);
        QCOMPARE(test::readAll(path), QByteArray("new"));
        if (followed)
            QCOMPARE(test::readAll(target), QByteArray("new"));
        else if (dangling)
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(test::readAll(target), QByteArray("outside"));
    }

    // The new file keeps the permissions of the plain file it replaces, and a folder reached
    // through a link is written into like any other.
    void newFileKeepsPermissionsAndLinkedFolders()
    {
        QTemporaryDir dir;
        const QString path = test::writeFixture(dir.path(), "a.bin", "old");
        const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
        QVERIFY(QFile::setPermissions(path, own));
        QVERIFY(writeNewFileAtomically(path, "new"));
        QCOMPARE(test::readAll(path), QByteArray("new"));
        // Owner, group and others (the "user" flags depend on who runs the test).
        QCOMPARE(int(QFileInfo(path).permissions() & 0x7077), int(own));

        QTemporaryDir shared;
        QVERIFY(QFile::link(shared.path(), dir.path() + "/Picture"));
        QVERIFY(writeNewFileAtomically(dir.path() + "/Picture/picture_all.bin", "part"));
        QCOMPARE(test::readAll(shared.path() + "/picture_all.bin"), QByteArray("part"));
        QVERIFY(QFileInfo(dir.path() + "/Picture").isSymLink());
    }

    // A folder at the path cannot be replaced: the write fails, names why and leaves no
    // temporary file behind.
    void newFileOverAFolderFails()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("a.bin/inside"));
        QString error;
        QVERIFY(!writeNewFileAtomically(dir.path() + "/a.bin", "new", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(dir.path() + "/a.bin/inside").isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"a.bin"});
        QFile file(dir.path() + "/a.bin");
        error.clear();
        QVERIFY(!openNewFile(file, &error));
        QVERIFY(!error.isEmpty());
    }

    // What stands at a path is seen without following a link at it.
    void somethingAtSeesLinks()
    {
        QTemporaryDir dir;
        QVERIFY(!somethingAt(dir.path() + "/missing"));
        QVERIFY(somethingAt(test::writeFixture(dir.path(), "file", "x")));
        QVERIFY(somethingAt(dir.path()));
        QVERIFY(QFile::link(dir.path() + "/nowhere", dir.path() + "/dangling"));
        QVERIFY(somethingAt(dir.path() + "/dangling"));
        QVERIFY(QFile::link(dir.path() + "/file", dir.path() + "/link"));
        QVERIFY(somethingAt(dir.path() + "/link"));
    }

    // A rename that never replaces: whatever stands at the new name (a file, a folder, a
    // link to a file, a dangling link) fails it, and both names keep what they had; the
    // target of a link there is neither written nor created. Both ways are tried: the
    // system's no-replace rename and the link()-then-unlink() fallback.
    void renameNoReplace_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("atNewName");
        for (const char *way : {"renameNoReplace", "renameByLink"}) {
            for (const char *what : {"nothing", "file", "folder", "link to a file", "dangling link"})
                QTest::addRow("%s, %s", way, what) << way << what;
        }
    }

    void renameNoReplace()
    {
        QFETCH(QString, way);
        QFETCH(QString, atNewName);
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QString from = test::writeFixture(dir.path(), "a.png", "picture");
        const QString to = dir.path() + "/0000_a.png";
        const QString target = outside.path() + "/autostart.desktop";
        if (atNewName == "file")
            test::writeFixture(dir.path(), "0000_a.png", "older");
        else if (atNewName == "folder")
            QVERIFY(QDir(dir.path()).mkdir("0000_a.png"));
        else if (atNewName != "nothing")
            QVERIFY(QFile::link(target, to));
        if (atNewName == "link to a file")
            test::writeFixture(outside.path(), "autostart.desktop", "outside");
        const auto outsideBefore = test::snapshotFolder(outside.path());
        QString error;
        const bool renamed = way == "renameNoReplace" ? pelmora::renameNoReplace(from, to, &error)
                                                      : pelmora::detail::renameByLink(from, to, &error);
        QCOMPARE(test::snapshotFolder(outside.path()), outsideBefore);
        if (atNewName == "nothing") {
            QVERIFY2(renamed, qPrintable(error));
            QVERIFY(!somethingAt(from));
            QCOMPARE(test::readAll(to), QByteArray("picture"));
            QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{"0000_a.png"});
            return;
        }
        QVERIFY(!renamed);
        QVERIFY(!error.isEmpty());
        QCOMPARE(test::readAll(from), QByteArray("picture"));
        if (atNewName == "file")
            QCOMPARE(test::readAll(to), QByteArray("older"));
        else if (atNewName == "folder")
            QVERIFY(QFileInfo(to).isDir());
        else
            QCOMPARE(QFileInfo(to).symLinkTarget(), target);
        QVERIFY(atNewName == "link to a file" || !QFileInfo::exists(target));
    }

    // A link at the old name is renamed itself; its target stays where it is.
    void renameNoReplaceMovesALinkItself_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("renameNoReplace") << "renameNoReplace";
        QTest::newRow("renameByLink") << "renameByLink";
    }

    void renameNoReplaceMovesALinkItself()
    {
        QFETCH(QString, way);
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QString target = test::writeFixture(outside.path(), "victim", "outside");
        const QString from = dir.path() + "/a.png";
        const QString to = dir.path() + "/0000_a.png";
        QVERIFY(QFile::link(target, from));
        QString error;
        const bool renamed = way == "renameNoReplace" ? pelmora::renameNoReplace(from, to, &error)
                                                      : pelmora::detail::renameByLink(from, to, &error);
        QVERIFY2(renamed, qPrintable(error));
        QVERIFY(!somethingAt(from));
        QCOMPARE(QFileInfo(to).symLinkTarget(), target);
        QCOMPARE(test::readAll(target), QByteArray("outside"));
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"victim"});
    }

    void renameOfAMissingFileFails()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!pelmora::renameNoReplace(dir.path() + "/missing", dir.path() + "/new", &error));
        QVERIFY(!error.isEmpty());
        error.clear();
        QVERIFY(!pelmora::detail::renameByLink(dir.path() + "/missing", dir.path() + "/new", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!somethingAt(dir.path() + "/new"));
    }

    // Staged files replace nothing until they are committed, each in its own way: the
    // chosen path's link is followed, the made name's link is replaced. One destroyed
    // before its commit leaves no temporary file.
    void stagedFilesReplaceNothingUntilCommitted()
    {
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QString chosenTarget = test::writeFixture(outside.path(), "chosen.bin", "old chosen");
        const QString madeTarget = test::writeFixture(outside.path(), "made.txt", "old made");
        QVERIFY(QFile::link(chosenTarget, dir.path() + "/Wav.bin"));
        QVERIFY(QFile::link(madeTarget, dir.path() + "/Wav-Addr.txt"));
        test::writeFixture(dir.path(), "Wav-1.bin", "old one");
        {
            StagedFile chosen(dir.path() + "/Wav.bin", StagedFile::FollowLink);
            StagedFile made(dir.path() + "/Wav-Addr.txt", StagedFile::NewFile);
            StagedFile dropped(dir.path() + "/Wav-1.bin", StagedFile::NewFile);
            QVERIFY(chosen.stage("new chosen"));
            QVERIFY(made.stage("new made"));
            QVERIFY(dropped.stage("new one"));
            QCOMPARE(test::readAll(chosenTarget), QByteArray("old chosen"));
            QCOMPARE(test::readAll(madeTarget), QByteArray("old made"));
            QVERIFY(QFileInfo(dir.path() + "/Wav-Addr.txt").isSymLink());
            QVERIFY(chosen.commit());
            QVERIFY(made.commit());
            QVERIFY(!made.commit());  // once
        }
        QCOMPARE(test::readAll(chosenTarget), QByteArray("new chosen"));
        QVERIFY(QFileInfo(dir.path() + "/Wav.bin").isSymLink());
        QCOMPARE(test::readAll(madeTarget), QByteArray("old made"));
        QVERIFY(!QFileInfo(dir.path() + "/Wav-Addr.txt").isSymLink());
        QCOMPARE(test::readAll(dir.path() + "/Wav-Addr.txt"), QByteArray("new made"));
        QCOMPARE(test::readAll(dir.path() + "/Wav-1.bin"), QByteArray("old one"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
                 QStringList({"Wav-1.bin", "Wav-Addr.txt", "Wav.bin"}));
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"chosen.bin", "made.txt"}));
    }

    // A folder at a made name fails the staging, before anything could be replaced.
    void stagingOverAFolderFails()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("s-1.bin"));
        StagedFile file(dir.path() + "/s-1.bin", StagedFile::NewFile);
        QString error;
        QVERIFY(!file.stage("x", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"s-1.bin"});
    }

    void readWholeFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty") << QByteArray() << qint64(10) << true;
        QTest::newRow("at limit") << QByteArray(10, 'a') << qint64(10) << true;
        QTest::newRow("over limit") << QByteArray(11, 'a') << qint64(10) << false;
    }

    void readWholeFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, limit);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        const QString path = test::writeFixture(dir.path(), "f", content);
        QByteArray data("untouched");
        QCOMPARE(pelmora::readWholeFile(path, &data, limit), ok);
        QCOMPARE(data, ok ? content : QByteArray("untouched"));
    }

    // A file is read only when it is a regular file: a FIFO (no writer comes), a device or a
    // folder at the name reads as a missing file, at once, through the whole-file readers
    // and the list file reader.
    // What stands at the name is looked at before anything is opened: a FIFO, a device (a
    // terminal, which an open could make the controlling one) or a folder is refused
    // without being opened, and never waited on.
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("what");
        for (const char *reader : {"readWholeFile", "readFileInto", "readListFileLines"}) {
            for (const char *what : {"fifo", "terminal", "folder"})
                QTest::addRow("%s, %s", reader, what) << reader << what;
        }
    }

    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, reader);
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString fifo = dir.filePath("list.csv");
        QVERIFY(test::makeFifo(fifo));
        const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(terminal >= 0);
        const auto closeTerminal = qScopeGuard([terminal] { ::close(terminal); });
        QVERIFY(::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
        const QString terminalPath = QFile::decodeName(::ptsname(terminal));
        const QString path = what == "fifo" ? fifo : what == "terminal" ? terminalPath : dir.path();
        const test::OpenWatch watch(path);
        QVERIFY(watch.isValid());
        QByteArray data("untouched");
        bool read = true;
        QVERIFY2(test::returnsAtOnce(fifo,
                                     [&] {
                                         if (reader == "readWholeFile") {
                                             read = pelmora::readWholeFile(path, &data);
                                         } else if (reader == "readFileInto") {
                                             read = pelmora::readFileInto(&data, path) >= 0;
                                         } else {
                                             bool opened = true;
                                             const QStringList lines = pelmora::readListFileLines(path, &opened);
                                             read = opened || !lines.isEmpty();
                                         }
                                     }),
                 "the read waited for a writer");
        QVERIFY(!read);
        QCOMPARE(data, QByteArray("untouched"));
        QVERIFY2(!watch.opened(), "what stands at the name was opened");
    }

    void readMissingFileFails()
    {
        QByteArray data;
        QString error;
        QVERIFY(!pelmora::readWholeFile("/nonexistent/file", &data, 100, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
