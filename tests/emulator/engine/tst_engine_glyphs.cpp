// Glyphs of every font kind the font maker makes, drawn by the engine's text routine, against
// the designer's preview of the same font and character.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/text.h"
#include "shared/fontbinformat.h"
#include "shared/fontrender.h"
#include "tests/emulator/engine/imagebuilder.h"
#include "tools/fontmaker/fontmaking.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;
namespace fb = pelmora::fontbin;

namespace {

// The page colour in RGB565. Widening each field by repeating its top bits gives (66, 65, 66): red
// 8 becomes 8 << 3 | 8 >> 2 = 66, and green 16 becomes 16 << 2 | 16 >> 4 = 65. pageColour()
// returns exactly this.
constexpr quint32 kPageColour565 = 0x4208;
// Magenta in RGB565 (red 31, green 0, blue 31). kInkRgb is the same ink at 8 bits, so the engine's
// cell and the preview are inked alike.
constexpr quint32 kInk565 = 0xF81F;
constexpr QRgb kInkRgb = 0xFF00FF;

// Every pixel the text leaves uninked must read back as this colour, and each expected ink pixel
// is blended over it.
QRgb pageColour()
{
    return qRgb(66, 65, 66);  // 0x4208 widened
}

// The cell is size × size and the source font is drawn at three quarters of it, 12 pixels for 16.
// Pixel formats 0, 1 and 2 are the 1, 2 and 4 bit glyph depths that the data rows name.
glyvar::FontRequest requestOf(int size, int pixelFormat)
{
    glyvar::FontRequest request;
    request.font = QFont(QStringLiteral("WenQuanYi Micro Hei"));
    request.font.setPixelSize(size * 3 / 4);
    request.settings.width = size;
    request.settings.height = size;
    request.settings.pixelFormat = pixelFormat;
    return request;
}

// An "UN" font (no width bytes) with the glyphs of an "un" font.
QByteArray unicodeWithoutWidths(const QByteArray &un)
{
    // The header and the ASCII glyphs are kept as they are. Then, for each code from startCode to
    // endCode inclusive, the glyph is taken one byte past its entry, which leaves the width byte
    // behind. The range 0x4E00 to 0x4E0F gives 16 glyphs.
    fb::Header header;
    fb::parseHeader(un, &header);
    const qint64 glyph = fb::glyphBytes(header.width, header.height, header.pixelFormat);
    QByteArray out = un.left(int(fb::kHeaderSize + fb::kAsciiCount * glyph));
    out[0] = 'U';
    out[1] = 'N';
    for (int code = header.startCode; code <= header.endCode; ++code)
        out += un.mid(int(fb::unicodeEntryOffset(header, code) + 1), int(glyph));
    return out;
}

// mode is the text mode the engine is asked for; size is the cell's width and height in pixels and
// also the text box's height.
struct FontCase {
    QByteArray file;
    int mode = 4;
    int size = 16;
};

// The engine's cell next to the designer's preview over the same page colour: the
// preview's levels give the ink, the module's ramp (2 bits 85 x L, 4 bits 18 x L) its alpha.
void compareCharacter(const FontCase &font, const QString &character, const QByteArray &bytes, int pixelFormat)
{
    // The preview renderer reads the font from a path, so the bytes go to a temporary file. The
    // inner block closes that file before the renderer opens it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("font.bin"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(font.file);
    }
    // The preview is drawn at the origin in the ink colour. Only each pixel's alpha is used below,
    // as the level of ink.
    const QImage preview = pelmora::renderFontBinText(0, 0, character, path, kInkRgb);
    QVERIFY(!preview.isNull());

