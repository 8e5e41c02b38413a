/*
 * Tests the font-file makers by building each file in memory and checking its byte layout.
 * requestOf builds a FontRequest; makeAsciiFont, makeStringFont, makeCodePageFont or
 * makeUnicodeFont turns it into a file. The checks cover the file's size, its leading header bytes
 * and chosen slices: the width table from byte 9 and the glyph block from byte 104. Each expected
 * glyph comes from a fresh GlyphWriter with the same font and settings, so a slice must match what
 * that writer draws for the same character. The code-page tests also parse the header with
 * fb::parseHeader and compare fb::codePageGlyphOffset with where the maker put the glyph.
 */
#include "shared/fontbinformat.h"
#include "tests/support/fstree.h"
#include "tools/fontmaker/fontmaking.h"

#include <QTextCodec>
#include <QtTest>

using namespace glyvar;
namespace fb = pelmora::fontbin;

// Registers fb::Encoding with the meta-type system so it can be a QTest data column and be read
// back with QFETCH in the data-driven tests.
Q_DECLARE_METATYPE(pelmora::fontbin::Encoding)

namespace {
// Builds a square cell of size × size with a font pixel size of three quarters of it, truncated
// (32 gives 24, 16 gives 12, 0 gives 0). It also sets the given pixel format, default 0, and a
// space divisor of 3.
FontRequest requestOf(const char *family, int size, int format = 0)
{
    FontRequest request;
    request.font = QFont(QString::fromLatin1(family));
    request.font.setPixelSize(size * 3 / 4);
    request.settings.width = size;
    request.settings.height = size;
    request.settings.pixelFormat = format;
    request.spaceDivisor = 3;
    return request;
}

// The glyph a writer of the same settings gives for text.
QByteArray renderedGlyph(const FontRequest &request, const QString &text, bool left, int *width = nullptr)
{
    // A new writer per call means no state carries over from an earlier glyph. The buffer starts
    // zeroed and is exactly glyphBytes long, so untouched pixels compare as 0.
    GlyphWriter writer(request.font, request.settings);
    QByteArray glyph(int(writer.glyphBytes()), '\0');
    const int w = writer.write(text, left, reinterpret_cast<uchar *>(glyph.data()));
    if (width)
        *width = w;
    return glyph;
}

// Splits a code into its high and low byte and decodes that two-byte sequence with the named
// codec. For example, 0xA2A1 becomes the bytes A2, A1.
QString decoded(const char *codec, int code)
{
    const char pair[2] = {char(code >> 8), char(code & 0xFF)};
    return QTextCodec::codecForName(codec)->toUnicode(pair, 2);
}
}  // namespace

