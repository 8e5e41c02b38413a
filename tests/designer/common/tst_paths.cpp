// File sizes, head and whole-file reads, and path parts.
#include "designer/common/paths.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace kestrune;
using pelmora::test::writeFixture;

class TestPaths : public QObject
{
    Q_OBJECT
private slots:
    void fileSizeOf()
    {
        QTemporaryDir dir;
        // A missing file reports 0, the same as an empty one, so this size alone cannot tell the
        // two apart.
        QCOMPARE(kestrune::fileSizeOf(writeFixture(dir.path(), "a.bin", QByteArray(1234, 'a'))), 1234);
        QCOMPARE(kestrune::fileSizeOf(writeFixture(dir.path(), "e.bin", QByteArray())), 0);
        QCOMPARE(kestrune::fileSizeOf(dir.path() + "/missing.bin"), 0);
    }

    // readFileHead copies at most count bytes but returns the whole file's size; for example, a
    // 300-byte file with count 104 returns 300 and holds the first 104 bytes. A count of zero or
    // less copies nothing.
    void readFileHead_data()
    {
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("copied");
        QTest::newRow("header of a short file") << 50 << 104 << 50;
        QTest::newRow("header of a long file") << 300 << 104 << 104;
        QTest::newRow("count equals size") << 104 << 104 << 104;
        QTest::newRow("empty file") << 0 << 104 << 0;
        QTest::newRow("count 0") << 10 << 0 << 0;
        QTest::newRow("negative count") << 10 << -5 << 0;
    }
    void readFileHead()
    {
        QFETCH(int, fileSize);
        QFETCH(int, count);
        QFETCH(int, copied);
        QTemporaryDir dir;
        // Each byte holds its own index, so a read from the wrong offset shows up in the compare.
        QByteArray content(fileSize, Qt::Uninitialized);
        for (int i = 0; i < fileSize; ++i)
            content[i] = char(i);
        const QString path = writeFixture(dir.path(), "font.bin", content);
        // The buffer starts non-empty to show that its old content is replaced, not appended to.
        QByteArray head("old");
        QCOMPARE(kestrune::readFileHead(&head, count, path), fileSize);
        QCOMPARE(head, content.left(copied));
    }

    void readFileInto()
    {
        QTemporaryDir dir;
        // The explicit length keeps the embedded zero byte, and the CR LF pair checks that the
        // bytes come back as they are, without line-ending translation.
        const QByteArray content("\x00\x01\xFF\r\n", 5);
        QByteArray data("old");
        QCOMPARE(kestrune::readFileInto(&data, writeFixture(dir.path(), "a.bin", content)), 5);
        QCOMPARE(data, content);
        // An empty file clears the buffer and returns 0.
        QCOMPARE(kestrune::readFileInto(&data, writeFixture(dir.path(), "e.bin", QByteArray())), 0);
        QCOMPARE(data, QByteArray());
    }

    // Each path cannot be read as a file: one is absent, one runs through a regular file, one is a
    // folder, and one is a null path.
    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing") << "missing.bin";
        QTest::newRow("below a file") << "a.bin/x";
        QTest::newRow("a folder") << "sub";
        QTest::newRow("empty name") << "";
    }
    void unreadableFiles()
    {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        writeFixture(dir.path(), "a.bin", "abc");
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        // The empty row passes a null QString, not the folder with a trailing slash.
        const QString path = relative.isEmpty() ? QString() : dir.path() + "/" + relative;
        QByteArray buffer("untouched");
        // On failure both readers return -1 and leave the buffer as it was.
        QCOMPARE(kestrune::readFileHead(&buffer, 104, path), -1);
        QCOMPARE(buffer, QByteArray("untouched"));
        QCOMPARE(kestrune::readFileInto(&buffer, path), -1);
        QCOMPARE(buffer, QByteArray("untouched"));
    }

    void pathParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("name");
        // The folder part keeps its trailing slash, and only '/' counts as a separator.
        QTest::newRow("folder only") << "Picture/" << "Picture/" << "";
        QTest::newRow("name only") << "0001_bg.png" << "" << "0001_bg.png";
        QTest::newRow("full") << "/home/p/Picture/0001_bg.png" << "/home/p/Picture/" << "0001_bg.png";
        QTest::newRow("root file") << "/a" << "/" << "a";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("backslash is no separator") << "C:\\p\\a.png" << "" << "C:\\p\\a.png";
        // Each part has a limit of 1024 characters. A folder of 1024 characters plus '/' is 1025,
        // so it comes back empty while the name is still found. A name of 1025 characters comes
        // back empty while "d/" is still returned.
        QTest::newRow("long folder") << QString(1024, 'd') + "/a" << "" << "a";
        QTest::newRow("folder of 1024") << QString(1023, 'd') + "/a" << QString(1023, 'd') + "/" << "a";
        QTest::newRow("long name") << "d/" + QString(1025, 'n') << "d/" << "";
        QTest::newRow("name of 1024") << "d/" + QString(1024, 'n') << "d/" << QString(1024, 'n');
        QTest::newRow("long path ending in slash") << QString(1025, 'd') + "/" << "" << "";
    }
    void pathParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, dir);
        QFETCH(QString, name);
        QCOMPARE(dirPartOfPath(path), dir);
        QCOMPARE(fileNamePartOfPath(path), name);
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
