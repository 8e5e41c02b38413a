// Font file header, glyph rasteriser and system-font drawing.
#include "shared/fontfile.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace pelmora;
namespace fb = pelmora::fontbin;
using pelmora::test::hexBytes;

namespace {
// The header takes any two tag characters and range, and gives ASCII width entry i the value i. A
// test can thus see which entry ended up where, as with index 94 below.
QByteArray header(const char *tag, int w, int h, int format, int start = 0xA1A1, int end = 0xF7FE)
{
    fb::Header hd;
    hd.tag[0] = tag[0];
    hd.tag[1] = tag[1];
    hd.width = w;
    hd.height = h;
    hd.pixelFormat = format;
    hd.startCode = start;
    hd.endCode = end;
    for (int i = 0; i < fb::kAsciiCount; ++i)
        hd.asciiWidths[i] = quint8(i);
    QByteArray bytes = fb::serializeHeader(hd);
    // Byte 8 is overwritten after serializing, so the parser sees the raw format.
    bytes[8] = char(format);  // as stored, also values above 4
    return bytes;
}

// The return value of the parse is ignored. The colour is set afterwards, since the parser does
// not fill it in.
FontBinInfo info(int w, int h, int format, quint32 colour)
{
    FontBinInfo i;
    parseFontBinHeader(i, header("GB", w, h, format));
    i.colour = colour;
    return i;
}

// The fill is needed because a new QImage holds uninitialised pixels.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}
}  // namespace

class TestFontFile : public QObject
{
    Q_OBJECT

private slots:
    void headerFields()
    {
        QByteArray bytes = header("GB", 16, 24, 2, 0xA1A1, 0xF7FE);
        FontBinInfo i;
        // The colour is set before parsing to show that the parse leaves it alone.
        i.colour = 0x123456;
        QVERIFY(parseFontBinHeader(i, bytes));
        QCOMPARE(int(i.width), 16);
        QCOMPARE(int(i.height), 24);
        QCOMPARE(int(i.startCode), 0xA1A1);
        QCOMPARE(int(i.endCode), 0xF7FE);
        QCOMPARE(int(i.pixelFormat), 2);
        QCOMPARE(int(i.encoding), 0);
        QCOMPARE(int(i.asciiWidths[94]), 94);
        QCOMPARE(i.colour, 0x123456u);
        QCOMPARE(QByteArray(i.tag, 2), QByteArray("GB"));
        FontBinInfo untouched;
        // A header cut to 103 bytes is refused. The refused parse must also leave the encoding at
        // its default of Unknown.
        QVERIFY(!parseFontBinHeader(untouched, bytes.left(103)));
        QCOMPARE(int(untouched.encoding), int(fb::Unknown));
    }

