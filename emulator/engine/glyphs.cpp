/*
 * Draws text glyphs from fonts stored in the flash image onto the engine's layers. FontView reads
 * a font's head once, then turns a character code into the flash address of its glyph bitmap, in a
 * layout that depends on the font's encoding mode. drawGlyph and drawGlyphOverGif prepare the
 * cell's background from a fill colour, the page picture, a given picture or a backdrop layer, and
 * then draw the glyph's 1-, 2- or 4-bit pixels. A cell is normally built in composeLayer at (0, 0)
 * and then blitted to displayLayer or copied to overlayLayer. A cell lying on the screen whose
 * background is known to cover it is drawn straight onto displayLayer instead, which gives the
 * same pixels without the copy.
 */
#include "emulator/engine/glyphs.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "shared/fontbinformat.h"
#include "shared/pictureformat.h"

#include <algorithm>
#include <iterator>

namespace vimbrel {

namespace fb = pelmora::fontbin;
namespace pic = pelmora::picture;

namespace {

// Picture format value that marks a plain colour instead of pixel data.
constexpr int kPlainColour = 16;

// Bits per glyph pixel for the font head's pixel format byte; any other value gives 0, and such a
// font draws nothing.
int depthOf(int pixelFormat)
{
    switch (pixelFormat) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    default: return 0;
    }
}

// Any unlisted mode is treated as ASCII.
fb::Encoding encodingOfMode(int mode)
{
    switch (mode) {
    case ModeGb2312: return fb::GB2312;
    case ModeGbk: return fb::GBK;
    case ModeBig5: return fb::BIG5;
    case ModeUnicode: return fb::Unicode;
    case ModeUnicodeWidth: return fb::UnicodeWidth;
    case ModeCustomList: return fb::String;
    default: return fb::Ascii;
    }
}

// (foreground x level + background x (levels - level)) / levels in every channel of the
// device colour form.
quint32 mixColours(quint32 fg, quint32 bg, int level, int levels)
{
    // Per channel: a red of 31 over 0 at level 1 of 3 gives 31 × 1 / 3 = 10.
    const auto mix = [&](int shift, quint32 mask) {
        const quint32 f = (fg >> shift) & mask, b = (bg >> shift) & mask;
        return ((f * quint32(level) + b * quint32(levels - level)) / quint32(levels)) << shift;
    };
    // Colour format 0 packs 5-6-5 bits; every other format packs 8 bits per channel.
    if (engine.colourFormat == 0)
        return mix(11, 0x1F) | mix(5, 0x3F) | mix(0, 0x1F);
    return mix(16, 0xFF) | mix(8, 0xFF) | mix(0, 0xFF);
}

// The cell's background of the screen rectangle (x, y, cellWidth, height): into composeLayer
// at (0, 0), or with onDisplay straight into displayLayer at (x, y).
void prepareCell(const TextPaint &paint, int x, int y, int cellWidth, int height, bool overGif, bool onDisplay)
{
    QImage &target = onDisplay ? engine.layers.displayLayer : engine.layers.composeLayer;
    const int tx = onDisplay ? x : 0, ty = onDisplay ? y : 0;
    const auto fill = [&](quint32 colour) {
        if (onDisplay)
            fillDisplayRect(tx, ty, cellWidth, height, colour);
        else
            fillComposeRect(0, 0, cellWidth, height, colour);
    };
    // A fill colour takes precedence over every background source.
    if (paint.fillBackground) {
        fill(paint.background);
        return;
    }
    const PagePicture &page = engine.currentPagePicture;
    const auto pageRegion = [&]() {
        // Over a gif, the page's share comes from the overlay backdrop layer rather than the page
        // picture.
        if (overGif)
            copyLayerRect(x, y, engine.layers.overlayBackdropLayer, tx, ty, cellWidth, height, target);
        else if (page.format == kPlainColour)
            fill(page.lengthOrColour);
        else
            drawPicture(tx, ty, target, x, y, engine.screenWidth, page.address, cellWidth, height, 0);
    };
    const GivenPicture &pic = paint.picture;
    switch (paint.backgroundSource) {
    case 0:
        pageRegion();
        break;
    case 1: {
        // The origin packs x in its low 16 bits and y in its high 16; the offset wraps to 16 bits,
        // so x 5 with origin x 10 gives 65531.
        const int px = quint16(x - int(pic.origin & 0xFFFF));
        const int py = quint16(y - int(pic.origin >> 16));
        if (pic.format == kPlainColour) {
            fill(pic.colour);
        } else if (pic.format == 0) {
            drawPicture(tx, ty, target, px, py, pic.width, pic.address, cellWidth, height, 0);
        } else {
            pageRegion();
            drawPicture(tx, ty, target, px, py, pic.width, pic.address, cellWidth, height, pic.format);
        }
        break;
    }
    case 2:
        // Source 2 copies the text backdrop layer's pixels under the cell.
        copyLayerRect(x, y, engine.layers.textBackdropLayer, tx, ty, cellWidth, height, target);
        break;
    // Any other source leaves the target's pixels as they are.
    default:
        break;
    }
}

}  // namespace

