// Packed text files on disk: writing, checking, reading back as lines, and the CRC-32 of
// whole files, including the chunked pass over large files.
#include "designer/project/packedtextfile.h"
#include "designer/project/storagelog.h"
#include "shared/packedtext.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"

#include <QtTest>

using namespace kestrune;
using pelmora::test::hexBytes;
using pelmora::test::readAll;

class TestPackedTextFile : public QObject
{
    Q_OBJECT
private slots:
    // Checks the packed layout byte by byte. The file is a 16-byte header followed by one packed
    // byte for each text byte, and the same file is then checked under two stamps and read back
    // into lines.
    void writesExactBytesAndReadsBack()
    {
        QTemporaryDir dir;
        StringListLog log;
        const QString path = dir.filePath("Page0000.cfg");
        QVERIFY(writePackedTextFile(QStringLiteral("AB\n"), path, 0x01020304, log));
        const QByteArray file = readAll(path);
        // The 19 bytes are the 16-byte header plus the three packed bytes of "AB\n". shortFiles
        // checks the same rule, 16 plus the text size.
        QCOMPARE(file.size(), 19);
        // Bytes 6 to 9 hold the text length as a little-endian count.
        // storedLengthLargerThanDataIsCut overwrites this same field to test the reader.
        QCOMPARE(file.mid(6, 4), hexBytes("03 00 00 00"));
        QCOMPARE(file.mid(16, 3), hexBytes("14 20 A4"));
        // The CRC sits little-endian at offset 10, between the length field and the data at 16.
        // The save log prints it as eight upper-case hex digits, zero-padded, so a CRC of 0xABCDEF
        // is logged as "Save crc: 0x00ABCDEF".
        const quint32 crc = qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(file.constData() + 10));
        QCOMPARE(log.lines, QStringList{"Save crc: 0x" + QString::number(crc, 16).toUpper().rightJustified(8, '0')});

