// Text layout, alignment, restores, passwords and the faults the text routine mends; glyph
// edge cases and the built-in ASCII font. The fonts here are made by hand: every glyph is
// a solid block as wide as its inked width, so a cell's ink shows where it was placed.

#include "emulator/engine/builtinascii.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/text.h"
#include "shared/fontbinformat.h"
#include "tests/emulator/engine/imagebuilder.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;
namespace fb = pelmora::fontbin;

namespace {

constexpr QRgb kScreen = 0xFF102030u;
constexpr quint32 kInk = 0xFFFF;    // white
constexpr quint32 kPaper = 0x001F;  // blue
constexpr QRgb kInkRgb = 0xFFFFFFFFu;
constexpr QRgb kPaperRgb = 0xFF0000FFu;

// Width of ASCII character c in the block fonts: 'A' 7, 'B' 8, '*' 5, others 4.
int blockWidth(int c)
{
    return c == 'A' ? 7 : c == 'B' ? 8 : c == '*' ? 5 : 4;
}

// A 1-bit "AS"-laid-out font whose glyph of c is a block of blockWidth(c) columns.
QByteArray blockAsciiFont(int w, int h, const char tag[2] = "AS", int start = 0xFFFF, int end = 0xFFFF)
{
    fb::Header header;
    header.tag[0] = tag[0];
    header.tag[1] = tag[1];
    header.width = w;
    header.height = h;
    header.startCode = start;
    header.endCode = end;
    for (int c = 0x20; c <= 0x7E; ++c)
        header.asciiWidths[c - 0x20] = quint8(blockWidth(c));
    QByteArray file = fb::serializeHeader(header);
    const int rowBytes = (w + 7) / 8;
    for (int c = 0x20; c <= 0x7E; ++c) {
        QByteArray glyph(rowBytes * h, '\0');
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < blockWidth(c) && x < w; ++x)
                glyph[r * rowBytes + x / 8] = char(glyph[r * rowBytes + x / 8] | (0x80 >> (x % 8)));
        file += glyph;
    }
    return file;
}

struct Setup {
    quint32 font = 0;
};

Setup start(const QByteArray &font, int width = 100, int height = 60)
{
    ImageBuilder builder;
    builder.settings.panelWidth = quint16(width);
    builder.settings.panelHeight = quint16(height);
    Setup s;
    s.font = builder.append(font);
    startEngine(builder.build());
    engine.layers.displayLayer.fill(kScreen);
    return s;
}

// The engine started with the 16 x 8 1-bit block font, as an ASCII font reference.
// drawGlyph with the font read for this one character, in the font's own mode.
void drawOneGlyph(const FontRef &font, const TextPaint &paint, int x, int y, int cellWidth, const quint8 *character)
{
    drawGlyph(FontView(font), font.mode, paint, x, y, cellWidth, character);
}

FontRef startBlockFont16()
{
    FontRef font;
    font.mode = ModeAscii;
    font.address = start(blockAsciiFont(16, 8)).font;
    font.glyphWidth = 16;
    font.glyphHeight = 8;
    return font;
}

TextRequest request(quint32 font, int mode, const QByteArray &text, int gh = 8)
{
    TextRequest r;
    r.mode = quint16(mode);
    r.fontAddress = font;
    r.glyphWidth = 8;
    r.glyphHeight = quint8(gh);
    r.paint.foreground = kInk;
    r.paint.background = kPaper;
    r.paint.fillBackground = 1;
    r.left = 10;
    r.top = 10;
    r.right = 59;
    r.bottom = 29;
    static QByteArray keep;
    keep = text;
    r.text = reinterpret_cast<const quint8 *>(keep.constData());
    r.length = quint16(keep.size());
    return r;
}

QRgb at(int x, int y)
{
    return engine.layers.displayLayer.pixel(x, y);
}

// An "SS" font of 8 x 8 one-bit glyphs listing codes (entry i: width byte i + 1, a block of
// i + 1 columns); count is the number the head gives (-1: as many as listed).
QByteArray customListFont(const QVector<int> &codes, int count = -1)
{
    fb::StringHeader header;
    header.width = 8;
    header.height = 8;
    header.count = count < 0 ? codes.size() : count;
    QByteArray font = fb::serializeStringHeader(header);
    for (int code : codes)
        font += char(code & 0xFF) + QByteArray(1, char(code >> 8));
    for (int i = 0; i < codes.size(); ++i)
        font += char(i + 1) + QByteArray(8, char(0xFF << (7 - i)));
    return font;
}

