// Glyph cells composed in place on the display against the cell composed in composeLayer
// and copied to the display: every background source, cells on and over the screen's
// edge, page pixels missing from the image and cells larger than a transfer; and texts
// whose cells take the background their box's restore put down.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/glyphs.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/text.h"
#include "shared/fontbinformat.h"
#include "tests/emulator/engine/imagebuilder.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;
namespace fb = pelmora::fontbin;

namespace {

// The screen is 200 by 250. Every row of page pixels in the image takes 2 × 200 = 400 bytes.
constexpr int kWidth = 200;
constexpr int kHeight = 250;
constexpr int kGlyphWidth = 8;

// Each value names a background source for a glyph cell. setUp maps Page565 to page format 0,
// Page4444 to 2, PageZip to 3 and PageColour to 16. It maps Fill to the paint's fillBackground,
// and Given and Backdrop to backgroundSource 1 and 2.
enum Background { Fill, Page565, PageColour, PageZip, Backdrop, Given, Page4444 };

// A 2-bit ASCII font whose glyphs mix all four levels.
QByteArray mixedFont(int h)
{
    fb::Header header;
    header.tag[0] = 'A';
    header.tag[1] = 'S';
    header.width = kGlyphWidth;
    header.height = quint8(h);
    // Pixel format 1 gives two bits per pixel, so an 8-wide row takes 2 bytes and a glyph takes 2
    // × h bytes.
    header.pixelFormat = 1;
    header.startCode = 0xFFFF;
    header.endCode = 0xFFFF;
    for (int c = 0x20; c <= 0x7E; ++c)
        header.asciiWidths[c - 0x20] = kGlyphWidth;
    QByteArray file = fb::serializeHeader(header);
    // The bytes come from a formula of the character code and the byte index. Neighbouring bytes
    // differ, so a cell shows every level instead of a solid block.
    for (int c = 0x20; c <= 0x7E; ++c)
        for (int i = 0; i < 2 * h; ++i)
            file.append(char((c * 29 + i * 71) & 0xFF));
    return file;
}

// RGB565 pixels that differ from their neighbours, rows rows of the screen's width.
QByteArray pagePixels(int rows)
{
    QByteArray bytes;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The value is truncated to 16 bits and stored low byte first. For example, x 1, y 0
            // gives 131, stored as bytes 0x83, 0x00. Neighbours differ, so a copy shifted by a
            // pixel or a row would not match.
            const quint16 v = quint16(x * 131 + y * 977);
            bytes.append(char(v & 0xFF)).append(char(v >> 8));
        }
    return bytes;
}

void fillPattern(QImage &image, quint32 seed)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | ((quint32(x) * 2654435761u + quint32(y) * 40503u + seed) & 0xFFFFFFu));
}

struct Fixture {
    FontRef font;
    TextPaint paint;
    quint32 page = 0;
    quint32 given = 0;
};

// The engine on an image with the font, a picture and the page; the page picture, the
// backgrounds and the paint set for the background kind.
Fixture setUp(int background, int glyphHeight, int model, int pageRows)
{
    Fixture f;
    ImageBuilder builder;
    builder.settings.panelWidth = kWidth;
    builder.settings.panelHeight = kHeight;
    const quint32 fontAddress = builder.append(mixedFont(glyphHeight));
    // The given picture is the page pattern with its first 7 rows dropped, so at any point its
    // pixels differ from the page's.
    f.given = builder.append(pagePixels(kHeight).mid(7 * 2 * kWidth));
    f.page = builder.append(pagePixels(pageRows));
    startEngine(builder.build());
    engine.modelIndex = quint8(model);
    PagePicture &p = engine.currentPagePicture;
    p.format = background == PageColour ? 16 : background == PageZip ? 3 : background == Page4444 ? 2 : 0;
    p.address = f.page;
    // For a colour page this holds the colour. Otherwise it holds the byte length of the page
    // pixels. With pageRows 110 that is 110 × 400 = 44,000 bytes, so a 24-row cell at y 100
    // reaches rows the image does not hold.
    p.lengthOrColour = background == PageColour ? 0x07E0 : quint32(pageRows * kWidth * 2);
    p.width = kWidth;
    p.height = kHeight;
    fillPattern(engine.layers.pageBackgroundLayer, 1);
    fillPattern(engine.layers.textBackdropLayer, 2);

    f.font.mode = ModeAscii;
    f.font.address = fontAddress;
    f.font.glyphWidth = kGlyphWidth;
    f.font.glyphHeight = quint8(glyphHeight);
    f.font.pixelFormat = 1;
    f.paint.foreground = 0xF81F;
    f.paint.background = 0x001F;
    f.paint.fillBackground = background == Fill;
    f.paint.backgroundSource = background == Backdrop ? 2 : background == Given ? 1 : 0;
    // The origin packs x 3 in the low half and y 5 in the high half. The reference therefore reads
    // the given picture from (x - 3, y - 5).
    f.paint.picture.origin = 3u | 5u << 16;
    f.paint.picture.width = kWidth;
    f.paint.picture.address = f.given;
    f.paint.picture.format = 0;
    return f;
}

