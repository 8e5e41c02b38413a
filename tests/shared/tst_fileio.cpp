// Whole-file writes replace or keep the old file, links at the written path are replaced
// or followed as the writer says; bounded reads refuse oversized files.
#include "shared/fileio.h"
#include "tests/support/fstree.h"

#include <QtTest>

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