// True when the background prepareCell would draw is sure to cover the whole cell, which lets the
// cell be composed straight onto the display.
bool glyphCellBackgroundCovers(const TextPaint &paint, int x, int y, int cellWidth, int height)
{
    QRgb argb = 0;
    // A fill covers the cell whenever its colour converts to ARGB.
    if (paint.fillBackground)
        return deviceColourArgb(paint.background, 0, &argb);
    if (paint.backgroundSource == 2)
        return true;
    // A given picture, an open popup or a slidemenuPro rules out the in-place path.
    if (paint.backgroundSource != 0 || engine.popupWindow.open || engine.slidemenuProPresent)
        return false;
    const PagePicture &page = engine.currentPagePicture;
    if (page.format == kPlainColour)
        return deviceColourArgb(page.lengthOrColour, 0, &argb);
    // Zipped page formats count as covering without a flash check.
    if (page.format >= pic::RGB565Zip && page.format <= pic::ARGB4444Zip)
        return true;  // copied from the page background layer
    // For raw pixels, the flash span from the cell's first pixel to its last must lie in the
    // image. With stride 480, x 10, y 2, width 8 and height 16, first is 970 and last is 17 × 480
    // + 17 = 8177, so at 2 bytes a pixel 14416 bytes are checked.
    const int bpp = page.format == pic::ARGB8888 ? 4 : 2;
    const quint64 stride = quint64(pic::paddedWidth(engine.screenWidth, engine.pictureRowPadding == 1));
    const quint64 first = quint64(y) * stride + quint64(x);
    const quint64 last = quint64(y + height - 1) * stride + quint64(x) + quint64(cellWidth - 1);
    return flashPointer(quint64(page.address) + first * bpp, (last - first + 1) * bpp) != nullptr;
}

namespace {

// A cell lying wholly on the screen, no larger than a transfer may be, whose background
// covers it, is composed in place on displayLayer: the same pixels the copy from
// composeLayer would give.
bool composesInPlace(const TextPaint &paint, int x, int y, int cellWidth, int height, bool overGif)
{
    // Cells over a gif always go through composeLayer into overlayLayer.
    if (overGif)
        return false;
    const QImage &display = engine.layers.displayLayer;
    const QImage &compose = engine.layers.composeLayer;
    if (display.isNull() || compose.width() < cellWidth || compose.height() < height)
        return false;
    if (x < 0 || y < 0 || x + cellWidth > display.width() || y + height > display.height())
        return false;
    // On model indexes 0 to 2, a cell over 80000 bytes at two bytes per pixel takes the compose
    // path.
    if (engine.modelIndex <= 2 && 2LL * cellWidth * height > 80000)
        return false;
    return glyphCellBackgroundCovers(paint, x, y, cellWidth, height);
}

}  // namespace