QByteArray utf16be(const char *latin)
{
    QByteArray out;
    for (const char *p = latin; *p; ++p)
        out.append('\0').append(*p);
    return out;
}

}  // namespace

class TestEngineText : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetEngineState(); }

    void measures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("width");
        QTest::newRow("AB, spacing 1") << 4 << QByteArray("AB") << 1 << 21;
        QTest::newRow("empty") << 4 << QByteArray() << 0 << 0;
        QTest::newRow("0x7F and control characters take no room") << 4 << QByteArray("A\x01\x7F\x1F" "B") << 0 << 19;
        QTest::newRow("GB2312 stops before 0xFF") << 0 << QByteArray("A\xFF" "B") << 0 << 9;
        QTest::newRow("GB2312 two-byte") << 0 << QByteArray("A\xB0\xA1") << 0 << 17;
        QTest::newRow("ASCII stops at 0x80") << 4 << QByteArray("AA\x80" "B") << 0 << 18;
        QTest::newRow("Unicode ASCII codes") << 3 << utf16be("AB") << 0 << 19;
        QTest::newRow("last line of two") << 4 << QByteArray("AB\nA") << 0 << 9;
    }

    void measures()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, text);
        QFETCH(int, spacing);
        QFETCH(int, width);
        const Setup s = start(blockAsciiFont(8, 8, "GB", 0xB0A1, 0xB0FE));
        TextRequest r = request(s.font, mode, text);
        r.spacing = quint8(spacing);
        r.drawMode = 2;
        QCOMPARE(int(drawText(r)), width);
        QCOMPARE(int(engine.textLineWidth), width);
        QCOMPARE(at(10, 10), kScreen);  // measuring draws nothing
    }

    void emptyTextRestoresTheBox()
    {
        const Setup s = start(blockAsciiFont(8, 8));
        drawText(request(s.font, 4, QByteArray()));
        QCOMPARE(at(10, 10), kPaperRgb);
        QCOMPARE(at(59, 29), kPaperRgb);
        QCOMPARE(at(60, 29), kScreen);
        QCOMPARE(at(9, 10), kScreen);
    }

    void alignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("inkLeft");  // first ink column of "A"
        QTest::addColumn<int>("inkTop");
        QTest::newRow("Left") << 0 << 10 << 16;
        QTest::newRow("Middle") << 1 << 10 + (50 - 9) / 2 << 16;
        QTest::newRow("Right") << 2 << 60 - 9 << 16;
        QTest::newRow("T-Left") << 3 << 10 << 10;
        QTest::newRow("B-Right") << 8 << 60 - 9 << 21;
    }

    void alignment()
    {
        QFETCH(int, alignment);
        QFETCH(int, inkLeft);
        QFETCH(int, inkTop);
        const Setup s = start(blockAsciiFont(8, 8));
        TextRequest r = request(s.font, 4, "A");
        r.alignment = quint8(alignment);
        drawText(r);
        QCOMPARE(at(inkLeft, inkTop), kInkRgb);
        QCOMPARE(at(inkLeft + 6, inkTop + 7), kInkRgb);
        QCOMPARE(at(inkLeft + 7, inkTop), kPaperRgb);  // the cell's 2 columns after the ink
        if (inkLeft > 10)
            QCOMPARE(at(inkLeft - 1, inkTop), kPaperRgb);
        if (inkTop > 10)
            QCOMPARE(at(inkLeft, inkTop - 1), kPaperRgb);
        // Every other pixel of the box is restored, its last row included (the first restore
        // of bottom-aligned text reaches it), and nothing outside it.
        for (int y = 10; y <= 29; ++y) {
            for (int x = 10; x <= 59; ++x) {
                const bool ink = x >= inkLeft && x < inkLeft + 7 && y >= inkTop && y < inkTop + 8;
                QCOMPARE(at(x, y), ink ? kInkRgb : kPaperRgb);
            }
        }
        QCOMPARE(at(60, 29), kScreen);
        QCOMPARE(at(59, 30), kScreen);
    }

    void lineFeedAddsALine()
    {
        const Setup s = start(blockAsciiFont(8, 8));
        TextRequest r = request(s.font, 4, "A\n");
        r.bottom = 33;  // 24 rows: two lines centred leave 4 rows above
        drawText(r);
        QCOMPARE(at(10, 14), kInkRgb);
        QCOMPARE(at(10, 13), kPaperRgb);
        QCOMPARE(at(10, 22), kPaperRgb);  // the second, empty line
    }

    void linesBreakAtTheBoxWidth()
    {
        const Setup s = start(blockAsciiFont(8, 8));
        TextRequest r = request(s.font, 4, "AAAAAA");  // 6 x 9 = 54 > 50: five on the first line
        r.alignment = 3;
        drawText(r);
        QCOMPARE(at(10 + 36, 10), kInkRgb);
        QCOMPARE(at(10, 18), kInkRgb);
        QCOMPARE(at(19, 18), kPaperRgb);
        QCOMPARE(int(engine.textLineWidth), 9);
    }

    void passwordInUnicode()
    {
        const Setup s = start(blockAsciiFont(8, 8, "UN", 0x4E00, 0x4E00));
        TextRequest r = request(s.font, 3, utf16be("ABC"));
        r.alignment = 3;
        r.spacing = 1;
        r.drawMode = 1;
        drawText(r);
        QCOMPARE(int(engine.textLineWidth), 3 * (5 + 2 + 1));
        // Asterisks are 5 columns of ink in cells of 8.
        QCOMPARE(at(10 + 4, 10), kInkRgb);
        QCOMPARE(at(10 + 5, 10), kPaperRgb);
        QCOMPARE(at(10 + 16 + 4, 10), kInkRgb);
        QCOMPARE(at(10 + 24, 10), kPaperRgb);
    }

    void boxesTooLowAndEndlessLayouts()
    {
        const Setup s = start(blockAsciiFont(8, 8));
        TextRequest r = request(s.font, 4, "AB");
        r.bottom = 16;  // 7 rows
        r.drawMode = 2;
        QCOMPARE(drawText(r), 0u);
        r.drawMode = 0;
        drawText(r);
        QCOMPARE(at(10, 10), kScreen);
        TextRequest zero = request(s.font, 4, "AB", 0);
        QCOMPARE(drawText(zero), 0u);
        QCOMPARE(at(10, 10), kScreen);
        // A character wider than the box never fits: empty lines until the box is full.
        TextRequest narrow = request(s.font, 4, "B");
        narrow.right = 15;
        drawText(narrow);
        QCOMPARE(at(10, 10), kPaperRgb);
        QCOMPARE(at(15, 29), kPaperRgb);
        TextRequest bad = request(s.font, 5, "AB");
        QCOMPARE(drawText(bad), 0u);
        QCOMPARE(at(10, 10), kPaperRgb);
    }

    void unicodeWidthLinesMayPassTheBoxByTwo()
    {
        // "un" layout: ASCII part, then one width byte and glyph per code.
        QByteArray font = blockAsciiFont(8, 8, "un", 0x4E00, 0x4E00);
        font.append(char(8));
        font.append(QByteArray(8, char(0xFF)));
        const Setup s = start(font);
        TextRequest r = request(s.font, 6, QByteArray("\x4E\x00\x4E\x00\x4E\x00\x4E\x00\x4E\x00\x4E\x00", 12));
        r.bottom = 17;          // one line
        r.right = 10 + 48 - 1;  // 48 columns; six cells of 8 fit
        r.alignment = 3;
        r.drawMode = 2;
        QCOMPARE(int(drawText(r)), 48);
        r.right = 10 + 46 - 1;  // 46 + 2 still takes 48
        QCOMPARE(int(drawText(r)), 48);
        r.right = 10 + 45 - 1;
        QCOMPARE(int(drawText(r)), 40);
    }

    void customListTakesTheFirstEqualEntry()
    {
        // "SS": codes 0x0041, 0x0042, 0x0041; records of width byte + 8 x 8 1-bit glyph.
        fb::StringHeader header;
        header.width = 8;
        header.height = 8;
        header.count = 3;
        QByteArray font = fb::serializeStringHeader(header);
        font += QByteArray("\x41\x00\x42\x00\x41\x00", 6);
        font += char(3) + QByteArray(8, char(0xE0));  // 3 columns
        font += char(5) + QByteArray(8, char(0xF8));  // 5 columns
        font += char(1) + QByteArray(8, char(0x80));
        const Setup s = start(font);
        TextRequest r = request(s.font, 9, QByteArray("\x00\x41\x00\x42", 4));
        r.alignment = 3;
        drawText(r);
        QCOMPARE(int(engine.textLineWidth), (3 + 2) + (5 + 2));
        QCOMPARE(at(12, 10), kInkRgb);
        QCOMPARE(at(13, 10), kPaperRgb);
        QCOMPARE(at(15 + 4, 10), kInkRgb);
        // A code not in the list ends the text; a password asterisk the list lacks draws nothing.
        TextRequest missing = request(s.font, 9, QByteArray("\x00\x41\x00\x43\x00\x42", 6));
        missing.drawMode = 2;
        QCOMPARE(int(drawText(missing)), 5);
        TextRequest password = request(s.font, 9, QByteArray("\x00\x41", 2));
        password.drawMode = 1;
        password.alignment = 3;
        drawText(password);
        QCOMPARE(at(10, 10), kPaperRgb);
    }

    // Mode 9 looks a code up in the whole list: of a repeated code the first entry, a code
    // the list lacks (or a list the image does not wholly hold) has no glyph.
    void customListLookups_data()
    {
        QTest::addColumn<QVector<int>>("codes");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("index");
        const QVector<int> repeated = {0x41, 0x4E2D, 0x41, 0x42, 0x4E2D};
        QTest::newRow("repeated code, first entry") << repeated << -1 << 0x41 << 0;
        QTest::newRow("repeated wide code, first entry") << repeated << -1 << 0x4E2D << 1;
        QTest::newRow("single code") << repeated << -1 << 0x42 << 3;
        QTest::newRow("code not listed") << repeated << -1 << 0x43 << -1;
        QTest::newRow("code above every listed one") << repeated << -1 << 0xFFFF << -1;
        QTest::newRow("code 0 not listed") << repeated << -1 << 0 << -1;
        QTest::newRow("code 0xFFFF listed") << QVector<int>{0x20, 0xFFFF} << -1 << 0xFFFF << 1;
        QTest::newRow("code 0 listed") << QVector<int>{0x20, 0} << -1 << 0 << 1;
        QTest::newRow("empty list") << QVector<int>{} << -1 << 0x41 << -1;
        QTest::newRow("head counts fewer entries") << repeated << 3 << 0x42 << -1;
        QTest::newRow("list runs past the image") << repeated << 40000 << 0x41 << -1;
    }

    void customListLookups()
    {
        QFETCH(QVector<int>, codes);
        QFETCH(int, count);
        QFETCH(int, code);
        QFETCH(int, index);
        FontRef font;
        font.mode = ModeCustomList;
        font.address = start(customListFont(codes, count)).font;
        font.glyphWidth = 8;
        font.glyphHeight = 8;
        const FontView view(font);
        const qint64 listed = count < 0 ? codes.size() : count;
        const qint64 record = index < 0 ? -1 : qint64(font.address) + 9 + 2 * listed + index * 9;
        // The same answer each time, from the index the view made at its first lookup.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(view.listIndex(quint16(code)), index);
            QCOMPARE(view.recordWidthAddress(quint8(code >> 8), quint8(code)), record);
            QCOMPARE(view.glyphAddress(quint8(code >> 8), quint8(code)), record < 0 ? -1 : record + 1);
        }
        // A view of another mode has no list.
        font.mode = ModeUnicodeWidth;
        QCOMPARE(FontView(font).listIndex(quint16(code)), -1);
    }

    // The head is read by the shared reader; bytes past the image's end read as 0.
    void fontHeadCutByTheImageEnd()
    {
        const Setup s = start(blockAsciiFont(8, 6, "un", 0x1234, 0x5678).left(7));
        const fb::Header head = fontHeaderAt(s.font);
        QCOMPARE(int(head.encoding), int(fb::UnicodeWidth));
        QCOMPARE(head.width, 8);
        QCOMPARE(head.height, 6);
        QCOMPARE(head.startCode, 0x1234);
        QCOMPARE(head.endCode, 0x0078);
        QCOMPARE(int(head.asciiWidths['A' - 0x20]), 0);
        FontRef font;
        font.mode = ModeUnicodeWidth;
        font.address = s.font;
        const FontView view(font);
        QCOMPARE(view.startCode(), quint16(0x1234));
        QCOMPARE(view.endCode(), quint16(0x0078));
        QCOMPARE(view.asciiWidth('A'), 0);
    }

    // The text routines take the head's pixel format byte as stored (fontRefAt): only
    // formats 0, 1 and 2 have glyph pixels, so a value above 4 (which the shared head reader
    // reads as 0) draws the cells' background; the text is laid out by its widths all the same.
    void pixelFormatByteAsStored_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("inked");
        QTest::newRow("1 bit") << 0 << true;
        QTest::newRow("8 bits") << 3 << false;
        QTest::newRow("aRGB4444") << 4 << false;
        QTest::newRow("5") << 5 << false;
        QTest::newRow("255") << 255 << false;
    }

    void pixelFormatByteAsStored()
    {
        QFETCH(int, stored);
        QFETCH(bool, inked);
        QByteArray font = blockAsciiFont(8, 8);
        font[8] = char(stored);
        const Setup s = start(font);
        const FontRef ref = fontRefAt(ModeGb2312, s.font, 12, 9);
        QCOMPARE(int(ref.pixelFormat), stored);
        QCOMPARE(int(ref.mode), int(ModeGb2312));
        QCOMPARE(ref.address, s.font);
        QCOMPARE(int(ref.glyphWidth), 12);
        QCOMPARE(int(ref.glyphHeight), 9);
        TextRequest r = request(s.font, ModeAscii, "AB");
        r.alignment = 3;
        drawText(r);
        QCOMPARE(at(10, 10), inked ? kInkRgb : kPaperRgb);
        QCOMPARE(at(10 + 9, 17), inked ? kInkRgb : kPaperRgb);  // 'B' after 'A''s 7 + 2 columns
        QCOMPARE(at(10 + 9 + 8, 10), kPaperRgb);
        QCOMPARE(int(engine.textLineWidth), 9 + 10);
    }

    void glyphCells()
    {
        // A 16-pixel glyph in ASCII cells of inked width + 2: the cell cuts it.
        FontRef font = startBlockFont16();
        TextPaint paint;
        paint.foreground = kInk;
        paint.background = kPaper;
        paint.fillBackground = 1;
        const quint8 a[2] = {'A', 0};
        drawOneGlyph(font, paint, 0, 0, 5, a);
        QCOMPARE(at(4, 0), kInkRgb);
        QCOMPARE(at(5, 0), kScreen);
        // A cell wider than the glyph: background beyond the row's last byte.
        drawOneGlyph(font, paint, 0, 20, 20, a);
        QCOMPARE(at(6, 20), kInkRgb);
        QCOMPARE(at(7, 20), kPaperRgb);
        QCOMPARE(at(19, 27), kPaperRgb);
        // Pixel formats without glyph pixels: the background only.
        font.pixelFormat = 3;
        drawOneGlyph(font, paint, 40, 0, 10, a);
        QCOMPARE(at(40, 0), kPaperRgb);
        // Characters outside the ASCII part (0x7F, controls) have no glyph.
        font.pixelFormat = 0;
        const quint8 del[2] = {0x7F, 0};
        drawOneGlyph(font, paint, 60, 0, 10, del);
        QCOMPARE(at(60, 0), kPaperRgb);
        // Glyph height 0 draws nothing.
        font.glyphHeight = 0;
        drawOneGlyph(font, paint, 80, 0, 10, a);
        QCOMPARE(at(80, 0), kScreen);
    }

    void glyphsCutByTheLayerEdges_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("left and top") << QPoint(-3, -2);
        QTest::newRow("right and bottom") << QPoint(96, 57);
    }

    // A glyph drawn into composeLayer across its edges: the inked columns inside land,
    // nothing is written outside the glyph's 7 x 8 block.
    void glyphsCutByTheLayerEdges()
    {
        QFETCH(QPoint, at);
        FontRef font = startBlockFont16();
        QImage &compose = engine.layers.composeLayer;
        compose.fill(kScreen);
        const quint8 a[2] = {'A', 0};
        const FontView view(font);
        drawGlyphComposed(view, view.characterGlyph(ModeAscii, a), kInk, kPaper, false, at.x(), at.y(), 16);
        for (int y = 0; y < compose.height(); ++y) {
            for (int x = 0; x < compose.width(); ++x) {
                const bool inked = x >= at.x() && x < at.x() + 7 && y >= at.y() && y < at.y() + 8;
                QCOMPARE(compose.pixel(x, y), inked ? kInkRgb : kScreen);
            }
        }
    }

    void mixedLevelsWithFill()
    {
        // A 2-bit glyph whose first pixel has level 1: (fg x 1 + bg x 3) / 4 per RGB565 field.
        fb::Header header;
        header.tag[0] = 'A';
        header.tag[1] = 'S';
        header.width = 4;
        header.height = 1;
        header.pixelFormat = 1;
        QByteArray font = fb::serializeHeader(header) + QByteArray(95, '\0');
        font[104 + 33] = char(0x40);  // 'A': levels 1, 0, 0, 0
        const Setup s = start(font);
        FontRef ref;
        ref.address = s.font;
        ref.glyphWidth = 4;
        ref.glyphHeight = 1;
        ref.pixelFormat = 1;
        TextPaint paint;
        paint.foreground = 0xF800;
        paint.background = 0x001F;
        paint.fillBackground = 1;
        const quint8 a[2] = {'A', 0};
        drawOneGlyph(ref, paint, 0, 0, 4, a);
        // red 31 x 1 / 4 = 7, blue 31 x 3 / 4 = 23
        QCOMPARE(engine.layers.displayLayer.pixel(0, 0), rgb565ToArgb(quint16(7 << 11 | 23)));
        QCOMPARE(engine.layers.displayLayer.pixel(1, 0), 0xFF0000FFu);
        // Without fill level 0 leaves the page background.
        engine.currentPagePicture.format = 16;
        engine.currentPagePicture.lengthOrColour = 0x07E0;
        paint.fillBackground = 0;
        drawOneGlyph(ref, paint, 0, 1, 4, a);
        QCOMPARE(engine.layers.displayLayer.pixel(1, 1), 0xFF00FF00u);
    }

    void glyphLargerThanTheModulesBuffer()
    {
        // 255 x 255 at 4 bits: 32,640 bytes, drawn whole.
        fb::Header header;
        header.tag[0] = 'A';
        header.tag[1] = 'S';
        header.width = 255;
        header.height = 255;
        header.pixelFormat = 2;
        const int glyph = 128 * 255;
        QByteArray font = fb::serializeHeader(header) + QByteArray(33 * glyph, '\0') + QByteArray(glyph, char(0xFF));
        const Setup s = start(font, 300, 300);
        engine.modelIndex = 3;  // no transfer cap
        FontRef ref;
        ref.address = s.font;
        ref.glyphWidth = 255;
        ref.glyphHeight = 255;
        ref.pixelFormat = 2;
        TextPaint paint;
        paint.foreground = kInk;
        paint.fillBackground = 1;
        const quint8 a[2] = {'A', 0};
        drawOneGlyph(ref, paint, 0, 0, 255, a);
        QCOMPARE(at(254, 254), kInkRgb);
        // The same glyph cut off by the end of the image: only the cell's background.
        engine.flashImage.chop(1);
        paint.background = kPaper;
        drawOneGlyph(ref, paint, 0, 0, 255, a);
        QCOMPARE(at(0, 0), kPaperRgb);
    }

    void builtinText()
    {
        const Setup s = start(QByteArray(), 100, 60);
        Q_UNUSED(s);
        engine.currentPagePicture.format = 16;
        engine.currentPagePicture.lengthOrColour = 0x051F;
        drawBuiltinText(100 - 12, 0, 24, 1, 0xF800, 0, "HH");
        // The first cell at the right edge, the second at x 0 of the next line.
        QCOMPARE(at(100 - 12 + 2, 12), 0xFFFF0000u);  // 10x20 'H' left stem
        QCOMPARE(at(2, 24 + 12), 0xFFFF0000u);
        QCOMPARE(at(0, 24), rgb565ToArgb(0x051F));
        QCOMPARE(at(50, 50), kScreen);
        drawBuiltinText(0, 0, 13, 0, 0xF800, 0, "HH");
        QCOMPARE(at(0, 0), kScreen);  // a size without a table draws nothing
        QVERIFY(builtinAsciiTable(12) && builtinAsciiTable(16) && builtinAsciiTable(32));
        QVERIFY(!builtinAsciiTable(20));
    }
};

QTEST_MAIN(TestEngineText)
#include "tst_engine_text.moc"