void freshLayers()
{
    // Both layers are refilled before each draw. The direct draw and the composed copy then start
    // from identical pixels, and leftovers from one draw cannot hide a fault in the other.
    fillPattern(engine.layers.displayLayer, 3);
    fillPattern(engine.layers.composeLayer, 4);
}

}  // namespace

class TestEngineTextCells : public QObject
{
    Q_OBJECT

private slots:
    void cellsMatchTheComposedCopy_data()
    {
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<int>("glyphHeight");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("pageRows");  // rows of page pixels in the image
        // The cell width of 11 is wider than the 8-column glyph, so each row has columns beyond
        // the glyph's last byte.
        QTest::newRow("filled") << int(Fill) << 13 << 21 << 11 << 24 << 3 << kHeight;
        QTest::newRow("RGB565 page") << int(Page565) << 37 << 5 << 11 << 24 << 3 << kHeight;
        QTest::newRow("RGB565 page, cell wider than the glyph") << int(Page565) << 50 << 60 << 30 << 24 << 3 << kHeight;
        QTest::newRow("colour page") << int(PageColour) << 7 << 90 << 9 << 24 << 3 << kHeight;
        QTest::newRow("zip page") << int(PageZip) << 101 << 33 << 11 << 24 << 3 << kHeight;
        QTest::newRow("text backdrop") << int(Backdrop) << 64 << 77 << 10 << 24 << 3 << kHeight;
        QTest::newRow("given picture") << int(Given) << 20 << 40 << 11 << 24 << 3 << kHeight;
        // At x 195 the 11-column cell runs 6 columns past the 200-column screen. The bottom-edge
        // row does the same with 14 of its 24 rows.
        QTest::newRow("over the right edge") << int(Page565) << kWidth - 5 << 10 << 11 << 24 << 3 << kHeight;
        QTest::newRow("over the bottom edge") << int(Page565) << 30 << kHeight - 10 << 11 << 24 << 3 << kHeight;
        QTest::newRow("page pixels missing") << int(Page565) << 30 << 100 << 11 << 24 << 3 << 110;
        // The same 190 by 230 cell is run with model 2 and model 3. setUp stores the model index,
        // so both draws must agree under each model.
        QTest::newRow("larger than a transfer") << int(Page565) << 0 << 0 << 190 << 230 << 2 << kHeight;
        QTest::newRow("as large, later model") << int(Page565) << 0 << 0 << 190 << 230 << 3 << kHeight;
    }

    void cellsMatchTheComposedCopy()
    {
        QFETCH(int, background);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, cellWidth);
        QFETCH(int, glyphHeight);
        QFETCH(int, model);
        QFETCH(int, pageRows);
        const Fixture f = setUp(background, glyphHeight, model, pageRows);
        const FontRef &font = f.font;
        const TextPaint &paint = f.paint;
        const quint32 given = f.given, page = f.page;
        const PagePicture &p = engine.currentPagePicture;
        const FontView view(font);
        const quint8 k[2] = {'K', 0};
        const qint64 glyph = view.asciiGlyphAddress('K');

        QImage &display = engine.layers.displayLayer;
        QImage &compose = engine.layers.composeLayer;
        freshLayers();
        // This is the path under test: the glyph is composed straight onto the display at (x, y).
        drawGlyph(view, ModeAscii, paint, x, y, cellWidth, k);
        const QImage drawn = display.copy();

