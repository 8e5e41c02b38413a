/*
 * Lays out and draws element texts through TextDrawer, either onto the display or onto an animated
 * region, and composes texts into the compose layer with no background work. run checks the mode
 * and opens a FontView. It then calls layOut to get the line count and the last line's width, and
 * walks each line again with measureLine to draw its glyphs. Every part of the box that no glyph
 * cell covers is restored from the paint's background by restore. The first restore also records
 * m_band, so drawGlyph can be told that a cell lies on pixels already restored.
 */
#include "emulator/engine/text.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/picturedecode.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/textlayout.h"

#include <QByteArray>
#include <QRect>

namespace vimbrel {

using namespace textlayout;

namespace {

// The mode a character is drawn in: an ASCII character of any font in mode 4.
quint8 characterMode(const TextChar &ch, int textMode)
{
    // Only the kind decides: an Ascii kind, such as code 0x0041 in mode 3, is drawn with
    // ModeAscii, while Double kinds keep the text's mode.
    return ch.kind == TextChar::Ascii ? quint8(ModeAscii) : quint8(textMode);
}

// The asterisk text of a password: one per counted character.
QByteArray passwordText(int mode, int count)
{
    QByteArray stars;
    // In two-byte modes each star is preceded by a zero byte, so the walk reads the big-endian
    // code 0x002A. Three counted characters give six bytes there and three bytes in the other
    // modes.
    for (int i = 0; i < count; ++i) {
        if (isTwoByteMode(mode))
            stars.append('\0');
        stars.append('*');
    }
    return stars;
}

class TextDrawer
{
public:
    TextDrawer(const TextRequest &request, bool overGif) : r(request), m_overGif(overGif) {}

    quint32 run();

private:
    void restore(int x, int y, int w, int h, bool first = false);
    bool restoresCellBackground(int x, int y, int w, int h) const;
    void drawCharacter(const TextChar &ch, int x, int y);