    void tagsAndStride_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("extra");
        // Tags match case-sensitively. Upper-case GB, GK, BG, UN and AS give 0 to 4. "Un" and the
        // lower-case forms of the other tags (except "un") give 5. "un" gives 6, and GT, TF and SS
        // give 7 to 9.
        QTest::newRow("GB") << QByteArray("GB") << 0 << 0;
        QTest::newRow("GK") << QByteArray("GK") << 1 << 0;
        QTest::newRow("BG") << QByteArray("BG") << 2 << 0;
        QTest::newRow("UN") << QByteArray("UN") << 3 << 0;
        QTest::newRow("AS") << QByteArray("AS") << 4 << 0;
        QTest::newRow("gb lower case") << QByteArray("gb") << 5 << 0;
        QTest::newRow("gk lower case") << QByteArray("gk") << 5 << 0;
        QTest::newRow("bg lower case") << QByteArray("bg") << 5 << 0;
        QTest::newRow("as lower case") << QByteArray("as") << 5 << 0;
        QTest::newRow("Un mixed case") << QByteArray("Un") << 5 << 0;
        QTest::newRow("gt lower case") << QByteArray("gt") << 5 << 0;
        QTest::newRow("tf lower case") << QByteArray("tf") << 5 << 0;
        QTest::newRow("ss lower case") << QByteArray("ss") << 5 << 0;
        // "extra" is the number of bytes a record holds beyond the glyph itself. Only "un" and
        // "SS" have one.
        QTest::newRow("un") << QByteArray("un") << 6 << 1;
        QTest::newRow("GT") << QByteArray("GT") << 7 << 0;
        QTest::newRow("TF") << QByteArray("TF") << 8 << 0;
        QTest::newRow("SS") << QByteArray("SS") << 9 << 1;
    }

    void tagsAndStride()
    {
        QFETCH(QByteArray, tag);
        QFETCH(int, encoding);
        QFETCH(int, extra);
        FontBinInfo i;
        QVERIFY(parseFontBinHeader(i, header(tag.constData(), 13, 16, 0)));
        QCOMPARE(int(i.encoding), encoding);
        // 13 pixels of 1 bit need 2 bytes a row, and 16 rows give 32 bytes.
        QCOMPARE(i.glyphBytes, 32u);
        QCOMPARE(i.glyphStride, 32u + extra);
    }

    void glyphSizes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("bytes");
        // For 13 × 16 glyphs: 1 bit per pixel is 2 bytes a row (32 in all), 2 bits is 26 bits or 4
        // bytes (64), 4 bits is 52 bits or 7 bytes (112), 8 bits is 13 bytes (208), and aRGB4444
        // is 26 bytes (416).
        QTest::newRow("1 bit") << 0 << 0 << 32;
        QTest::newRow("2 bits") << 1 << 1 << 64;
        QTest::newRow("4 bits") << 2 << 2 << 112;
        QTest::newRow("8 bits") << 3 << 3 << 208;
        QTest::newRow("aRGB4444") << 4 << 4 << 416;
        // A stored format above 4 is read as 0, giving the 1-bit size.
        QTest::newRow("format 7 reads as 0") << 7 << 0 << 32;
    }

    void glyphSizes()
    {
        QFETCH(int, format);
        QFETCH(int, stored);
        QFETCH(int, bytes);
        FontBinInfo i;
        QVERIFY(parseFontBinHeader(i, header("GB", 13, 16, format)));
        QCOMPARE(int(i.pixelFormat), stored);
        QCOMPARE(int(i.glyphBytes), bytes);
    }

    void rasterizesRowsAndLevels_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("row");  // one row; the glyph is 1 row high
        QTest::addColumn<QVector<int>>("alphas");
        // 13 pixels of 1 bit: 2 bytes, 16 columns; the three last columns come from the
        // three low bits of the second byte.
        QTest::newRow("1 bit, 13 wide") << 13 << 0 << hexBytes("80 07")
                                        << QVector<int>{255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255};
        // 0x1B holds the 2-bit levels 0, 1, 2 and 3, each scaled by 85.
        QTest::newRow("2 bits") << 4 << 1 << hexBytes("1B") << QVector<int>{0, 85, 170, 255};
        // The nibbles 1, F, 8 and 0 are scaled by 17. Four alphas come out for a width of 3,
        // because the two bytes fill four columns.
        QTest::newRow("4 bits") << 3 << 2 << hexBytes("1F 80") << QVector<int>{17, 255, 136, 0};
    }

    void rasterizesRowsAndLevels()
    {
        QFETCH(int, width);
        QFETCH(int, format);
        QFETCH(QByteArray, row);
        QFETCH(QVector<int>, alphas);
        // The colour is blue and the glyph one row high. A fully inked pixel must be the colour
        // with alpha 255, so partial levels are checked only by alpha.
        const FontBinInfo i = info(width, 1, format, 0x0000FF);
        const QImage glyph = rasterizeGlyph(row, i);
        QCOMPARE(glyph.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(glyph.width(), alphas.size());
        QCOMPARE(glyph.height(), 1);
        for (int x = 0; x < alphas.size(); ++x) {
            const QRgb p = glyph.pixel(x, 0);
            QCOMPARE(qAlpha(p), alphas[x]);
            if (alphas[x] == 255)
                QCOMPARE(p, 0xFF0000FFu);
        }
    }

    void rasterizeRefuses_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("bytes");
        // The 8-bit and aRGB4444 formats are not rasterised, and return a null image.
        QTest::newRow("8 bits") << 3 << 64;
        QTest::newRow("aRGB4444") << 4 << 128;
        // An 8 × 8 1-bit glyph needs 8 bytes, so 7 are refused.
        QTest::newRow("glyph shorter than its size") << 0 << 7;
    }

    void rasterizeRefuses()
    {
        QFETCH(int, format);
        QFETCH(int, bytes);
        QVERIFY(rasterizeGlyph(QByteArray(bytes, '\xFF'), info(8, 8, format, 0xFFFFFF)).isNull());
    }

    void inkedWidths_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("width");
        // The result never falls below 1, even with no image or no ink.
        QTest::newRow("no columns") << QImage() << 1;
        QTest::newRow("empty") << canvas(12, 4) << 1;
        QImage one = canvas(12, 4);
        // A dark but non-black opaque pixel counts as ink.
        one.setPixel(5, 2, 0xFF010000u);
        QTest::newRow("only column 5") << one << 1;
        QImage two = canvas(12, 4);
        two.setPixel(2, 0, 0xFF00FF00u);
        // The mask leaves 0x40000040, a quarter-alpha blue. Even a faint pixel marks its column,
        // so the width runs from column 2 to column 9: 9 − 2 + 1 = 8.
        two.setPixel(9, 3, 0x400000FFu & 0x40404040u);
        QTest::newRow("columns 2 and 9") << two << 8;
        QImage black = canvas(12, 4);
        black.fill(Qt::black);
        // Opaque black pixels do not count as ink, so ink depends on colour as well as alpha.
        QTest::newRow("opaque black is no ink") << black << 1;
    }

    void inkedWidths()
    {
        QFETCH(QImage, image);
        QFETCH(int, width);
        QCOMPARE(inkedWidth(image), width);
    }

    void systemFontText()
    {
        // The glyph height, 24, and the colour come from the font info. The 40-pixel width plays
        // no part in the checks below.
        FontBinInfo i = info(40, 24, 0, 0x00FF00);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        const QImage space = renderTextWithFont(i, font, QStringLiteral(" "));
        // A space has no ink, so its width is inkedWidth's minimum of 1 plus the 2 trailing
        // columns.
        QCOMPARE(space.width(), 3);
        QCOMPARE(space.height(), 24);

        const QImage letter = renderTextWithFont(i, font, QStringLiteral("H"));
        QVERIFY(letter.width() > 3);
        QCOMPARE(letter.height(), 24);
        QCOMPARE(letter.format(), QImage::Format_ARGB32_Premultiplied);
        bool green = false;
        for (int y = 0; y < letter.height(); ++y) {
            for (int x = 0; x < letter.width(); ++x) {
                const QRgb p = letter.pixel(x, y);
                if (qAlpha(p) == 255 && p == 0xFF00FF00u)
                    green = true;
                // The last two columns of any drawn text are fully transparent.
                if (x >= letter.width() - 2)
                    QCOMPARE(qAlpha(p), 0);
            }
        }
        QVERIFY(green);
        // The inked columns start at the left edge, whatever the letter's left bearing,
        // and end 2 columns before the right edge: the whole letter is kept.
        QCOMPARE(inkedWidth(letter), letter.width() - 2);
        // The H's left stroke must reach column 0 at mid-height.
        QVERIFY(qAlpha(letter.pixel(0, 12)) > 0 || qAlpha(letter.pixel(0, 8)) > 0);
    }
};

// Text drawing with QFont needs a GUI application object, unlike the writer tests.
QTEST_MAIN(TestFontFile)
#include "tst_fontfile.moc"