fb::Header fontHeaderAt(quint32 address)
{
    char bytes[fb::kHeaderSize];
    // Read through flashRead, so a head cut short by the image end parses with zeros.
    flashRead(bytes, address, fb::kHeaderSize);
    fb::Header header;
    fb::parseHeader(QByteArray::fromRawData(bytes, fb::kHeaderSize), &header);
    return header;
}

FontRef fontRefAt(quint8 mode, quint32 address, quint8 glyphWidth, quint8 glyphHeight)
{
    FontRef font;
    font.mode = mode;
    font.address = address;
    font.glyphWidth = glyphWidth;
    font.glyphHeight = glyphHeight;
    // Only the pixel format is read from flash here; the glyph size comes from the caller.
    font.pixelFormat = flashU8(quint64(address) + fb::kPixelFormatOffset);
    return font;
}

FontView::FontView(const FontRef &font) : m_font(font)
{
    m_depth = depthOf(font.pixelFormat);
    // Glyph bytes are row bytes times height; an unsupported depth gives 0.
    m_glyphBytes = m_depth == 0 ? 0 : fb::rowBytes(font.glyphWidth, font.pixelFormat) * font.glyphHeight;
    // FontRef holds the glyph size the element gives and the head's pixel format byte as
    // stored (fontRefAt); the view takes the code range and the ASCII widths from the head.
    const fb::Header header = fontHeaderAt(font.address);
    m_start = quint16(header.startCode);
    m_end = quint16(header.endCode);
    std::copy(std::begin(header.asciiWidths), std::end(header.asciiWidths), m_asciiWidths);
}

int FontView::asciiWidth(int c) const
{
    // Characters outside the head's ASCII range have width 0.
    return (c >= fb::kAsciiFirst && c <= fb::kAsciiLast) ? m_asciiWidths[c - fb::kAsciiFirst] : 0;
}

int FontView::listIndex(quint16 code) const
{
    // Only custom-list fonts carry a code list.
    if (m_font.mode != ModeCustomList)
        return -1;
    if (!m_codes) {
        // The count's codes, all of them in the image or none; of a repeated code the first.
        const quint8 *list = flashPointer(quint64(m_font.address) + fb::kStringHeaderSize, 2ull * m_start);
        m_codes.emplace(list, list ? int(m_start) : 0, fb::RepeatedCode::First);
    }
    return m_codes->indexOf(code);
}

qint64 FontView::asciiGlyphAddress(int c) const
{
    if (c < fb::kAsciiFirst || c > fb::kAsciiLast)
        return -1;
    // ASCII glyphs follow the head back to back, one per code from kAsciiFirst.
    return qint64(m_font.address) + fb::kHeaderSize + qint64(c - fb::kAsciiFirst) * m_glyphBytes;
}

qint64 FontView::recordWidthAddress(quint8 c0, quint8 c1) const
{
    const quint16 code = quint16(c0 << 8 | c1);
    // Records of 1 width byte plus a glyph follow the ASCII block: with start 0x4E00 and 32-byte
    // glyphs, code 0x4E02 lies 2 × 33 bytes past that block.
    if (m_font.mode == ModeUnicodeWidth) {
        if (code < m_start || code > m_end)
            return -1;
        return qint64(m_font.address) + fb::kHeaderSize + fb::kAsciiCount * m_glyphBytes
               + qint64(code - m_start) * (m_glyphBytes + 1);
    }
    if (m_font.mode == ModeCustomList) {
        const int n = listIndex(code);
        if (n < 0)
            return -1;
        // Custom-list records follow the string header and its 2 × count bytes of codes, in list
        // order.
        return qint64(m_font.address) + fb::kStringHeaderSize + 2 * qint64(m_start) + qint64(n) * (m_glyphBytes + 1);
    }
    return -1;
}

