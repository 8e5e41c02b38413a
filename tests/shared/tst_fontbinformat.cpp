// Font file layout shared by the font maker, the designer and the emulator.
#include "shared/fontbinformat.h"

#include <QtTest>

using namespace pelmora::fontbin;

class TestFontBinFormat : public QObject
{
    Q_OBJECT
private slots:
    void tags_data()
    {
        // Each two-letter tag and the encoding it reads as. Matching is case-sensitive, so "un" is
        // its own encoding and "gb" is not GB. Unrecognised tags such as XY and gb read as 5, the
        // value tags() treats as Unknown.
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<int>("encoding");
        const QList<QPair<const char *, int>> rows = {{"GB", 0}, {"GK", 1}, {"BG", 2}, {"UN", 3}, {"AS", 4},
                                                      {"XY", 5}, {"un", 6}, {"GT", 7}, {"TF", 8}, {"SS", 9},
                                                      {"gb", 5}};
        for (const auto &row : rows)
            QTest::newRow(row.first) << QByteArray(row.first) << row.second;
    }

    void tags()
    {
        QFETCH(QByteArray, tag);
        QFETCH(int, encoding);
        QCOMPARE(int(encodingOfTag(tag[0], tag[1])), encoding);
        // Both XY and gb read as the unknown encoding, so it has no single tag to give back, and
        // only known encodings are checked in reverse.
        if (encoding != Unknown)
            QCOMPARE(QByteArray(tagOfEncoding(Encoding(encoding))), tag);
    }

    void glyphSizes_data()
    {
        // Formats 0 to 4 carry 1, 2, 4, 8 and 16 bits per pixel. A row is rounded up to whole
        // bytes and a glyph is rows times height; for example, 2 bpp at 5 wide is 10 bits, so 2
        // bytes, times 5 rows = 10.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("format");
        QTest::addColumn<qint64>("row");
        QTest::addColumn<qint64>("glyph");
        QTest::newRow("1bpp 12 wide") << 12 << 16 << 0 << qint64(2) << qint64(32);
        QTest::newRow("2bpp 5 wide") << 5 << 5 << 1 << qint64(2) << qint64(10);
        QTest::newRow("4bpp 3 wide") << 3 << 3 << 2 << qint64(2) << qint64(6);
        QTest::newRow("8bpp") << 7 << 9 << 3 << qint64(7) << qint64(63);
        QTest::newRow("argb4444") << 7 << 9 << 4 << qint64(14) << qint64(126);
        // Format 9 falls back to 1 bit per pixel: 16 bits, so 2 bytes per row.
        QTest::newRow("unknown format reads as 1bpp") << 16 << 16 << 9 << qint64(2) << qint64(32);
        QTest::newRow("zero width") << 0 << 16 << 0 << qint64(0) << qint64(0);
        // The largest glyph, 255 by 255 at 16 bits per pixel: 510 * 255 = 130050 bytes.
        QTest::newRow("largest") << 255 << 255 << 4 << qint64(510) << qint64(130050);
    }