    const TextRequest &r;
    bool m_overGif;
    FontView *m_view = nullptr;
    // The first restore's rectangle when it put there just what a cell's background is (the
    // cells of a line lie side by side, so none draws over the next one's part of it).
    QRect m_band;
};

// Whether restoring (x, y, w, h) of the display writes the same pixels the background of
// glyph cells inside it does: on the screen, and a fill, the text backdrop or a page picture
// in RGB565, one colour or a compressed picture (both taken from the page background).
bool TextDrawer::restoresCellBackground(int x, int y, int w, int h) const
{
    const QImage &display = engine.layers.displayLayer;
    // No band is kept over a GIF, and a rectangle reaching past the display's edges cannot match
    // pixel for pixel, so both cases answer false.
    if (m_overGif || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > display.width() || y + h > display.height())
        return false;
    const TextPaint &p = r.paint;
    // Only a page-picture background needs its format checked. Formats 0 and 16 pass, and 3-5 pass
    // when isZipPicture confirms the data; any other format returns false.
    if (!p.fillBackground && p.backgroundSource == 0) {
        const PagePicture &page = engine.currentPagePicture;
        const bool zip = page.format >= 3 && page.format <= 5;
        if (page.format != 0 && page.format != 16 && !(zip && isZipPicture(page.address, page.format)))
            return false;
    }
    return glyphCellBackgroundCovers(p, x, y, w, h);
}

void TextDrawer::restore(int x, int y, int w, int h, bool first)
{
    // An empty or negative gap, such as a right-aligned line as wide as the box, restores nothing.
    if (w <= 0 || h <= 0)
        return;
    // Only the first restore may set the band; later gap restores leave it as it is.
    if (first && restoresCellBackground(x, y, w, h))
        m_band = QRect(x, y, w, h);
    const TextPaint &p = r.paint;
    DrawingLayers &l = engine.layers;
    // A fill colour takes precedence over any backgroundSource.
    if (p.fillBackground) {
        if (m_overGif)
            fillOverlayRect(x, y, w, h, p.background);
        else
            fillDisplayRect(x, y, w, h, p.background);
        return;
    }
    switch (p.backgroundSource) {
    case 1:
        // Source 1 cuts the paint's picture. Its origin packs x in the low 16 bits and y in the
        // high 16 bits, so the source point is the box point relative to that origin, truncated to
        // 16 bits.
        drawPictureCut(x, y, quint16(x - int(p.picture.origin & 0xFFFF)), quint16(y - int(p.picture.origin >> 16)), w,
                       h, p.picture.width, p.picture.address, p.picture.colour, p.picture.format);
        break;
    case 2:
        // Source 2 copies the same rectangle from textBackdropLayer into the display.
        copyLayerRect(x, y, l.textBackdropLayer, x, y, w, h, l.displayLayer);
        break;
    case 0:
        // Over a GIF, the first restore takes the overlay backdrop; later restores fall through to
        // the page picture cut.
        if (m_overGif && first) {
            copyLayerRect(x, y, l.overlayBackdropLayer, x, y, w, h, l.overlayLayer);
            break;
        }
        drawPictureCut(x, y, x, y, w, h, engine.screenWidth, engine.currentPagePicture.address,
                       engine.currentPagePicture.lengthOrColour, engine.currentPagePicture.format);
        break;
    // Any other source code leaves the rectangle untouched.
    default:
        break;
    }
}

void TextDrawer::drawCharacter(const TextChar &ch, int x, int y)
{
    const quint8 character[2] = {ch.c0, ch.c1};
    const quint8 mode = characterMode(ch, r.mode);
    if (m_overGif)
        drawGlyphOverGif(*m_view, mode, r.paint, x, y, ch.advance, character);
    else
        drawGlyph(*m_view, mode, r.paint, x, y, ch.advance, character,
                  m_band.contains(QRect(x, y, ch.advance, r.glyphHeight)));
}

quint32 TextDrawer::run()
{
    if (!isValidMode(r.mode) || r.glyphHeight == 0)
        return 0;
    FontView view(fontRefAt(quint8(r.mode), r.fontAddress, r.glyphWidth, r.glyphHeight));
    m_view = &view;
    const int left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    // Width and height are computed in 16 bits, so a right edge left of the left edge wraps to a
    // large box instead of going negative.
    const int boxWidth = quint16(right - left + 1);
    const int boxHeight = quint16(bottom - top + 1);
    const int gh = r.glyphHeight;
    // Over a GIF the line step adds lineGap; plain drawing packs lines exactly glyphHeight apart.
    const int step = gh + (m_overGif ? r.lineGap : 0);
    Walk walk;
    walk.view = &view;
    walk.mode = r.mode;
    walk.spacing = r.spacing;
    walk.glyphWidth = r.glyphWidth;
    walk.text = r.text;
    walk.length = r.text ? r.length : 0;
    // In mode 6 a line may be two pixels wider than the box.
    const int fitWidth = boxWidth + (r.mode == ModeUnicodeWidth ? 2 : 0);

    const Layout layout = layOut(walk, fitWidth, boxHeight, step);
    engine.textLineWidth = quint16(layout.lastWidth);
    int lines = layout.widths.size();
    // layOut always returns at least one line, so a box lower than one glyph (for example 10 rows
    // with gh 16) ends up here with zero lines and draws nothing.
    if (qint64(lines) * gh > boxHeight)
        lines = boxHeight / gh;
    if (lines == 0)
        return 0;
    // Measuring returns the last line's width after layout, before any restore or drawing.
    if (r.drawMode == 2)
        return engine.textLineWidth;

    QByteArray stars;
    if (r.drawMode == 1) {
        // The password walk replaces the text with stars, counted from the original layout. stars
        // lives until run returns, which keeps walk.text valid.
        stars = passwordText(r.mode, layout.counted);
        walk.text = reinterpret_cast<const quint8 *>(stars.constData());
        walk.length = stars.size();
        const int starWidth = r.mode == ModeCustomList ? 0 : view.asciiWidth('*');
        // Each counted character adds the star's ASCII advance (width + 2 + spacing); in the
        // custom list mode the star's width counts as 0. For example, 5 characters with star width
        // 6 and spacing 1 give 5 * 9 = 45.
        engine.textLineWidth = quint16(layout.counted * (starWidth + 2 + r.spacing));
    }

    // Vertical position and the first restore (the box above the first line and its band).
    const int block = lines * gh;
    // Codes above 8 are treated as 0: vertically centred and left-aligned.
    const int alignment = r.alignment <= 8 ? r.alignment : 0;
    int y = top;
    if (alignment <= 2) {
        // Example: top 0, boxHeight 100, gh 16, two lines gives t = 34. The text starts at row 34,
        // and the first restore clears rows 0-49, which is the space above plus the first line's
        // band.
        const int t = (boxHeight - block) / 2;
        y = top + t;
        restore(left, top, boxWidth, t + gh, true);
    } else if (alignment <= 5) {
        restore(left, top, boxWidth, gh, true);
    } else {
        // For bottom alignment, the first restore spans from the box top down through the first
        // line's rows.
        y = bottom - block;
        restore(left, top, boxWidth, boxHeight + gh - block, true);
    }

    const int column = alignment % 3;  // 0 left, 1 centred, 2 right
    int pos = 0;
    for (int line = 0; line < lines; ++line) {
        // Each line is measured again from pos on the walk actually drawn, so a password line's
        // width comes from the stars.
        const Line measured = measureLine(walk, pos, fitWidth);
        const int wk = measured.width;
        int x = left;
        if (column == 1)
            x = left + (boxWidth - wk) / 2;
        else if (column == 2)
            x = right + 1 - wk;
        // A centred line's left gap is restored here and its right gap after its glyphs.
        if (column == 1 && wk < boxWidth)
            restore(left, y, (boxWidth - wk) / 2, gh);
        if (column == 2 && x > left)
            restore(left, y, x - left, gh);
        while (pos < measured.next) {
            const TextChar ch = walk.at(pos);
            // Skip characters and line feeds draw nothing and do not move x.
            if (ch.kind == TextChar::Ascii || ch.kind == TextChar::Double) {
                drawCharacter(ch, x, y);
                x += ch.advance;
            }
            pos += ch.size;
        }
        // After the glyphs, x sits at the line's end, so this restores from there to the box's
        // right edge; right-aligned lines have no gap there.
        if (column != 2 && wk < boxWidth)
            restore(x, y, right + 1 - x, gh);
        y += step;
        if (measured.atEnd)
            break;
        // The line feed that ended the line is stepped over, so the next line starts after it.
        if (measured.lineFeed)
            pos += walk.at(pos).size;
    }
    // Rows below the last line, down to and including the box bottom, are restored last.
    if (y < bottom)
        restore(left, y, boxWidth, bottom + 1 - y);
    return 0;
}

}  // namespace

quint32 drawText(const TextRequest &request)
{
    return TextDrawer(request, false).run();
}

quint32 drawTextOverGif(const TextRequest &request)
{
    return TextDrawer(request, true).run();
}

quint32 drawTextComposed(const ComposedTextRequest &r)
{
    if (!isValidMode(r.mode) || r.glyphHeight == 0)
        return 0;
    const FontView view(fontRefAt(quint8(r.mode), r.fontAddress, r.glyphWidth, r.glyphHeight));
    Walk walk;
    walk.view = &view;
    walk.mode = r.mode;
    walk.spacing = r.spacing;
    walk.glyphWidth = r.glyphWidth;
    // Composed mode-6 text adds one pixel per two-byte character, where drawText's walk adds none.
    walk.unicodeWidthExtra = 1;
    walk.text = r.text;
    walk.length = r.text ? r.length : 0;
    const int gh = r.glyphHeight;
    const int fitWidth = r.boxWidth + (r.mode == ModeUnicodeWidth ? 2 : 0);
    const Layout layout = layOut(walk, fitWidth, r.boxHeight, gh);
    engine.textLineWidth = quint16(layout.lastWidth);
    int lines = layout.widths.size();
    if (qint64(lines) * gh > r.boxHeight)
        lines = r.boxHeight / gh;
    const int block = lines * gh;
    int y = r.y;
    // Vertically, codes 0-2 are centred and 6-8 sit at the bottom; 3-5 and 9-11 start at y.
    if (r.alignment <= 2)
        y = r.y + (r.boxHeight - block) / 2;
    else if (r.alignment >= 6 && r.alignment <= 8)
        y = r.y + r.boxHeight - block;
    int pos = 0;
    int x = r.x;
    for (int line = 0; line < lines; ++line) {
        // The horizontal position comes from the width stored by layOut, while measureLine below
        // decides where the line ends.
        const int wk = layout.widths[line];
        if (r.alignment <= 8) {
            const int column = r.alignment % 3;
            x = column == 0 ? r.x : (column == 1 ? r.x + (r.boxWidth - wk) / 2 : r.x + r.boxWidth - wk);
        } else if (line == 0) {
            // For 9-11 only the first line's x comes from the anchor. With x 100 and width 40,
            // that gives 100 for code 9, 81 for 10 and 61 for 11.
            x = r.alignment == 10 ? r.x - wk / 2 + 1 : (r.alignment == 11 ? r.x - wk + 1 : r.x);
        }
        const Line measured = measureLine(walk, pos, fitWidth);
        while (pos < measured.next) {
            const TextChar ch = walk.at(pos);
            if (ch.kind == TextChar::Ascii || ch.kind == TextChar::Double) {
                const quint8 character[2] = {ch.c0, ch.c1};
                // Glyphs go straight into the compose layer. fillBackground only chooses how
                // foreground and background mix; nothing is restored.
                drawGlyphComposed(view, view.characterGlyph(characterMode(ch, r.mode), character), r.foreground,
                                  r.background, r.fillBackground != 0, x, y, ch.advance);
                x += ch.advance;
            }
            pos += ch.size;
        }
        y += gh;
        if (measured.atEnd)
            break;
        if (measured.lineFeed)
            pos += walk.at(pos).size;
    }
    return 0;
}

}  // namespace vimbrel