    // The font is appended to a built image, and its address is handed to the engine as
    // fontAddress. The current page picture is set to format 16 with kPageColour565, and the
    // expected page colour below relies on that.
    ImageBuilder builder;
    builder.settings.panelWidth = 120;
    builder.settings.panelHeight = 40;
    const quint32 address = builder.append(font.file);
    startEngine(builder.build());
    engine.currentPagePicture.format = 16;
    engine.currentPagePicture.lengthOrColour = kPageColour565;
    TextRequest r;
    r.mode = quint16(font.mode);
    r.fontAddress = address;
    r.glyphWidth = quint8(font.size);
    r.glyphHeight = quint8(font.size);
    r.alignment = 3;
    r.paint.foreground = kInk565;
    // The box spans the whole 120-pixel panel width and one cell of height, so a single line is
    // drawn at the top left.
    r.left = 0;
    r.top = 0;
    r.right = 119;
    r.bottom = quint16(font.size - 1);
    r.text = reinterpret_cast<const quint8 *>(bytes.constData());
    r.length = quint16(bytes.size());
    drawText(r);
    // textLineWidth after drawText is the width the text took. Columns at or past it are expected
    // to keep the page colour.
    const int advance = engine.textLineWidth;
    QVERIFY(advance > 0);

    // The highest level per format is 1, 3 or 15. The preview's alpha is scaled down to a level:
    // alpha 200 at 2 bits gives 200 × 3 / 255 = 2, shown as alpha 85 × 2 = 170. At 4 bits, level 7
    // gives 18 × 7 = 126. A full level maps to 255.
    const int maximum = pixelFormat == 0 ? 1 : (pixelFormat == 1 ? 3 : 15);
    int inked = 0;
    for (int y = 0; y < font.size; ++y) {
        for (int x = 0; x < 120; ++x) {
            QRgb expected = pageColour();
            if (x < advance && x < preview.width() && y < preview.height()) {
                const int alpha = qAlpha(reinterpret_cast<const QRgb *>(preview.constScanLine(y))[x]);
                const int level = alpha * maximum / 255;
                if (level > 0) {
                    ++inked;
                    const int engineAlpha = level == maximum ? 255 : (maximum == 3 ? 85 * level : 18 * level);
                    // The expected pixel is built the way Qt blends: the premultiplied ink at the
                    // engine's alpha is drawn source-over on a page-coloured pixel, so the
                    // rounding must match exactly.
                    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
                    *reinterpret_cast<QRgb *>(one.scanLine(0)) = qPremultiply((QRgb(engineAlpha) << 24) | kInkRgb);
                    QImage under(1, 1, QImage::Format_ARGB32_Premultiplied);
                    under.fill(pageColour());
                    QPainter(&under).drawImage(0, 0, one);
                    expected = reinterpret_cast<const QRgb *>(under.constScanLine(0))[0];
                }
            }
            // Any single mismatch fails the test, with both values shown in hex.
            const QRgb got = reinterpret_cast<const QRgb *>(engine.layers.displayLayer.constScanLine(y))[x];
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3, expected %4")
                                     .arg(x).arg(y).arg(got, 8, 16, QLatin1Char('0')).arg(expected, 8, 16, QLatin1Char('0'))));
        }
    }
    // Without this check an empty preview would pass, since every pixel would be page colour.
    QVERIFY2(inked > 3, "the character has ink");
}

QByteArray utf16be(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xFF));
    }
    return out;
}

}  // namespace

class TestEngineGlyphs : public QObject
{
    Q_OBJECT

private slots:
    // Each row starts from a reset engine state.
    void init() { resetEngineState(); }

    void asciiFonts_data()
    {
        QTest::addColumn<int>("pixelFormat");
        QTest::addColumn<QString>("character");
        // Three formats by four characters make twelve rows.
        for (int pf = 0; pf <= 2; ++pf) {
            for (const char *c : {"A", "g", "W", "~"})
                QTest::newRow(qPrintable(QStringLiteral("%1 bits %2").arg(1 << pf).arg(QLatin1String(c))))
                    << pf << QString::fromLatin1(c);
        }
    }

    void asciiFonts()
    {
        QFETCH(int, pixelFormat);
        QFETCH(QString, character);
        FontCase font;
        font.file = glyvar::makeAsciiFont(requestOf(16, pixelFormat));
        font.mode = 4;
        compareCharacter(font, character, character.toLatin1(), pixelFormat);
    }