    void glyphSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, format);
        QFETCH(qint64, row);
        QFETCH(qint64, glyph);
        QCOMPARE(rowBytes(width, format), row);
        QCOMPARE(glyphBytes(width, height, format), glyph);
    }

    void headerRoundTrip()
    {
        Header header;
        header.tag[0] = 'G';
        header.tag[1] = 'B';
        header.encoding = GB2312;
        header.width = 16;
        header.height = 16;
        header.startCode = 0xA1A0;
        header.endCode = 0xF7FE;
        header.pixelFormat = Bits2;
        for (int i = 0; i < kAsciiCount; ++i)
            header.asciiWidths[i] = static_cast<std::uint8_t>(i);
        const QByteArray bytes = serializeHeader(header);
        QCOMPARE(bytes.size(), kHeaderSize);
        // Head layout: tag, width, height, little-endian start and end codes (A1A0 stored as a0
        // a1), then the pixel format byte, 1 for Bits2.
        QCOMPARE(bytes.left(9).toHex(' '), QByteArray("47 42 10 10 a0 a1 fe f7 01"));
        Header back;
        QVERIFY(parseHeader(bytes, &back));
        QCOMPARE(int(back.encoding), int(GB2312));
        QCOMPARE(back.startCode, 0xA1A0);
        QCOMPARE(back.endCode, 0xF7FE);
        QCOMPARE(back.pixelFormat, int(Bits2));
        QCOMPARE(int(back.asciiWidths[94]), 94);
        // A head one byte short is refused.
        QVERIFY(!parseHeader(bytes.left(103), &back));
    }

    // Byte 8 of both heads: 0..4 as stored, any value above 4 as 0.
    void pixelFormatByte_data()
    {
        // Each stored byte is paired with the format that both a range font head and a string font
        // head should read from it.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("read");
        for (int format = 0; format <= 4; ++format)
            QTest::newRow(qPrintable(QStringLiteral("format %1").arg(format))) << format << format;
        QTest::newRow("5") << 5 << 0;
        QTest::newRow("7") << 7 << 0;
        QTest::newRow("255") << 255 << 0;
    }

    void pixelFormatByte()
    {
        QFETCH(int, stored);
        QFETCH(int, read);
        QCOMPARE(pixelFormatOfByte(stored), read);
        QByteArray range(kHeaderSize, '\0');
        // A range head tagged AS, all zero except byte 8.
        range[0] = 'A';
        range[1] = 'S';
        range[8] = char(stored);
        Header header;
        QVERIFY(parseHeader(range, &header));
        QCOMPARE(header.pixelFormat, read);
        // A string head is 9 bytes: the SS tag and seven more, with the format again at byte 8.
        QByteArray list = QByteArray("SS") + QByteArray(7, '\0');
        list[8] = char(stored);
        StringHeader stringHeader;
        QVERIFY(parseStringHeader(list, &stringHeader));
        QCOMPARE(stringHeader.pixelFormat, read);
    }

    void fileSizes()
    {
        Header ascii;
        ascii.encoding = Ascii;
        ascii.width = ascii.height = 16;
        ascii.startCode = ascii.endCode = 0xFFFF;
        // An ASCII font is the 104-byte head plus 95 glyphs of 32 bytes (16 by 16 at 1 bit): 3144.
        QCOMPARE(expectedFileSize(ascii), qint64(3144));

        Header gb = ascii;
        gb.encoding = GB2312;
        gb.startCode = 0xA1A0;
        gb.endCode = 0xA2FE;
        // Lead rows A1 and A2 each add 94 glyphs to the 95 ASCII ones.
        QCOMPARE(expectedFileSize(gb), qint64(104 + (95 + 188) * 32));

        Header gk = gb;
        gk.encoding = GBK;
        gk.startCode = 0x8140;
        gk.endCode = 0x81FE;
        // A single GBK lead row counts 192 glyphs in the size.
        QCOMPARE(expectedFileSize(gk), qint64(104 + (95 + 192) * 32));

        Header un = ascii;
        un.encoding = UnicodeWidth;
        un.startCode = 0x4E00;
        un.endCode = 0x4E09;
        // Ten Unicode codes, 4E00 to 4E09, plus 95, each counted as 33 bytes.
        QCOMPARE(expectedFileSize(un), qint64(104 + (10 + 95) * 33));

        Header empty = ascii;
        empty.width = 0;
        // A zero width has no valid size and gives -1.
        QCOMPARE(expectedFileSize(empty), qint64(-1));
    }

    void codePageOffsets_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("index");  // glyph index, -1 when absent
        // Indices count from 95, after the ASCII glyphs; a GB row holds the 94 trails A1 to FE, so
        // A2A1 is 95 + 94.
        QTest::newRow("GB first") << int(GB2312) << 0xA1A0 << 0xA1A1 << qint64(95);
        QTest::newRow("GB second row") << int(GB2312) << 0xA1A0 << 0xA2A1 << qint64(95 + 94);
        QTest::newRow("GB later start counts from its own lead") << int(GB2312) << 0xB0A1 << 0xB0A1 << qint64(95);
        // A code on a lead row before the start code's row gives -1, and so does trail A0, which
        // has no slot.
        QTest::newRow("GB before start row") << int(GB2312) << 0xB0A1 << 0xA1A1 << qint64(-1);
        QTest::newRow("GB trail without slot") << int(GB2312) << 0xA1A0 << 0xA1A0 << qint64(-1);
        // BIG5 trails 40 to 7F fill slots 0 to 63 and trails from A0 continue at 64; trails 80 to
        // 9F have no slot.
        QTest::newRow("BG low trail") << int(BIG5) << 0xA140 << 0xA17F << qint64(95 + 63);
        QTest::newRow("BG high trail") << int(BIG5) << 0xA140 << 0xA1A0 << qint64(95 + 64);
        QTest::newRow("BG gap") << int(BIG5) << 0xA140 << 0xA190 << qint64(-1);
        // GBK skips trail 7F: 7E is slot 62, 80 is slot 63 and FE is slot 189.
        QTest::newRow("GK before 7F") << int(GBK) << 0x8140 << 0x817E << qint64(95 + 62);
        QTest::newRow("GK 7F has no slot") << int(GBK) << 0x8140 << 0x817F << qint64(-1);
        QTest::newRow("GK after 7F") << int(GBK) << 0x8140 << 0x8180 << qint64(95 + 63);
        QTest::newRow("GK last") << int(GBK) << 0x8140 << 0x81FE << qint64(95 + 189);
        QTest::newRow("beyond end row") << int(GB2312) << 0xA1A0 << 0xF8A1 << qint64(-1);
    }

    void codePageOffsets()
    {
        QFETCH(int, encoding);
        QFETCH(int, start);
        QFETCH(int, code);
        QFETCH(qint64, index);
        Header header;
        header.encoding = Encoding(encoding);
        header.width = header.height = 16;
        header.startCode = start;
        header.endCode = 0xF7FE;
        const qint64 offset = codePageGlyphOffset(header, code);
        // Each slot is a 32-byte 16 by 16 glyph placed after the 104-byte head.
        QCOMPARE(offset, index < 0 ? qint64(-1) : 104 + index * 32);
    }

    void asciiAndUnicodeOffsets()
    {
        Header header;
        header.encoding = UnicodeWidth;
        header.width = header.height = 16;
        header.startCode = 0x4E00;
        header.endCode = 0x4E09;
        // ASCII glyphs start at code 0x20, so 'A' (0x41) is glyph 33; 0x7F lies past the 95 of
        // them.
        QCOMPARE(asciiGlyphOffset(header, 'A'), qint64(104 + 33 * 32));
        QCOMPARE(asciiGlyphOffset(header, 0x7F), qint64(-1));
        // Unicode entries follow the 95 ASCII glyphs at 33 bytes each, so 0x4E01 is entry 1;
        // 0x4E0A lies past the end code.
        QCOMPARE(unicodeEntryOffset(header, 0x4E01), qint64(104 + 95 * 32 + 33));
        QCOMPARE(unicodeEntryOffset(header, 0x4E0A), qint64(-1));
    }

    void stringFont()
    {
        StringHeader header;
        header.width = header.height = 16;
        header.count = 3;
        const QByteArray bytes = serializeStringHeader(header);
        // SS tag, width, height, a 16-bit little-endian count, the bytes 55 4e, then format 0: 9
        // bytes in all.
        QCOMPARE(bytes.toHex(' '), QByteArray("53 53 10 10 03 00 55 4e 00"));
        StringHeader back;
        QVERIFY(parseStringHeader(bytes, &back));
        QCOMPARE(back.count, 3);
        // The head, then 3 two-byte codes ending at byte 15, then 3 entries of 33 bytes: 9 + 6 +
        // 99 = 114.
        QCOMPARE(stringFileSize(back), qint64(114));
        QCOMPARE(stringEntryOffset(back, 0), qint64(15));
        // Index 3 equals the count and is refused.
        QCOMPARE(stringEntryOffset(back, 3), qint64(-1));
        // A head cut to 3 bytes and a head without the SS tag are both refused.
        QVERIFY(!parseStringHeader("SS\x10", &back));
        QVERIFY(!parseStringHeader(QByteArray("AB") + QByteArray(7, '\0'), &back));
    }

    // The index keeps the first or the last entry of a repeated code, as its reader asks.
    void stringCodeIndex_data()
    {
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("last");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("index");
        // 0x0041, 0x4E2D, 0x0041, 0x0042, 0x4E2D
        const QByteArray list("\x41\x00\x2D\x4E\x41\x00\x42\x00\x2D\x4E", 10);
        // The codes are little-endian 16-bit values: 0x41, 0x4E2D, 0x41, 0x42, 0x4E2D.
        QTest::newRow("repeated, first") << list << 5 << false << 0x41 << 0;
        QTest::newRow("repeated, last") << list << 5 << true << 0x41 << 2;
        QTest::newRow("repeated two-byte code, first") << list << 5 << false << 0x4E2D << 1;
        QTest::newRow("repeated two-byte code, last") << list << 5 << true << 0x4E2D << 4;
        QTest::newRow("single, first") << list << 5 << false << 0x42 << 3;
        QTest::newRow("single, last") << list << 5 << true << 0x42 << 3;
        QTest::newRow("not listed") << list << 5 << false << 0x43 << -1;
        QTest::newRow("above the largest listed") << list << 5 << true << 0x4E2E << -1;
        QTest::newRow("negative code") << list << 5 << false << -1 << -1;
        // With only 3 entries used, 0x42 (entry 3) is never seen, and the last 0x4E2D within reach
        // is entry 1.
        QTest::newRow("only the entries given") << list << 3 << true << 0x42 << -1;
        QTest::newRow("only the entries given, last") << list << 3 << true << 0x4E2D << 1;
        QTest::newRow("no entries") << list << 0 << false << 0x41 << -1;
        // Codes 0 and 0xFFFF are ordinary codes, found where they stand.
        QTest::newRow("code 0") << QByteArray("\x41\x00\x00\x00", 4) << 2 << false << 0 << 1;
        QTest::newRow("code 0xFFFF") << QByteArray("\xFF\xFF\x41\x00", 4) << 2 << false << 0xFFFF << 0;
    }

    void stringCodeIndex()
    {
        QFETCH(QByteArray, codes);
        QFETCH(int, entries);
        QFETCH(bool, last);
        QFETCH(int, code);
        QFETCH(int, index);
        const StringCodeIndex lookup(reinterpret_cast<const unsigned char *>(codes.constData()), entries,
                                     last ? RepeatedCode::Last : RepeatedCode::First);
        QCOMPARE(lookup.indexOf(code), index);
        // A default index, and one with no code data, find nothing for any code.
        QCOMPARE(StringCodeIndex().indexOf(code), -1);
        QCOMPARE(StringCodeIndex(nullptr, entries, RepeatedCode::First).indexOf(code), -1);
    }
};

QTEST_GUILESS_MAIN(TestFontBinFormat)
#include "tst_fontbinformat.moc"
