// Whole-file writes replace or keep the old file; bounded reads refuse oversized files.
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
