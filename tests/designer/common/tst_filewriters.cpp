// The part-file writers: whole-file replace, append, and file-to-file append in chunks.
#include "designer/common/filewriters.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace kestrune;
using pelmora::test::readAll;
using pelmora::test::snapshotFolder;
using pelmora::test::writeFixture;

using ChunkList = QVector<qint64>;

// Each `*_data` slot feeds the test slot of the same name, one run per row. Every run works in its
// own QTemporaryDir, which is deleted when the run ends.
class TestFileWriters : public QObject
{
    Q_OBJECT
private slots:
    void replaceFile_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("longer old file") << QByteArray(1000, 'o') << QByteArray("new");
        QTest::newRow("no old file") << QByteArray() << QByteArray("new");
        QTest::newRow("empty data") << QByteArray("old") << QByteArray();
        // The explicit length 5 is needed because the literal starts with a NUL byte. Without it,
        // the array would be cut at that byte.
        QTest::newRow("binary") << QByteArray("x") << QByteArray("\x00\xFF\r\n\x1A", 5);
    }
    void replaceFile()
    {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, data);
        QTemporaryDir dir;
        const QString path = dir.path() + "/part.bin";
        // The "no old file" row writes no fixture, so the first call must create the file rather
        // than replace it.
        if (!old.isEmpty())
            writeFixture(dir.path(), "part.bin", old);
        // The writers return an int, so the enum is cast for QCOMPARE.
        QCOMPARE(kestrune::replaceFile(data.constData(), data.size(), path), int(FileWriteOk));
        QCOMPARE(readAll(path), data);
        // A second replace over the file just written checks truncation. In the "longer old file"
        // row, the file goes from 1000 bytes to 3 and then to exactly the 5 bytes of "again".
        QCOMPARE(kestrune::replaceFile(QByteArray("again"), path), int(FileWriteOk));
        QCOMPARE(readAll(path), QByteArray("again"));
    }

    void replaceFileFailures_data()
    {
        // Each target is joined to the temporary folder. "sub" exists as a folder and "old.bin" as
        // a file, both made by the fixtures in the test body.
        QTest::addColumn<QString>("target");  // relative to the folder
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("result");
        QTest::newRow("target is a folder") << "sub" << 3 << int(FileCannotOpen);
        QTest::newRow("parent is a file") << "old.bin/x.bin" << 3 << int(FileCannotOpen);
        // No parent folder is created for the target, so a path inside a missing folder fails to
        // open.
        QTest::newRow("missing folder") << "missing/x.bin" << 3 << int(FileCannotOpen);
        // A negative length on a file that opens fine is reported as a write failure, not an open
        // failure. The folder snapshot still has to match, so "old.bin" keeps "old".
        QTest::newRow("negative length") << "old.bin" << -1 << int(FileWriteFailed);
    }
    void replaceFileFailures()
    {
        QFETCH(QString, target);
        QFETCH(int, length);
        QFETCH(int, result);
        QTemporaryDir dir;
        writeFixture(dir.path(), "old.bin", "old");
        // This fixture makes "sub" a folder, which the first failure row needs.
        writeFixture(dir.path(), "sub/keep.bin", "keep");
        const auto before = snapshotFolder(dir.path());
        QCOMPARE(kestrune::replaceFile("new", length, dir.path() + "/" + target), result);
        // Whatever the failure, the folder must be exactly as snapshotted. A failed call may not
        // leave a partial file or alter the existing ones.
        QCOMPARE(snapshotFolder(dir.path()), before);
    }

    void appendToFile()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/all.bin";
        // "all.bin" does not exist yet, so the first append creates it.
        QCOMPARE(kestrune::appendToFile("ab", 2, path), int(FileWriteOk));
        QCOMPARE(kestrune::appendToFile(QByteArray("cd"), path), int(FileWriteOk));
        // A zero-length append still returns FileWriteOk and adds nothing. The file stays "abcd".
        QCOMPARE(kestrune::appendToFile("", 0, path), int(FileWriteOk));
        QCOMPARE(readAll(path), QByteArray("abcd"));
    }

    void appendToFileFailures()
    {
        QTemporaryDir dir;
        writeFixture(dir.path(), "sub/keep.bin", "keep");
        QCOMPARE(kestrune::appendToFile("x", 1, dir.path() + "/sub"), int(FileCannotOpen));
        QCOMPARE(kestrune::appendToFile("x", 1, dir.path() + "/sub/keep.bin/x"), int(FileCannotOpen));
        // The failed appends must not have touched the existing file below the folder.
        QCOMPARE(readAll(dir.path() + "/sub/keep.bin"), QByteArray("keep"));
        // /dev/full accepts opening but refuses every write, so this case checks that a failed
        // write, rather than a failed open, gives FileWriteFailed. Where the device is missing,
        // the check is dropped and the test still passes.
        if (QFileInfo::exists("/dev/full"))
            QCOMPARE(kestrune::appendToFile("x", 1, "/dev/full"), int(FileWriteFailed));
    }

    // A symbolic link at the written path (to a file, to a folder, or dangling) is replaced by
    // the new file; what it points at is left as it was.
    void linkAtTheTargetIsReplaced_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("pointsAt");  // relative to the outside folder
        // Three writers times three kinds of link give nine rows.
        for (const char *writer : {"replaceFile", "appendToFile", "appendFileToFile"}) {
            QTest::addRow("%s, link to a file", writer) << writer << "victim.bin";
            QTest::addRow("%s, link to a folder", writer) << writer << "folder";
            QTest::addRow("%s, dangling link", writer) << writer << "missing.bin";
        }
    }
    void linkAtTheTargetIsReplaced()
    {
        QFETCH(QString, writer);
        QFETCH(QString, pointsAt);
        QTemporaryDir dir;
        // A second temporary folder holds the link targets, so any write through a link would show
        // up there and not in the folder being written.
        QTemporaryDir outside;
        writeFixture(outside.path(), "victim.bin", "outside");
        writeFixture(outside.path(), "folder/keep.bin", "keep");
        const auto before = snapshotFolder(outside.path());
        const QString path = dir.path() + "/0000_a.bin";
        // The test fails outright, rather than skipping, when a link cannot be made.
        QVERIFY(QFile::link(outside.path() + "/" + pointsAt, path));
        // The source file is read only by appendFileToFile. The other two writers take "new"
        // directly.
        const QString source = writeFixture(dir.path(), "frames.tmp", "new");
        const int result = writer == "replaceFile"    ? kestrune::replaceFile(QByteArray("new"), path)
                           : writer == "appendToFile" ? kestrune::appendToFile(QByteArray("new"), path)
                                                      : kestrune::appendFileToFile(source, path);
        QCOMPARE(result, int(FileWriteOk));
        QVERIFY(!QFileInfo(path).isSymLink());
        // Exactly "new", even for the two append writers and a link to "victim.bin". They start a
        // fresh file instead of appending to the linked file's "outside".
        QCOMPARE(readAll(path), QByteArray("new"));
        QCOMPARE(snapshotFolder(outside.path()), before);
        // For the dangling link, the writer must not create the file the link names.
        QVERIFY(!QFileInfo::exists(outside.path() + "/missing.bin"));
    }

    void appendChunkSizes_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("chunk");
        QTest::addColumn<ChunkList>("chunks");
        // The expected split shows the default chunk is 32,000,000 bytes. 70,000,000 is two whole
        // chunks plus the 6,000,000-byte rest.
        QTest::newRow("70,000,000 bytes") << qint64(70000000) << appendChunkBytes
                                          << ChunkList{32000000, 32000000, 6000000};
        QTest::newRow("exactly one chunk") << qint64(32000000) << appendChunkBytes << ChunkList{32000000};
        QTest::newRow("two whole chunks") << qint64(64000000) << appendChunkBytes << ChunkList{32000000, 32000000};
        // An empty file yields no chunks at all, not a single zero-sized one.
        QTest::newRow("empty file") << qint64(0) << appendChunkBytes << ChunkList{};
        QTest::newRow("one byte") << qint64(1) << appendChunkBytes << ChunkList{1};
        // The qint64 cast comes first so that 3 GiB (3,221,225,472) is computed without int
        // overflow. 1 << 30 still fits in an int.
        QTest::newRow("above 2 GiB") << qint64(3) * 1024 * 1024 * 1024 << qint64(1024) * 1024 * 1024
                                     << ChunkList{1 << 30, 1 << 30, 1 << 30};
        QTest::newRow("small chunks") << qint64(70) << qint64(32) << ChunkList{32, 32, 6};
    }
    void appendChunkSizes()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, chunk);
        QFETCH(ChunkList, chunks);
        QCOMPARE(kestrune::appendChunkSizes(size, chunk), chunks);
    }

    void appendFileToFile_data()
    {
        QTest::addColumn<int>("sourceSize");
        QTest::addColumn<qint64>("chunk");
        // 70 bytes in 32-byte chunks: 32 + 32 + 6, the same shape as the 70,000,000-byte size row.
        QTest::newRow("three chunks with remainder") << 70 << qint64(32);
        QTest::newRow("one whole chunk") << 32 << qint64(32);
        QTest::newRow("empty source") << 0 << qint64(32);
        // 5000 bytes under the default chunk are copied in one piece.
        QTest::newRow("default chunk") << 5000 << appendChunkBytes;
    }
    void appendFileToFile()
    {
        QFETCH(int, sourceSize);
        QFETCH(qint64, chunk);
        QTemporaryDir dir;
        // The buffer is left uninitialised because the loop below writes every byte.
        QByteArray source(sourceSize, Qt::Uninitialized);
        // i * 7 + 3 truncated to a char gives 3, 10, 17, … and, since 7 is odd, no value repeats
        // within 256 bytes. A chunk that is copied twice, dropped or misplaced therefore changes
        // the result.
        for (int i = 0; i < sourceSize; ++i)
            source[i] = char(i * 7 + 3);
        const QString sourcePath = writeFixture(dir.path(), "src.bin", source);
        // The target already holds "head", so the result shows an append, not an overwrite.
        const QString targetPath = writeFixture(dir.path(), "all.bin", "head");
        QCOMPARE(kestrune::appendFileToFile(sourcePath, targetPath, chunk), int(FileWriteOk));
        QCOMPARE(readAll(targetPath), QByteArray("head") + source);
        // The source must still be intact after being copied out of.
        QCOMPARE(readAll(sourcePath), source);
    }

    void appendFileToFileCreatesTarget()
    {
        QTemporaryDir dir;
        const QString sourcePath = writeFixture(dir.path(), "src.bin", "abc");
        // A missing target is created, and then holds just the source's bytes.
        QCOMPARE(kestrune::appendFileToFile(sourcePath, dir.path() + "/new.bin"), int(FileWriteOk));
        QCOMPARE(readAll(dir.path() + "/new.bin"), QByteArray("abc"));
    }

    void emptySourceLeavesTargetAlone()
    {
        QTemporaryDir dir;
        const QString sourcePath = writeFixture(dir.path(), "empty.bin", QByteArray());
        QCOMPARE(kestrune::appendFileToFile(sourcePath, dir.path() + "/new.bin"), int(FileWriteOk));
        // An empty source returns FileWriteOk without creating the target at all.
        QVERIFY(!QFileInfo::exists(dir.path() + "/new.bin"));
    }

    void appendFileToFileFailures_data()
    {
        QTest::addColumn<QString>("source");  // relative to the folder
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("result");
        QTest::newRow("missing source") << "missing.bin" << "all.bin" << int(FileSourceUnreadable);
        QTest::newRow("source is a folder") << "sub" << "all.bin" << int(FileSourceUnreadable);
        QTest::newRow("target is a folder") << "src.bin" << "sub" << int(FileCannotOpen);
        // "all.bin" is a file, so nothing can be opened below it.
        QTest::newRow("target below a file") << "src.bin" << "all.bin/x" << int(FileCannotOpen);
    }
    void appendFileToFileFailures()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(int, result);
        QTemporaryDir dir;
        writeFixture(dir.path(), "src.bin", "abc");
        writeFixture(dir.path(), "all.bin", "head");
        writeFixture(dir.path(), "sub/keep.bin", "keep");
        const auto before = snapshotFolder(dir.path());
        // A 2-byte chunk would split "abc" into 2 + 1. Each failure row must still leave the
        // snapshot unchanged, so nothing is created or appended.
        QCOMPARE(kestrune::appendFileToFile(dir.path() + "/" + source, dir.path() + "/" + target, 2), result);
        QCOMPARE(snapshotFolder(dir.path()), before);
    }

    void appendFileToFullDeviceFails()
    {
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full here");
        QTemporaryDir dir;
        const QString sourcePath = writeFixture(dir.path(), "src.bin", QByteArray(100, 'x'));
        // 100 bytes in 32-byte chunks; /dev/full refuses the first write, and that refusal must
        // come back as FileWriteFailed.
        QCOMPARE(kestrune::appendFileToFile(sourcePath, "/dev/full", 32), int(FileWriteFailed));
    }
};

// The writers need no GUI, so a core application object is enough.
QTEST_GUILESS_MAIN(TestFileWriters)
#include "tst_filewriters.moc"