qint64 FontView::glyphAddress(quint8 c0, quint8 c1) const
{
    const int code = c0 << 8 | c1;
    switch (m_font.mode) {
    case ModeAscii:
        return asciiGlyphAddress(c0);
    case ModeGb2312:
    case ModeGbk:
    case ModeBig5: {
        // Fills a head from the view's state so the shared code-page offset calculation can place
        // the glyph.
        fb::Header header;
        header.encoding = encodingOfMode(m_font.mode);
        header.width = m_font.glyphWidth;
        header.height = m_font.glyphHeight;
        header.pixelFormat = m_font.pixelFormat;
        header.startCode = m_start;
        header.endCode = m_end;
        const qint64 offset = m_depth == 0 ? -1 : fb::codePageGlyphOffset(header, code);
        return offset < 0 ? -1 : qint64(m_font.address) + offset;
    }
    case ModeUnicode:
        if (code < m_start || code > m_end)
            return -1;
        // Unicode glyphs follow the ASCII block with no width bytes.
        return qint64(m_font.address) + fb::kHeaderSize + (fb::kAsciiCount + qint64(code - m_start)) * m_glyphBytes;
    case ModeUnicodeWidth:
    case ModeCustomList: {
        const qint64 record = recordWidthAddress(c0, c1);
        // The glyph starts after its record's width byte.
        return record < 0 ? -1 : record + 1;
    }
    default:
        return -1;
    }
}

namespace {

// The pixel loop of the three members: the glyph over what the layer holds at (x, y).
void drawGlyphPixelsOnto(QImage &compose, const FontView &view, qint64 glyphAddress, quint32 foreground,
                         quint32 background, bool fill, int x, int y, int cellWidth)
{
    const FontRef &font = view.font();
    const int depth = view.depth();
    // An unsupported depth, a missing glyph, zero height or a non-positive cell width draws
    // nothing.
    if (depth == 0 || glyphAddress < 0 || font.glyphHeight == 0 || cellWidth <= 0)
        return;
    // The whole glyph must lie in the image, or nothing is drawn.
    const quint8 *glyph = flashPointer(quint64(glyphAddress), quint64(view.glyphBytes()));
    if (!glyph)
        return;
    if (compose.isNull())
        return;
    // What each level does: skip, set the pixel, or blend over it.
    const int levels = (1 << depth) - 1;
    enum Action : quint8 { Skip, Set, Blend };
    Action action[16];
    QRgb colour[16];
    QRgb fg = 0;
    if (!deviceColourArgb(foreground, 0, &fg))
        return;
    // The top level always sets the foreground. With fill, the middle levels and level 0 take a
    // mixed colour: at depth 2 the divisor is 4, so level 1 gives (f + 3b) / 4. Without fill,
    // levels above 0 blend the foreground at alpha 85 or 170 for depth 2 and 18 × level for depth
    // 4. At depth 1, level 0 is never drawn.
    for (int level = 0; level <= levels; ++level) {
        action[level] = Skip;
        if (level == levels) {
            action[level] = Set;
            colour[level] = fg;
        } else if (depth > 1 && fill) {
            QRgb mixed = 0;
            if (deviceColourArgb(mixColours(foreground, background, level, levels + (depth == 2 ? 1 : 0)), 0, &mixed)) {
                action[level] = Set;
                colour[level] = mixed;
            }
        } else if (depth > 1 && level > 0) {
            action[level] = Blend;
            colour[level] = qPremultiply((fg & 0x00FFFFFFu) | (QRgb(depth == 2 ? 85 * level : 18 * level) << 24));
        }
    }
    const int rowBytes = int(fb::rowBytes(font.glyphWidth, font.pixelFormat));
    // Columns round up to whole glyph bytes: width 12 at depth 1 in a 20-wide cell uses 2 bytes,
    // so 16 columns are drawn.
    const int usedBytes = (qMin<int>(font.glyphWidth, cellWidth) * depth + 7) / 8;
    const int columns = qMin(cellWidth, usedBytes * 8 / depth);
    // Rows and columns of the glyph that land inside composeLayer.
    const int r0 = qMax(0, -y), r1 = qMin<int>(font.glyphHeight, compose.height() - y);
    const int c0 = qMax(0, -x), c1 = qMin(columns, compose.width() - x);
    // A byte of level-0 pixels that draw nothing is passed over whole.
    const bool skipEmptyBytes = action[0] == Skip;
    const int perByte = 8 / depth;
    const LayerRows rows(compose);
    for (int r = r0; r < r1; ++r) {
        QRgb *line = rows[y + r];
        const quint8 *row = glyph + qint64(r) * rowBytes;
        for (int c = c0; c < c1;) {
            // The pixels of one glyph byte, leftmost in its high bits.
            const int index = (c * depth) >> 3;
            const quint8 byte = row[index];
            const int byteEnd = qMin(c1, (index + 1) * perByte);
            if (byte == 0 && skipEmptyBytes) {
                c = byteEnd;
                continue;
            }
            for (int shift = 8 - depth - ((c * depth) & 7); c < byteEnd; ++c, shift -= depth) {
                const int level = (byte >> shift) & levels;
                if (action[level] == Set)
                    line[x + c] = colour[level];
                else if (action[level] == Blend)
                    line[x + c] = blendOver(line[x + c], colour[level]);
            }
        }
    }
}

void drawCell(const FontView &view, const TextPaint &paint, int x, int y, int cellWidth, qint64 glyphAddress,
              bool overGif, bool backgroundOnDisplay)
{
    const FontRef &font = view.font();
    if (font.glyphHeight == 0 || cellWidth <= 0)
        return;
    // In place, the background is drawn on the display unless the caller says it is already there,
    // and the glyph then goes straight on top.
    if (composesInPlace(paint, x, y, cellWidth, font.glyphHeight, overGif)) {
        if (!backgroundOnDisplay)
            prepareCell(paint, x, y, cellWidth, font.glyphHeight, false, true);
        drawGlyphPixelsOnto(engine.layers.displayLayer, view, glyphAddress, paint.foreground, paint.background,
                            paint.fillBackground != 0, x, y, cellWidth);
        engine.lastZipFormat = 0;  // as the transfer to the display leaves it
        return;
    }
    // Otherwise the background and glyph are built at (0, 0) in composeLayer and copied to the
    // cell's position.
    prepareCell(paint, x, y, cellWidth, font.glyphHeight, overGif, false);
    drawGlyphComposed(view, glyphAddress, paint.foreground, paint.background, paint.fillBackground != 0, 0, 0,
                      cellWidth);
    if (overGif)
        copyLayerRect(0, 0, engine.layers.composeLayer, x, y, cellWidth, font.glyphHeight, engine.layers.overlayLayer);
    else
        blitToDisplay(0, 0, engine.layers.composeLayer, x, y, cellWidth, font.glyphHeight);
}

}  // namespace

