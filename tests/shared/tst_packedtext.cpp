// The packed text layout and its CRC-32: exact bytes, the nibble rotation both ways, and
// the check under matching and other stamps.
#include "shared/packedtext.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace pelmora;

// Fixed CRC values, chunked and combined CRCs, the nibble rotation, and a packed file's exact
// bytes and check results.
class TestPackedText : public QObject
{
    Q_OBJECT
private slots:
    void crc32_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint32>("crc");
        QTest::newRow("digits") << QByteArray("123456789") << quint32(0x2DFD2D88);
        QTest::newRow("abc") << QByteArray("abc") << quint32(0xCA6598D0);
        // The CRC of no bytes is 0, which is also the start value that crc32Update takes below.
        QTest::newRow("empty") << QByteArray() << quint32(0);
    }
    void crc32()
    {
        QFETCH(QByteArray, data);
        QFETCH(quint32, crc);
        QCOMPARE(pelmora::crc32(data), crc);
    }

    void crc32CarriesAcrossChunks()
    {
        const QByteArray data("123456789");
        // Starting from 0 and passing the result back in continues one CRC: 4 bytes, then the
        // other 5, give the whole value.
        const quint32 first = crc32Update(0, data.constData(), 4);
        QCOMPARE(crc32Update(first, data.constData() + 4, 5), quint32(0x2DFD2D88));
    }

    // Pieces checked apart and combined give the CRC of the whole, at every cut.
    void crc32CombinesPieces()
    {
        // A 70000-byte pattern, longer than 65536, so the cuts can fall on both sides of that
        // size.
        QByteArray data(70000, '\0');
        for (int i = 0; i < data.size(); ++i)
            data[i] = char((i * 131 + i / 251) & 0xFF);
        const quint32 whole = pelmora::crc32(data);
        // The cuts include 0 and the full length, so one piece is empty at each end.
        for (const int cut : {0, 1, 9, 4096, 65537, 69999, 70000}) {
            const quint32 a = crc32Update(0, data.constData(), cut);
            const quint32 b = crc32Update(0, data.constData() + cut, data.size() - cut);
            // crc32Combine needs the length of the second piece; the first piece's length is not
            // passed.
            QCOMPARE(crc32Combine(a, b, data.size() - cut), whole);
        }
        // Combining with an empty second piece (length 0) leaves the first CRC as it was.
        QCOMPARE(crc32Combine(0x2DFD2D88u, 0, 0), quint32(0x2DFD2D88));
    }

    void rotation_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("stored");
        // The nibbles shift one place left across the whole array, and the first nibble wraps to
        // the end: 4 1 4 2 becomes 1 4 2 4.
        QTest::newRow("AB") << test::hexBytes("41 42") << test::hexBytes("14 24");
        QTest::newRow("one byte swaps nibbles") << test::hexBytes("5A") << test::hexBytes("A5");
        // Traced: 4 1 4 2 0 A shifts to 1 4 2 0 A 4, which is 14 20 A4.
        QTest::newRow("AB LF") << test::hexBytes("41 42 0A") << test::hexBytes("14 20 A4");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void rotation()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, stored);
        QCOMPARE(rotateNibblesLeft(text), stored);
        // Rotating back needs the wrap byte, here the last stored byte, whose low nibble is the
        // text's first high nibble; an empty array passes NUL.
        const char wrap = stored.isEmpty() ? '\0' : stored.back();
        QCOMPARE(rotateNibblesRight(stored.constData(), stored.size(), wrap), text);
    }

    void packedBytesOfABLineFeed()
    {
        quint32 crc = 0;
        // Header layout as read below: two signature letters, the stamp at 2, the text length at
        // 6, the CRC at 10, CR LF at 14, then the rotated text from 16; so 3 text bytes give 19.
        const QByteArray file = packText(test::hexBytes("41 42 0A"), defaultProjectKey, &crc);
        QCOMPARE(file.size(), 19);
        QCOMPARE(file.left(2), QByteArray(packedSignatureLetters, 2));
        QCOMPARE(file.mid(6, 4), test::hexBytes("03 00 00 00"));
        QCOMPARE(file.mid(14, 2), test::hexBytes("0D 0A"));
        QCOMPARE(file.mid(16), test::hexBytes("14 20 A4"));
        // The CRC is taken with the template word and the stamp in place of length and CRC.
        QByteArray templ = file;
        // Both replacements are written little-endian, as the header fields are.
        qToLittleEndian(crcTemplateWord, reinterpret_cast<uchar *>(templ.data() + 6));
        qToLittleEndian(defaultProjectKey, reinterpret_cast<uchar *>(templ.data() + 10));
        QCOMPARE(crc, pelmora::crc32(templ));
        QCOMPARE(qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(file.constData() + 10)), crc);
        QCOMPARE(qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(file.constData() + 2)),
                 defaultProjectKey);
    }

    void check_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<quint32>("stamp");
        QTest::addColumn<int>("result");
        // Each damaged copy below starts from this five-byte text packed under stamp 0x11223344.
        const QByteArray packed = packText("line\n", 0x11223344);
        QByteArray damaged = packed;
        // Flips the low bit of the second rotated text byte, so the header stays intact but the
        // CRC no longer matches.
        damaged[17] = char(damaged[17] ^ 0x01);
        QByteArray noSignature = damaged;
        // Flips every bit of byte 3 as well, which turns the result from 2 to 0.
        noSignature[3] = char(noSignature[3] ^ 0xFF);
        QTest::newRow("same stamp") << packed << quint32(0x11223344) << 1;
        QTest::newRow("other stamp") << packed << quint32(0x11223345) << 2;
        QTest::newRow("damaged text") << damaged << quint32(0x11223344) << 2;
        QTest::newRow("truncated") << packed.left(packed.size() - 1) << quint32(0x11223344) << 2;
        QTest::newRow("no signature") << noSignature << quint32(0x11223344) << 0;
        // Packing an empty text gives the 16-byte header alone, and that is not accepted as
        // packed, while the one-byte text in the 17-byte row is.
        QTest::newRow("empty text is 16 bytes") << packText("", 0x11223344) << quint32(0x11223344) << 0;
        // A plain UTF-8 text starting with a byte-order mark is reported as 0, like the unsigned
        // file.
        QTest::newRow("plain text with BOM") << QByteArray("\xEF\xBB\xBFPage:,0x0000,,0x0000\r\n")
                                             << defaultProjectKey << 0;
        QTest::newRow("17 bytes") << packText("a", 7) << quint32(7) << 1;
    }
    void check()
    {
        QFETCH(QByteArray, file);
        QFETCH(quint32, stamp);
        QFETCH(int, result);
        QCOMPARE(int(checkPackedBytes(file, stamp)), result);
    }
};

// The macro runs the slots with no application object created.
QTEST_APPLESS_MAIN(TestPackedText)
#include "tst_packedtext.moc"