class TestMakers : public QObject
{
    Q_OBJECT
private slots:
    // The file sizes are 104 header bytes plus 95 glyphs of size × size / 8 bytes. For 32 that is
    // 104 + 95 × 128 = 12264, for 16 it is 104 + 95 × 32 = 3144, and a zero size leaves only the
    // 104-byte header.
    void asciiFont_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("32 x 32") << 32 << 12264 << pelmora::test::hexBytes("41 53 20 20 FF FF FF FF 00 0A");
        QTest::newRow("16 x 16") << 16 << 3144 << pelmora::test::hexBytes("41 53 10 10 FF FF FF FF 00 05");
        QTest::newRow("no glyph size") << 0 << 104 << pelmora::test::hexBytes("41 53 00 00 FF FF FF FF 00 00");
    }

    void asciiFont()
    {
        QFETCH(int, size);
        QFETCH(int, fileSize);
        QFETCH(QByteArray, head);
        const FontRequest request = requestOf("DejaVu Sans", size);
        QList<int> progress;
        // The callback records every progress value the maker reports. Only the last one is
        // checked, and it must reach 100.
        const QByteArray file = makeAsciiFont(request, [&](int value) { progress << value; });
        QCOMPARE(file.size(), fileSize);
        QVERIFY(file.startsWith(head));
        QCOMPARE(progress.last(), 100);
        // With a zero cell there are no glyph bytes to slice, so only the size, header and
        // progress are checked.
        if (size == 0)
            return;
        // Pixel format 0 gives one bit per pixel, so a 32 × 32 glyph takes 128 bytes.
        const int glyph = size * size / 8;
        QCOMPARE(file.mid(104, glyph), QByteArray(glyph, '\0'));  // the space
        int width = 0;
        // Glyphs are stored in character order from 0x20. 'A' is index 33, so its glyph sits at
        // 104 + 33 × glyph and its width byte at 9 + 33 = 42.
        QCOMPARE(file.mid(104 + ('A' - 0x20) * glyph, glyph), renderedGlyph(request, "A", true, &width));
        QCOMPARE(int(uchar(file[9 + 'A' - 0x20])), width);
    }

    void stringFont()
    {
        // Repeats are dropped and first-seen order is kept, so "ab ab c" yields a, b, space, c.
        QCOMPARE(stringFontCharacters("ab ab c"), QVector<ushort>({'a', 'b', ' ', 'c'}));
        const QString outside = QString::fromUcs4(U"\U0001F600");
        // A character outside the 16-bit range comes back as its two UTF-16 code units, not as one
        // entry.
        QCOMPARE(stringFontCharacters(outside), QVector<ushort>({outside[0].unicode(), outside[1].unicode()}));

        const FontRequest request = requestOf("WenQuanYi Micro Hei", 16);
        const QVector<ushort> characters = stringFontCharacters(QString::fromUtf8("中a "));
        const QByteArray file = makeStringFont(request, characters);
        // The size is 9 bytes plus 2 code bytes per character, giving 15 for three characters.
        // Each character then adds one width byte and 32 glyph bytes, so 15 + 3 × 33 = 114.
        QCOMPARE(file.size(), 114);
        QCOMPARE(file.left(15), pelmora::test::hexBytes("53 53 10 10 03 00 55 4E 00 2D 4E 61 00 20 00"));
        int width = 0;
        // The first entry starts at byte 15 with its width, and its 32 glyph bytes follow at 16.
        QCOMPARE(file.mid(16, 32), renderedGlyph(request, QString::fromUtf8("中"), true, &width));
        QCOMPARE(int(uchar(file[15])), width);
        // A space is drawn like any character: width 1, no ink.
        QCOMPARE(int(uchar(file[15 + 2 * 33])), 1);
        // Taking mid from the space's width byte plus one to the end of the file yields exactly
        // its 32 glyph bytes, because the space is the last entry.
        QCOMPARE(file.mid(15 + 2 * 33 + 1), QByteArray(32, '\0'));
    }

    // glyphIndex counts 32-byte slots after the header, and the first 95 slots are the ASCII
    // glyphs. From A1A0, code B0A1 is 95 + 15 rows × 94 = 1505. A start of B0C5 still stores all
    // of row B0, so B0A1 is slot 95. For BIG5 the value is 320 = 95 + one 160-slot row + 65, and
    // for GBK 8180 it is 158 = 95 + 63.
    void codePageFont_data()
    {
        QTest::addColumn<fb::Encoding>("encoding");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("glyphIndex");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("left");
        QTest::newRow("GB2312 two rows") << fb::GB2312 << 0xA1A0 << 0xA2FE << 0xA2A1 << 95 + 94 << 2 << false;
        QTest::newRow("GB2312 B0A1") << fb::GB2312 << 0xA1A0 << 0xB0FE << 0xB0A1 << 1505 << 16 << false;
        QTest::newRow("GB2312 late start") << fb::GB2312 << 0xB0C5 << 0xB0FE << 0xB0A1 << 95 << 1 << false;
        QTest::newRow("GB2312 full-width row") << fb::GB2312 << 0xA3A1 << 0xA3FE << 0xA3C1 << 95 + 32 << 1 << true;
        QTest::newRow("BIG5 A2A1") << fb::BIG5 << 0xA140 << 0xA2FF << 0xA2A1 << 320 << 2 << false;
        QTest::newRow("GBK 8180") << fb::GBK << 0x8140 << 0x81FE << 0x8180 << 158 << 1 << false;
    }

    void codePageFont()
    {
        QFETCH(fb::Encoding, encoding);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, code);
        QFETCH(int, glyphIndex);
        QFETCH(int, rows);
        QFETCH(bool, left);
        FontRequest request = requestOf("WenQuanYi Micro Hei", 16);
        request.startCode = start;
        request.endCode = end;
        const QByteArray file = makeCodePageFont(request, encoding);
        const int glyph = 32;
        // The file holds whole rows: for every row in the range it stores storedSlotsPerRow slots,
        // even where the start or end code falls inside the row.
        QCOMPARE(file.size(), 104 + (95 + rows * fb::storedSlotsPerRow(encoding)) * glyph);
        fb::Header header;
        QVERIFY(fb::parseHeader(file, &header));
        QCOMPARE(header.startCode, start);
        QCOMPARE(header.endCode, end);
        QCOMPARE(header.width, 16);
        // The offset helper reads only the parsed header, so the maker's layout and fb's offset
        // arithmetic must agree for the chosen code.
        QCOMPARE(fb::codePageGlyphOffset(header, code), qint64(104 + glyphIndex * glyph));
        // These are the QTextCodec names used to turn the two-byte code back into the character
        // that is drawn for the comparison.
        const char *codec = encoding == fb::GB2312 ? "GB2312" : encoding == fb::BIG5 ? "Big5" : "GBK";
        const QByteArray expected = renderedGlyph(request, decoded(codec, code), left);
        QVERIFY(expected.count('\0') < expected.size());  // the character has ink
        QCOMPARE(file.mid(104 + glyphIndex * glyph, glyph), expected);
    }

    void asciiPartIsTheSameInEveryMaker()
    {
        // Format 1 at 24 pixels makes each ASCII glyph 6 × 24 = 144 bytes. asciiBytes therefore
        // spans all 95 of them.
        FontRequest request = requestOf("WenQuanYi Micro Hei", 24, 1);
        const QByteArray ascii = makeAsciiFont(request);
        const int asciiBytes = 95 * 6 * 24;
        request.startCode = 0xA1A0;
        request.endCode = 0xA1FE;
        const QByteArray gb = makeCodePageFont(request, fb::GB2312);
        request.startCode = 0x4E00;
        request.endCode = 0x4E00;
        const QByteArray un = makeUnicodeFont(request);
        // Both the 95-entry width table at byte 9 and the ASCII glyph block at byte 104 must match
        // byte for byte across the ASCII, code-page and Unicode makers.
        QCOMPARE(gb.mid(9, 95), ascii.mid(9, 95));
        QCOMPARE(gb.mid(104, asciiBytes), ascii.mid(104, asciiBytes));
        QCOMPARE(un.mid(9, 95), ascii.mid(9, 95));
        QCOMPARE(un.mid(104, asciiBytes), ascii.mid(104, asciiBytes));
        QCOMPARE(gb.left(2), QByteArray("GB"));
        // The same request gives the same bytes, whichever thread drew which glyph.
        request.startCode = 0xA1A0;
        request.endCode = 0xA1FE;
        QCOMPARE(makeCodePageFont(request, fb::GB2312), gb);
    }

    // A GBK range gives a width list with entries only when it covers row A3. Without it the list
    // is just the opening and closing brace lines.
    void gbkWidthList_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("widths");
        QTest::newRow("without A3") << 0x8140 << 0x81FE << 0;
        QTest::newRow("with A3") << 0xA340 << 0xA3FE << 95;
    }

    void gbkWidthList()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, widths);
        FontRequest request = requestOf("WenQuanYi Micro Hei", 16);
        request.startCode = start;
        request.endCode = end;
        QString list;
        // The empty third argument skips progress reporting. The fourth receives the width list as
        // text with CRLF line ends.
        const QByteArray file = makeCodePageFont(request, fb::GBK, {}, &list);
        QVERIFY(list.startsWith("{0,"));
        QVERIFY(list.endsWith("\r\n};"));
        const QStringList lines = list.split("\r\n");
        if (widths == 0) {
            QCOMPARE(list, QString("{0,\r\n};"));
            return;
        }
        // Seven pieces: six lines of entries and the closing "};".
        QCOMPARE(lines.size(), 7);
        QList<int> perLine;
        for (int i = 0; i < 6; ++i)
            perLine << lines[i].count(',') - (i == 0 ? 1 : 0);
        QCOMPARE(perLine, QList<int>({16, 16, 16, 16, 16, 15}));
        // The first entry is the width of A3A0's glyph, drawn left-aligned.
        int width = 0;
        renderedGlyph(request, decoded("GBK", 0xA3A1), true, &width);
        QCOMPARE(lines[0].section(',', 2, 2).toInt(), width);
        // One GBK row is stored as 192 slots of 32 bytes after the 95 ASCII slots.
        QCOMPARE(file.size(), 104 + (95 + 192) * 32);
    }

    void unicodeFont()
    {
        FontRequest request = requestOf("WenQuanYi Micro Hei", 32);
        request.startCode = 0x4E00;
        request.endCode = 0x4E01;
        const QByteArray file = makeUnicodeFont(request);
        // Each entry here is one width byte plus 32 × 32 / 8 = 128 glyph bytes. The size formula
        // charges 129 bytes for each of 2 + 95 entries on top of the header.
        QCOMPARE(file.size(), 104 + (2 + 95) * 129);
        QCOMPARE(file.left(9), pelmora::test::hexBytes("75 6E 20 20 00 4E 01 4E 00"));
        int width = 0;
        const QByteArray glyph = renderedGlyph(request, QString::fromUtf8("丁"), true, &width);
        // These are the fixed offsets of the second code's (4E01) width byte and its 128-byte
        // glyph.
        QCOMPARE(int(uchar(file[12393])), width);
        QCOMPARE(file.mid(12394, 128), glyph);
        request.endCode = 0x4E00;
        // A one-code range still counts one entry, giving 96 entries of 129 bytes.
        QCOMPARE(makeUnicodeFont(request).size(), 104 + 96 * 129);
    }

    void rangeLimits_data()
    {
        QTest::addColumn<fb::Encoding>("encoding");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("refusal");
        // An empty refusal means the range is accepted. Each other row sits one step outside a
        // bound and expects the message naming that bound.
        QTest::newRow("GB2312 lowest") << fb::GB2312 << 0xA1A0 << 0xF7FE << QString();
        QTest::newRow("GB2312 below") << fb::GB2312 << 0xA19F << 0xF7FE << "Font Start Code is less 0xA1A0";
        QTest::newRow("GB2312 above") << fb::GB2312 << 0xA1A0 << 0xF7FF << "Font End Code is over 0xF7FE";
        QTest::newRow("BIG5 below") << fb::BIG5 << 0xA13F << 0xA2FF << "Font Start Code is less 0xA140";
        QTest::newRow("BIG5 above") << fb::BIG5 << 0xA140 << 0xFA00 << "Font End Code is over 0xF9FF";
        QTest::newRow("GBK highest") << fb::GBK << 0x8140 << 0xFEFE << QString();
        QTest::newRow("GBK above") << fb::GBK << 0x8140 << 0xFEFF << "Font End Code is over 0xFEFE";
        QTest::newRow("GBK below") << fb::GBK << 0x813F << 0xFEFE << "Font Start Code is less 0x8140";
    }

    void rangeLimits()
    {
        QFETCH(fb::Encoding, encoding);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, refusal);
        // Only the message is compared, so the wording of each refusal is part of what this test
        // fixes.
        QCOMPARE(codePageRangeRefusal(encoding, start, end), refusal);
    }
};

QTEST_MAIN(TestMakers)
#include "tst_makers.moc"