qint64 FontView::characterGlyph(quint8 mode, const quint8 *character) const
{
    // ASCII mode uses only the first byte of the character; the other modes read two.
    return mode == ModeAscii ? asciiGlyphAddress(character[0]) : glyphAddress(character[0], character[1]);
}

void drawGlyph(const FontView &view, quint8 mode, const TextPaint &paint, int x, int y, int cellWidth,
               const quint8 *character, bool backgroundOnDisplay)
{
    // The cell goes to displayLayer, composed in place when it can be.
    drawCell(view, paint, x, y, cellWidth, view.characterGlyph(mode, character), false, backgroundOnDisplay);
}

void drawGlyphOverGif(const FontView &view, quint8 mode, const TextPaint &paint, int x, int y, int cellWidth,
                      const quint8 *character)
{
    // Over a gif the cell's background comes from the overlay backdrop, and the result goes to
    // overlayLayer.
    drawCell(view, paint, x, y, cellWidth, view.characterGlyph(mode, character), true, false);
}

void drawGlyphComposed(const FontView &view, qint64 glyphAddress, quint32 foreground, quint32 background, bool fill,
                       int x, int y, int cellWidth)
{
    // Draws onto composeLayer at (x, y) and leaves the background there as it is.
    drawGlyphPixelsOnto(engine.layers.composeLayer, view, glyphAddress, foreground, background, fill, x, y,
                        cellWidth);
}

}  // namespace vimbrel