        // The cell built in composeLayer at (0, 0) and copied to the display.
        freshLayers();
        const int h = glyphHeight;
        // Page565 takes the default branch and draws page pixels from the same screen point.
        // PageZip and Backdrop copy from their patterned layers at (x, y).
        switch (background) {
        case Fill: fillComposeRect(0, 0, cellWidth, h, paint.background); break;
        case PageColour: fillComposeRect(0, 0, cellWidth, h, p.lengthOrColour); break;
        case PageZip: copyLayerRect(x, y, engine.layers.pageBackgroundLayer, 0, 0, cellWidth, h, compose); break;
        case Backdrop: copyLayerRect(x, y, engine.layers.textBackdropLayer, 0, 0, cellWidth, h, compose); break;
        case Given: drawPicture(0, 0, compose, x - 3, y - 5, kWidth, given, cellWidth, h, 0); break;
        default: drawPicture(0, 0, compose, x, y, kWidth, page, cellWidth, h, 0); break;
        }
        drawGlyphComposed(view, glyph, paint.foreground, paint.background, paint.fillBackground != 0, 0, 0, cellWidth);
        blitToDisplay(0, 0, compose, x, y, cellWidth, h);
        QCOMPARE(drawn, display);
        // This check runs after both draws, the zip-page row included.
        QCOMPARE(engine.lastZipFormat, quint8(0));
    }

    void textsMatchTheirCells_data()
    {
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("pageRows");
        QTest::newRow("filled") << int(Fill) << 0 << kHeight;
        QTest::newRow("RGB565 page, middle") << int(Page565) << 0 << kHeight;
        QTest::newRow("RGB565 page, top") << int(Page565) << 3 << kHeight;
        QTest::newRow("RGB565 page, bottom") << int(Page565) << 6 << kHeight;
        QTest::newRow("colour page") << int(PageColour) << 0 << kHeight;
        QTest::newRow("zip page without zip data") << int(PageZip) << 0 << kHeight;
        QTest::newRow("aRGB4444 page") << int(Page4444) << 0 << kHeight;
        QTest::newRow("text backdrop") << int(Backdrop) << 6 << kHeight;
        QTest::newRow("given picture") << int(Given) << 3 << kHeight;
    }

    // The box spans columns 20 to 149 and rows 30 to 69, which is 130 by 40 pixels.
    void textsMatchTheirCells()
    {
        // Every cell of the drawn text, drawn again on its own over the result, changes
        // nothing: the cells carry their own background, not the restore's.
        QFETCH(int, background);
        QFETCH(int, alignment);
        QFETCH(int, pageRows);
        const int gh = 24;
        const Fixture f = setUp(background, gh, 3, pageRows);
        // The text is static, so the pointer stored in r.text stays valid for as long as drawText
        // reads it.
        static const QByteArray text("Kelp");
        TextRequest r;
        r.mode = ModeAscii;
        r.fontAddress = f.font.address;
        r.glyphWidth = kGlyphWidth;
        r.glyphHeight = gh;
        r.alignment = quint8(alignment);
        r.paint = f.paint;
        r.left = 20;
        r.top = 30;
        r.right = 149;
        r.bottom = 69;
        r.text = reinterpret_cast<const quint8 *>(text.constData());
        r.length = quint16(text.size());
        freshLayers();
        drawText(r);
        QImage &display = engine.layers.displayLayer;
        const QImage drawn = display.copy();
        // Alignments 0 to 2 centre the line: 30 + (40 - 24) / 2 = 38. Alignments 3 to 5 put it at
        // the top, 30. The rest put it at the bottom, 69 - 24 = 45. Each alignment used here
        // starts the line at the box's left edge.
        const int y = alignment <= 2 ? r.top + (40 - gh) / 2 : alignment <= 5 ? r.top : r.bottom - gh;
        const FontView view(f.font);
        // An ASCII cell is the glyph's inked width, 8, plus 2. "Kelp" therefore covers columns 20
        // to 59.
        const int advance = kGlyphWidth + 2;
        for (int i = 0; i < text.size(); ++i)
            drawGlyph(view, ModeAscii, f.paint, r.left + i * advance, y, advance,
                      reinterpret_cast<const quint8 *>(text.constData()) + i);
        QCOMPARE(display, drawn);
        // The glyphs landed: the cells differ from the box right of the text.
        QVERIFY(display.copy(r.left, y, advance, gh) != display.copy(r.left + 100, y, advance, gh));
    }
};

QTEST_MAIN(TestEngineTextCells)
#include "tst_engine_textcells.moc"