    void codePageFonts_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("pixelFormat");
        // Each range spans two lead bytes, and the rows take a code under each. The BIG5 rows test
        // a trail byte below 0x80 (0x40) and one above it (0xA4).
        QTest::newRow("GB2312 first row") << int(fb::GB2312) << 0xB0A1 << 0xB1FE << 0xB0A1 << 0;
        QTest::newRow("GB2312 second row") << int(fb::GB2312) << 0xB0A1 << 0xB1FE << 0xB1A1 << 1;
        QTest::newRow("GBK first row") << int(fb::GBK) << 0x8140 << 0x82FE << 0x8180 << 0;
        QTest::newRow("GBK second row") << int(fb::GBK) << 0x8140 << 0x82FE << 0x8240 << 2;
        QTest::newRow("BIG5 low trail") << int(fb::BIG5) << 0xA140 << 0xA4FF << 0xA440 << 0;
        QTest::newRow("BIG5 high trail") << int(fb::BIG5) << 0xA140 << 0xA4FF << 0xA4A4 << 1;
    }

    void codePageFonts()
    {
        QFETCH(int, encoding);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, code);
        QFETCH(int, pixelFormat);
        glyvar::FontRequest request = requestOf(16, pixelFormat);
        request.startCode = start;
        request.endCode = end;
        FontCase font;
        font.file = glyvar::makeCodePageFont(request, fb::Encoding(encoding));
        QVERIFY(!font.file.isEmpty());
        font.mode = encoding;  // the modes number the encodings alike
        // The preview needs the character as Unicode, so the two code bytes are decoded with the
        // codec of the encoding under test.
        const char *codec = encoding == fb::GB2312 ? "GB2312" : (encoding == fb::BIG5 ? "Big5" : "GBK");
        QByteArray bytes;
        // Lead byte first: 0xB1A1 becomes 0xB1, 0xA1, the same bytes the engine is given.
        bytes.append(char(code >> 8)).append(char(code & 0xFF));
        const QString character = QTextCodec::codecForName(codec)->toUnicode(bytes);
        compareCharacter(font, character, bytes, pixelFormat);
        // ASCII in a code-page text takes the font's ASCII part.
        compareCharacter(font, QStringLiteral("K"), QByteArray("K"), pixelFormat);
    }

    void unicodeFonts_data()
    {
        // true means the font maker's un font, drawn in text mode 6. false means the same glyphs
        // rewritten as an UN font, drawn in text mode 3.
        QTest::addColumn<bool>("widths");
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("pixelFormat");
        QTest::newRow("un") << true << QStringLiteral("\u4E01") << 1;
        QTest::newRow("un last code") << true << QStringLiteral("\u4E0F") << 2;
        QTest::newRow("un ASCII") << true << QStringLiteral("q") << 0;
        QTest::newRow("UN") << false << QStringLiteral("\u4E03") << 0;
        QTest::newRow("UN ASCII") << false << QStringLiteral("Z") << 2;
    }

    void unicodeFonts()
    {
        QFETCH(bool, widths);
        QFETCH(QString, character);
        QFETCH(int, pixelFormat);
        glyvar::FontRequest request = requestOf(16, pixelFormat);
        // Sixteen codes, 0x4E00 to 0x4E0F. The rows take the second code, the last one, a middle
        // one and ASCII.
        request.startCode = 0x4E00;
        request.endCode = 0x4E0F;
        FontCase font;
        font.file = glyvar::makeUnicodeFont(request);
        if (!widths)
            font.file = unicodeWithoutWidths(font.file);
        font.mode = widths ? 6 : 3;
        compareCharacter(font, character, utf16be(character), pixelFormat);
    }

    void stringFonts_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("pixelFormat");
        QTest::newRow("first") << QStringLiteral("\u4F60") << 0;
        QTest::newRow("later") << QStringLiteral("\u597D") << 2;
        QTest::newRow("Latin in the list") << QStringLiteral("A") << 1;
    }

    void stringFonts()
    {
        QFETCH(QString, character);
        QFETCH(int, pixelFormat);
        FontCase font;
        font.file = glyvar::makeStringFont(requestOf(16, pixelFormat),
                                           glyvar::stringFontCharacters(QStringLiteral("\u4F60A\u597D")));
        font.mode = 9;
        compareCharacter(font, character, utf16be(character), pixelFormat);
    }
};

QTEST_MAIN(TestEngineGlyphs)
#include "tst_engine_glyphs.moc"