        // A well-formed packed file checks as 1 under its own stamp and as 2 under any other. The
        // result is 0 in the cases tested by shortFiles and missingOrPlainFiles.
        QCOMPARE(checkPackedTextFile(0x01020304, path), 1);
        QCOMPARE(checkPackedTextFile(0x01020305, path), 2);
        log.lines.clear();
        QCOMPARE(readPackedTextLines(path, log), QStringList{QStringLiteral("AB")});
        // The read logs the stored length as "ll", the unpacked text, a "Split" marker, and each
        // line end with its position and byte. It then logs each line found. The LF of "AB\n" sits
        // at index 2 and is logged as position 3.
        QCOMPARE(log.lines, (QStringList{"ll = 3", "AB\n", "Split", "rdPos = 3,0x0A", "AB"}));
    }

    void readLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        // The reader cuts lines at LF and drops a CR before it.
        QTest::newRow("CR LF and LF") << QByteArray("a\r\nb\n") << QStringList{"a", "b"};
        // A line is only taken once its LF is reached, so trailing text without one is lost.
        QTest::newRow("last line without LF is lost") << QByteArray("a\nb") << QStringList{"a"};
        QTest::newRow("no LF at all") << QByteArray("abc") << QStringList{};
        QTest::newRow("non-ASCII") << QString::fromUtf8("页面 é\n").toUtf8() << QStringList{QString::fromUtf8("页面 é")};
        // Control bytes inside a line are removed rather than kept, so "a\tb" reads as "ab".
        QTest::newRow("control bytes dropped") << QByteArray("a\tb\n") << QStringList{"ab"};
        QTest::newRow("empty line kept") << QByteArray("\nx\n") << QStringList{"", "x"};
    }
    void readLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        // packText builds the packed file in memory under stamp 9, so the reader is tested apart
        // from writePackedTextFile. The check confirms the fixture is well formed before it is
        // read.
        const QString path = pelmora::test::writeFixture(dir.path(), "p.cfg", pelmora::packText(text, 9));
        NullLog log;
        QCOMPARE(checkPackedTextFile(9, path), 1);
        QCOMPARE(readPackedTextLines(path, log), lines);
    }

    void carriageReturnIsLoggedWithItsPosition()
    {
        QTemporaryDir dir;
        const QString path =
            pelmora::test::writeFixture(dir.path(), "p.cfg", pelmora::packText("Page:0123456\r\n", 9));
        StringListLog log;
        QCOMPARE(readPackedTextLines(path, log), QStringList{"Page:0123456"});
        // A logged position is one past the byte's index. "Page:0123456" has 12 characters, so the
        // CR at index 12 logs as 13 and the LF at index 13 logs as 14.
        QVERIFY(log.lines.contains("rdPos = 13,0x0D"));
        QVERIFY(log.lines.contains("rdPos = 14,0x0A"));
    }

    void shortFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("check");
        // A file that is only the 16-byte header checks as 0, like a file that is not packed at
        // all.
        QTest::newRow("16 bytes (empty text)") << QByteArray() << 0;
        // One data byte after the header is enough for the check to pass.
        QTest::newRow("17 bytes") << QByteArray("\n") << 1;
        QTest::newRow("18 bytes") << QByteArray("a\n") << 1;
    }
    void shortFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, check);
        QTemporaryDir dir;
        StringListLog log;
        const QString path = dir.filePath("p.cfg");
        QVERIFY(writePackedTextFile(QString::fromUtf8(text), path, 5, log));
        QCOMPARE(readAll(path).size(), 16 + text.size());
        QCOMPARE(checkPackedTextFile(5, path), check);
        log.lines.clear();
        // For files of 16 to 18 bytes the reader returns no lines and logs nothing, not even the
        // stored length, though "\n" and "a\n" hold a line end.
        QCOMPARE(readPackedTextLines(path, log), QStringList());
        QVERIFY(log.lines.isEmpty());
    }

    void storedLengthLargerThanDataIsCut()
    {
        QTemporaryDir dir;
        QByteArray file = pelmora::packText("ab\ncd\n", 3);
        // The length field is raised to 1000 while only six data bytes follow. The reader logs the
        // stored 1000 but unpacks just the bytes present, so both lines still come back.
        qToLittleEndian(quint32(1000), reinterpret_cast<uchar *>(file.data() + 6));
        const QString path = pelmora::test::writeFixture(dir.path(), "p.cfg", file);
        StringListLog log;
        QCOMPARE(readPackedTextLines(path, log), (QStringList{"ab", "cd"}));
        QCOMPARE(log.lines.first(), QStringLiteral("ll = 1000"));
    }

    void missingOrPlainFiles()
    {
        QTemporaryDir dir;
        NullLog log;
        // A plain UTF-8 file with a byte-order mark and CR LF line ends is not taken as packed, so
        // it checks as 0 even under the default project key.
        const QString plain = pelmora::test::writeFixture(dir.path(), "plain.cfg", "\xEF\xBB\xBFPage:a\r\nlabel_1:x\r\n");
        QCOMPARE(checkPackedTextFile(pelmora::defaultProjectKey, plain), 0);
        // An empty path and a missing file both give 0 from the check and an empty list from the
        // reader. Neither raises an error.
        QCOMPARE(checkPackedTextFile(1, QString()), 0);
        QCOMPARE(checkPackedTextFile(1, dir.filePath("missing")), 0);
        QCOMPARE(readPackedTextLines(dir.filePath("missing"), log), QStringList());
        QCOMPARE(readPackedTextLines(QString(), log), QStringList());
    }

    void failedWriteIsReportedAndKeepsFolder()
    {
        QTemporaryDir dir;
        // A folder sits at the target path, so opening it for writing fails.
        pelmora::test::writeFixture(dir.path(), "target.cfg/inner", "x");  // the target is a folder
        const auto before = pelmora::test::snapshotFolder(dir.path());
        pelmora::test::ScriptedDialogs dialogs;
        StringListLog log;
        // On failure the writer shows one "Message" dialog and logs no CRC line. The folder
        // snapshot stays equal, so no partial file is left behind.
        QVERIFY(!writePackedTextFile("a\n", dir.filePath("target.cfg"), 5, log));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        QVERIFY(dialogs.last().text.contains("Fail to open this file"));
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(pelmora::test::snapshotFolder(dir.path()), before);
    }

    // The file is read in chunks; the CRC runs on across chunk borders.
    void fileCrc32_data()
    {
        QTest::addColumn<qint64>("chunk");
        QTest::addColumn<qint64>("size");
        QTest::newRow("less than a chunk") << qint64(64) << qint64(50);
        QTest::newRow("one chunk") << qint64(64) << qint64(64);
        QTest::newRow("chunk and one byte") << qint64(64) << qint64(65);
        QTest::newRow("several chunks and a part") << qint64(64) << qint64(1000);
        QTest::newRow("one-byte chunks") << qint64(1) << qint64(33);
        // The row is named for the default chunk size. Its result must match crc32 over the whole
        // content, like every explicit chunk size.
        QTest::newRow("default chunk") << qint64(0) << qint64(1000);
    }
    void fileCrc32()
    {
        QFETCH(qint64, chunk);
        QFETCH(qint64, size);
        QByteArray content(int(size), '\0');
        // The bytes vary from one position to the next, so a chunk that is read twice, skipped or
        // read out of order would change the CRC.
        for (int i = 0; i < content.size(); ++i)
            content[i] = char((i * 7 + (i >> 3)) & 0xFF);
        QTemporaryDir dir;
        const QString path = pelmora::test::writeFixture(dir.path(), "big.bin", content);
        QCOMPARE(kestrune::fileCrc32(path, chunk), pelmora::crc32(content));
    }

    void fileCrc32OfNothing()
    {
        QTemporaryDir dir;
        const QString empty = pelmora::test::writeFixture(dir.path(), "empty.bin", QByteArray());
        // An empty file, an empty path and a missing file all give 0. A result of 0 therefore does
        // not by itself show that a file was read.
        QCOMPARE(kestrune::fileCrc32(empty), 0u);
        QCOMPARE(kestrune::fileCrc32(QString()), 0u);
        QCOMPARE(kestrune::fileCrc32(dir.filePath("missing.bin")), 0u);
        const QString digits = pelmora::test::writeFixture(dir.path(), "d.bin", "123456789");
        // A fixed expected value for the nine ASCII digits pins the CRC variant itself, not just
        // agreement between fileCrc32 and pelmora::crc32.
        QCOMPARE(kestrune::fileCrc32(digits), 0x2DFD2D88u);
    }
};

QTEST_GUILESS_MAIN(TestPackedTextFile)
#include "tst_packedtextfile.moc"
