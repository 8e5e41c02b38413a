/*
 * Data-driven QtTest cases for the font maker's glyph code: packing a glyph picture into pixel
 * formats, measuring and drawing ink, reading character codes, and laying out previews. Each row
 * gives an input and the exact expected result. The helpers make a one-colour cell, settings with
 * a default threshold of 50, and a packed output buffer.
 */
#include "tools/fontmaker/glyphpreview.h"
#include "tools/fontmaker/glyphrender.h"

#include <QtTest>

using namespace glyvar;

namespace {
QImage cell(int w, int h, QRgb fill = 0xFF000000)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

GlyphSettings settingsOf(int w, int h, int format, int threshold = 50)
{
    GlyphSettings s;
    s.width = w;
    s.height = h;
    s.pixelFormat = format;
    s.threshold = threshold;
    return s;
}

QByteArray packed(const QImage &image, const GlyphSettings &s, int bytes)
{
    // Prefilled with 0x5A so that any byte packGlyph leaves unwritten fails the comparison.
    QByteArray out(bytes, '\x5A');
    packGlyph(image, s, reinterpret_cast<uchar *>(out.data()));
    return out;
}
}  // namespace

class TestGlyphs : public QObject
{
    Q_OBJECT
private slots:
    void packsOnePixel_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<QByteArray>("bytes");
        // Format numbers follow the row names: 0 to 3 are 1, 2, 4 and 8 bits, and 4 is argb4444. A
        // white pixel fills the top bits of the first byte, so 1 bit gives 0x80 and 2 bits give
        // 0xC0.
        QTest::newRow("1 bit white") << 0 << QRgb(0xFFFFFFFF) << QByteArray("\x80", 1);
        QTest::newRow("2 bits white") << 1 << QRgb(0xFFFFFFFF) << QByteArray("\xC0", 1);
        QTest::newRow("4 bits white") << 2 << QRgb(0xFFFFFFFF) << QByteArray("\xF0", 1);
        QTest::newRow("8 bits white") << 3 << QRgb(0xFFFFFFFF) << QByteArray("\xFF", 1);
        QTest::newRow("argb4444 white") << 4 << QRgb(0xFFFFFFFF) << QByteArray("\xFF\xFF", 2);
        QTest::newRow("1 bit black") << 0 << QRgb(0xFF000000) << QByteArray("\x00", 1);
        QTest::newRow("2 bits black") << 1 << QRgb(0xFF000000) << QByteArray("\x00", 1);
        QTest::newRow("4 bits black") << 2 << QRgb(0xFF000000) << QByteArray("\x00", 1);
        QTest::newRow("8 bits black") << 3 << QRgb(0xFF000000) << QByteArray("\x00", 1);
        QTest::newRow("argb4444 black") << 4 << QRgb(0xFF000000) << QByteArray("\x00\x00", 2);
        // With the threshold at 50, grey 50 stays off and grey 51 turns on.
        QTest::newRow("1 bit grey 50 is off") << 0 << qRgb(50, 50, 50) << QByteArray("\x00", 1);
        QTest::newRow("1 bit grey 51 is on") << 0 << qRgb(51, 51, 51) << QByteArray("\x80", 1);
        // Grey 127 is below 128, so 2 bits give level 1, which is 01 in the top two bits: 0x40.
        QTest::newRow("2 bits grey 127") << 1 << qRgb(127, 127, 127) << QByteArray("\x40", 1);
        QTest::newRow("4 bits grey 0x9C") << 2 << qRgb(0x9C, 0x9C, 0x9C) << QByteArray("\x90", 1);
        // Each of the four nibbles is 9, the top nibble of 0x9C.
        QTest::newRow("argb4444 grey 0x9C") << 4 << qRgb(0x9C, 0x9C, 0x9C) << QByteArray("\x99\x99", 2);
        // Pure red expects 0x57 = 87, which is 255 * 11 / 32 rounded down, with 11 taken from the
        // name's weights that sum to 32.
        QTest::newRow("8 bits weights 11/16/5") << 3 << qRgb(255, 0, 0) << QByteArray("\x57", 1);
    }

    void packsOnePixel()
    {
        QFETCH(int, format);
        QFETCH(QRgb, pixel);
        QFETCH(QByteArray, bytes);
        QCOMPARE(packed(cell(1, 1, pixel), settingsOf(1, 1, format), bytes.size()), bytes);
    }

    void packsRows_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("row");
        // Every pixel white: the bits beyond a row's last pixel stay 0.
        QTest::newRow("1 bit, 10 wide") << 0 << 10 << QByteArray("\xFF\xC0", 2);
        QTest::newRow("1 bit, 12 wide") << 0 << 12 << QByteArray("\xFF\xF0", 2);
        QTest::newRow("2 bits, 5 wide") << 1 << 5 << QByteArray("\xFF\xC0", 2);
        QTest::newRow("4 bits, 3 wide") << 2 << 3 << QByteArray("\xFF\xF0", 2);
        QTest::newRow("8 bits, 2 wide") << 3 << 2 << QByteArray("\xFF\xFF", 2);
    }

    void packsRows()
    {
        QFETCH(int, format);
        QFETCH(int, width);
        QFETCH(QByteArray, row);
        // Two rows give twice the row's bytes: each row starts on a fresh byte rather than running
        // on from the last one.
        QCOMPARE(packed(cell(width, 2, 0xFFFFFFFF), settingsOf(width, 2, format), 2 * row.size()), row + row);
    }

    void packsPixelOrder()
    {
        QImage image = cell(10, 1);
        image.setPixel(0, 0, 0xFFFFFFFF);
        image.setPixel(9, 0, 0xFFFFFFFF);
        // Pixel 0 is the top bit of the first byte and pixel 9 is bit 6 of the second, so pixels
        // run from the top bit down.
        QCOMPARE(packed(image, settingsOf(10, 1, 0), 2), QByteArray("\x80\x40", 2));
        // Pixels beyond the image count as black.
        QCOMPARE(packed(cell(1, 1, 0xFFFFFFFF), settingsOf(2, 2, 3), 4), QByteArray("\xFF\x00\x00\x00", 4));
    }

    void measuresInk_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("width");
        // Starting from -1 the loop draws nothing, and no ink measures 1 wide, as does the null
        // image checked below.
        QTest::newRow("no ink") << -1 << -1 << 1;
        QTest::newRow("columns 3 to 7") << 3 << 7 << 5;
        QTest::newRow("one column") << 0 << 0 << 1;
    }

    void measuresInk()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, width);
        QImage image = cell(16, 4);
        for (int x = from; x >= 0 && x <= to; ++x)
            image.setPixel(x, x % 4, qRgb(0, 0, 1));
        QCOMPARE(measureInkedWidth(image), width);
        QCOMPARE(measureInkedWidth(QImage()), 1);
    }

    void drawsShiftedAndLeftAligned()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        GlyphSettings s = settingsOf(32, 32, 0);
        QImage centred = cell(32, 32);
        drawCharacterGlyph(centred, font, QStringLiteral("I"), s, false);
        const int width = measureInkedWidth(centred);
        QVERIFY(width > 0);
        int firstInked = -1;
        for (int x = 0; x < 32 && firstInked < 0; ++x) {
            for (int y = 0; y < 32; ++y) {
                if (centred.pixel(x, y) & 0xFFFFFF) {
                    firstInked = x;
                    break;
                }
            }
        }
        QVERIFY(firstInked > 5);  // centred
        QImage left = cell(32, 32);
        drawCharacterGlyph(left, font, QStringLiteral("I"), s, true);
        QCOMPARE(measureInkedWidth(left), width);
        bool inkAtZero = false;
        for (int y = 0; y < 32; ++y)
            inkAtZero = inkAtZero || (left.pixel(0, y) & 0xFFFFFF);
        QVERIFY(inkAtZero);
        // Shifted right by 3: the first three columns come from outside the scratch image.
        s.x0 = 3;
        QImage shifted = cell(32, 32);
        drawCharacterGlyph(shifted, font, QStringLiteral("I"), s, false);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 3; ++x)
                QCOMPARE(shifted.pixel(x, y), QRgb(0));
            QCOMPARE(shifted.pixel(firstInked + 3, y), centred.pixel(firstInked, y));
        }
        // On Qt 5's scale, 50 is normal and 75 is bold; the test holds that the bold call leaves
        // the caller's font bold.
        QCOMPARE(font.weight(), 50);
        s.bold = true;
        drawCharacterGlyph(shifted, font, QStringLiteral("I"), s, false);
        QCOMPARE(font.weight(), 75);
    }

    void codes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        // Only the first four digits count, in either case. In the last row the pair holding G
        // gives 00, so the result is 0xA100.
        QTest::newRow("lower case") << "a1a0" << 0xA1A0;
        QTest::newRow("upper case") << "A1A0" << 0xA1A0;
        QTest::newRow("longer") << "A1A0FF" << 0xA1A0;
        QTest::newRow("not a digit") << "A1G0" << 0xA100;
    }

    void codes()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(codeOfField(text), code);
    }

    void characters_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        // Encoding numbers follow the row names: 0 is GB2312, 1 is BIG5, 2 is GBK and 3 is
        // UniCode.
        QTest::newRow("GB2312") << "BBAA" << 0 << QString::fromUtf8("华");
        QTest::newRow("UniCode") << "4E00" << 3 << QString::fromUtf8("一");
        QTest::newRow("UniCode zero") << "0000" << 3 << QString();
        // Two bytes below 0x80 give two ASCII characters and a trailing zero byte is dropped; a
        // zero lead byte or fewer than four digits gives empty text.
        QTest::newRow("two ASCII bytes") << "4142" << 0 << "AB";
        QTest::newRow("ASCII then zero") << "4100" << 0 << "A";
        QTest::newRow("zero lead") << "0041" << 2 << QString();
        QTest::newRow("BIG5") << "A440" << 1 << QString::fromUtf8("一");
        QTest::newRow("GBK") << "8140" << 2 << QString::fromUtf8("丂");
        QTest::newRow("too short") << "BBA" << 0 << QString();
    }

    void characters()
    {
        QFETCH(QString, code);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        QCOMPARE(characterOfCode(code, encoding), text);
    }

    void hexText()
    {
        // Padded to four upper-case digits but never cut: 0x12345 keeps all five.
        QCOMPARE(hexCodeText(0xa1a0, 4), QString("A1A0"));
        QCOMPARE(hexCodeText(0x81, 4), QString("0081"));
        QCOMPARE(hexCodeText(0x12345, 4), QString("12345"));
    }

    void previewCells()
    {
        QImage canvas = clearedPreviewCanvas(2, 2);
        // Two cells a side make 9 pixels: 2 * 4 + 1, cells of 3 pixels between 1-pixel lines.
        QCOMPARE(canvas.size(), QSize(9, 9));
        // Filling at (6, 5) colours only the 3 x 3 interior from 5 to 7 on both axes; every other
        // pixel, grid lines included, stays black.
        fillPreviewCell(canvas, 6, 5, Qt::white);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const bool inCell = x >= 5 && x <= 7 && y >= 5 && y <= 7;
                QCOMPARE(canvas.pixel(x, y), inCell ? QRgb(0xFFFFFFFF) : QRgb(0xFF000000));
            }
        }
    }

    void userPatternLevels_data()
    {
        QTest::addColumn<int>("gray");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("level");
        QTest::newRow("1 bit at limit") << 50 << 0 << 0;
        QTest::newRow("1 bit above") << 51 << 0 << 255;
        // 2-bit levels step at 64, 128 and 192 to 0x55, 0xAA and 0xFF.
        QTest::newRow("2 bits 63") << 63 << 1 << 0x00;
        QTest::newRow("2 bits 64") << 64 << 1 << 0x55;
        QTest::newRow("2 bits 128") << 128 << 1 << 0xAA;
        QTest::newRow("2 bits 192") << 192 << 1 << 0xFF;
        // 4 bits repeat the top nibble (0x99), while argb4444 leaves the low nibble 0 (0x90).
        QTest::newRow("4 bits") << 0x9C << 2 << 0x99;
        QTest::newRow("8 bits") << 0x9C << 3 << 0x9C;
        QTest::newRow("argb4444") << 0x9C << 4 << 0x90;
    }

    void userPatternLevels()
    {
        QFETCH(int, gray);
        QFETCH(int, format);
        QFETCH(int, level);
        QCOMPARE(userPatternLevel(gray, format, 50), level);
    }

    void previews()
    {
        QImage glyph = cell(2, 1);
        glyph.setPixel(1, 0, 0xFFFFFFFF);
        const QImage user = userPatternImage(glyph, 2, 1, 0, 50);
        // A 2 x 1 glyph gives 9 x 5: 2 * 4 + 1 by 1 * 4 + 1.
        QCOMPARE(user.size(), QSize(9, 5));
        QCOMPARE(user.pixel(0, 0), qRgb(119, 119, 119));  // grid
        QCOMPARE(user.pixel(2, 2), qRgb(0, 0, 0));        // cell of the black pixel
        QCOMPARE(user.pixel(6, 2), qRgb(255, 255, 255));  // cell of the white pixel
        const QImage system = systemPatternImage(glyph, 2, 1);
        QCOMPARE(system.pixel(7, 2), qRgb(255, 255, 255));
        QCOMPARE(system.pixel(8, 2), qRgb(0, 0, 0));  // the last column stays black
        QCOMPARE(system.pixel(0, 0), qRgb(0, 0, 0));
    }

    void previewPlace_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QRect>("geometry");
        // The square is centred in 501 pixels, the size the 125 row fills: (501 - 129) / 2 = 186,
        // and a 1-pixel square sits at 250.
        QTest::newRow("32 x 32") << 129 << QRect(186, 186, 129, 129);
        QTest::newRow("125 x 125") << 501 << QRect(0, 0, 501, 501);
        QTest::newRow("empty") << 1 << QRect(250, 250, 1, 1);
    }

    void previewPlace()
    {
        QFETCH(int, size);
        QFETCH(QRect, geometry);
        QCOMPARE(previewGeometry(size, size), geometry);
    }
};

QTEST_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
