/*
 * Lays out a textroll entry's text, read from variable memory, as a horizontal strip of flash-font
 * glyphs and shows a box-wide window of that strip. drawStrip measures the text, decides whether
 * the entry scrolls and composes the window at a given offset into composeLayer; showWindow then
 * blits the box to the display. Loading fills the next table entry and shows offset 0. Device
 * ticks add to every entry's tickCount and raise a flag; textroll_tick consumes the flag and steps
 * each scrolling entry whose count reached its interval, and a step draws at the current offset
 * and advances it one pixel, wrapping at the strip width.
 */
#include "emulator/elements/textroll.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/glyphs.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/variables.h"

namespace vimbrel::elements {

namespace {

struct StripChar {
    // Bytes the character takes; 0 also means an unrecognised byte, which ends the walk as well.
    int size = 0;   // 0 ends the text
    int width = 0;
    qint64 glyph = -1;
};

QByteArray entryText(const TextrollEntry &e)
{
    // Reads the window's words as bytes, capped at the buffer: wordLength 600 asks for 1200 bytes
    // but reads 1024.
    QByteArray text(qMin(2 * int(e.wordLength), kTextrollTextBuffer), '\0');
    readVariableBytes(e.textByteAddress, text.data(), text.size());
    return text;
}

// Decodes the character at pos. Single-byte ASCII gets the font's ASCII width plus 2 pixels; a
// two-byte code whose width record is missing yields size 0 and so ends the text.
StripChar charAt(const FontView &view, int encoding, int fontWidth, const QByteArray &text, int pos)
{
    StripChar c;
    const int left = text.size() - pos;
    if (left <= 0)
        return c;
    const quint8 b0 = quint8(text.at(pos));
    const quint8 b1 = left > 1 ? quint8(text.at(pos + 1)) : 0;
    const auto ascii = [&](int size, quint8 code) {
        c.size = size;
        c.width = view.asciiWidth(code) + 2;
        c.glyph = view.asciiGlyphAddress(code);
    };
    const auto twoBytes = [&](int width) {
        c.size = 2;
        c.width = width;
        c.glyph = view.glyphAddress(b0, b1);
    };
    switch (encoding) {
    // Byte encodings: 0x01–0x7F is one ASCII byte and lead bytes in the encoding's range take two
    // bytes at the font width; a zero byte ends the text.
    case 0: case 1: case 2: case 4:
        if (b0 >= 0x01 && b0 <= 0x7F)
            ascii(1, b0);
        else if (left > 1 && ((encoding == 0 && b0 >= 0xA1 && b0 <= 0xFE)
                              || (encoding == 1 && b0 >= 0x81 && b0 <= 0xFE && b1 >= 0x40)
                              || (encoding == 2 && b0 >= 0xA1 && b0 >= 0x40 && b1 >= 0x40)))
            twoBytes(fontWidth);
        break;
    // Big-endian two-byte units: bytes 0x00 0x41 give unit 0x41, shown as ASCII in two bytes (not
    // in encoding 9). Encoding 3 uses the fixed font width, 6 the glyph's width record, 9 that
    // width plus 2 for codes in the font's list.
    case 3: case 6: case 9: {
        if (left < 2)
            break;
        const quint16 unit = quint16(b0 << 8 | b1);
        if (encoding != 9 && unit >= 0x0001 && unit <= 0x007F) {
            ascii(2, quint8(unit));
        } else if (encoding == 3 && unit >= view.startCode() && unit <= view.endCode()) {
            twoBytes(fontWidth);
        } else if (encoding == 6 && unit >= view.startCode() && unit <= view.endCode()) {
            const qint64 record = view.recordWidthAddress(b0, b1);
            if (record >= 0)
                twoBytes(flashU8(quint64(record)));
        } else if (encoding == 9 && view.listIndex(unit) >= 0) {
            const qint64 record = view.recordWidthAddress(b0, b1);
            if (record >= 0)
                twoBytes(flashU8(quint64(record)) + 2);
        }
        break;
    }
    default:
        break;
    }
    return c;
}

template <typename Visit>
void walkText(const TextrollEntry &e, Visit visit)
{
    const QByteArray text = entryText(e);
    const FontView view(fontRefAt(e.encoding, e.fontAddress, quint8(e.fontWidth), quint8(e.fontHeight)));
    for (int pos = 0;;) {
        const StripChar c = charAt(view, e.encoding, e.fontWidth, text, pos);
        if (c.size == 0)
            return;
        visit(view, c);
        pos += c.size;
    }
}

bool keyboardOver(const TextrollEntry &e)
{
    if (!elementRuntime.openKeyboardRect)
        return false;
    const std::optional<QRect> k = elementRuntime.openKeyboardRect();
    if (!k)
        return false;
    const int kx1 = k->x(), ky1 = k->y(), kx2 = k->x() + k->width(), ky2 = k->y() + k->height();
    // Edges are inclusive: a keyboard whose right edge lies at the box's left x still counts as
    // over it.
    return kx2 >= e.x && e.right >= kx1 && ky2 >= e.y && e.bottom >= ky1;
}

// The box as composed in composeLayer onto the screen.
void showWindow(const TextrollEntry &e)
{
    blitToDisplay(e.x, e.y, engine.layers.composeLayer, e.x, e.y, e.width, e.height);
}

}  // namespace

int textroll_textWidth(int index)
{
    int width = 0;
    walkText(elementRuntime.textrolls[index], [&width](const FontView &, const StripChar &c) { width += c.width; });
    return width;
}

int textroll_drawStrip(int index, int offset)
{
    TextrollEntry &e = elementRuntime.textrolls[index];
    const int textWidth = textroll_textWidth(index);
    int stripWidth = e.width, start = 0;
    // Scrolls when text plus trailing gap exceeds the box or scrollMode is 1; e.g. text 150, box
    // 100, trailing 20 give a strip of 170. Otherwise the strip is the box, and centring
    // (alignment 1) puts text 60 in box 100 at start 20.
    if (textWidth + e.trailingSpace > e.width || e.scrollMode == 1) {
        stripWidth = qMax<int>(textWidth, e.width) + e.trailingSpace;
        e.scrolling = 1;
    } else {
        e.scrolling = 0;
        if (e.alignment == 1)
            start = (e.width - textWidth) / 2;
        else if (e.alignment == 2)
            start = e.width - textWidth;
    }
    // Models up to index 2 refuse strips with width × height × 2 above 80000: width 400 at height
    // 100 passes, 401 does not.
    if (engine.modelIndex <= 2 && qint64(stripWidth) * e.height * 2 > 80000)
        return 1;
    // Too wide, empty or zero-height strips clear scrolling and compose nothing.
    if (stripWidth > kMaxStripWidth || stripWidth <= 0 || e.height == 0) {
        e.scrolling = 0;
        return 1;
    }
    e.stripWidth = quint16(stripWidth);
    // Only the strip's window [offset, offset + box width), wrapping at the strip's end, is
    // composed, in composeLayer at the box's own place (the box lies on the screen): the
    // window shows the page behind the whole box, and each glyph at its place in the window
    // and, past the wrap, again one strip further on.
    QImage &compose = engine.layers.composeLayer;
    const QRect box = QRect(e.x, e.y, e.width, e.height).intersected(compose.rect());
    // The box is cleared to zero pixels before its background, the fill colour or the page, is
    // composed.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(compose.scanLine(y));
        std::fill(row + box.left(), row + box.right() + 1, QRgb(0));
    }
    if (e.opaque)
        fillComposeRect(e.x, e.y, e.width, e.height, e.backgroundColor);
    else
        composePageBackground(e.x, e.y, e.x, e.y, e.width, e.height);
    // A font taller than the box leaves only the background, still returning 0 so the box is
    // shown.
    if (e.fontHeight > e.height)
        return 0;
    // Centred vertically: y 10, bottom 49 and font height 16 give top 10 + (39 − 16) / 2 = 21.
    const int top = e.y + (int(e.bottom) - int(e.y) - int(e.fontHeight)) / 2;
    // Example: strip 170, box 100, offset 100 wraps, so a glyph at x 10 lands at place −90
    // (skipped) and again at 80.
    const bool wraps = offset + e.width > stripWidth;
    int x = start;
    walkText(e, [&](const FontView &view, const StripChar &c) {
        for (const int place : {x - offset, x - offset + stripWidth}) {
            // Drawn when any part of the glyph falls inside [0, box width).
            if (place < e.width && place + c.width > 0)
                drawGlyphComposed(view, c.glyph, e.fontColor, e.backgroundColor, false, e.x + place, top, c.width);
            if (!wraps)
                break;
        }
        x += c.width;
    });
    return 0;
}

TextrollFields textrollFields(quint8 mode, const QByteArray &record)
{
    namespace tf = pelmora::records::textroll;
    const Payload p = readPayload(mode, record, tf::layout.payloadLength);
    TextrollFields f;
    f.writeAddr = quint16(payloadField(p, tf::writeAddr));
    f.x = quint16(payloadField(p, tf::left) + popupOffsetX());
    f.y = quint16(payloadField(p, tf::top) + popupOffsetY());
    f.right = quint16(payloadField(p, tf::right) + popupOffsetX());
    f.bottom = quint16(payloadField(p, tf::bottom) + popupOffsetY());
    f.wordLength = quint16(payloadField(p, tf::wordLength));
    f.fontID = quint8(payloadField(p, tf::fontID));
    f.fontWidth = quint8(payloadField(p, tf::fontWidth));
    f.fontHeight = quint8(payloadField(p, tf::fontHeight));
    f.encoding = quint8(payloadField(p, tf::encoding));
    f.alignment = quint8(payloadField(p, tf::alignment));
    f.scrollMode = quint8(payloadField(p, tf::scrollMode));
    f.fontColor = payloadField(p, tf::fontColor);
    f.interval = quint8(payloadField(p, tf::interval));
    f.backgroundColor = payloadField(p, tf::backgroundColor);
    f.trailingSpace = quint16(payloadField(p, tf::trailingSpace));
    f.opaque = quint8(payloadField(p, tf::opaque));
    return f;
}

void textroll_load(quint8 mode, const QByteArray &record)
{
    // A page with more textrolls than the table holds scrolls the first ones only.
    if (elementRuntime.textrollCount >= kTextrollCapacity)
        return;
    const TextrollFields f = textrollFields(mode, record);
    quint32 address = 0;
    // Without a text address nothing is loaded; the caller counts the entry anyway.
    if (!textByteAddress(f.writeAddr, &address))
        return;
    TextrollEntry &e = elementRuntime.textrolls[elementRuntime.textrollCount];
    // The reset clears offset, tickCount, scrolling and stripWidth left by an earlier page.
    e = TextrollEntry();
    e.x = f.x;
    e.y = f.y;
    e.right = f.right;
    e.bottom = f.bottom;
    // The box cut to the screen: it is composed at its own place in composeLayer.
    const int roomX = qMax(0, int(engine.screenWidth) - int(e.x));
    const int roomY = qMax(0, int(engine.screenHeight) - int(e.y));
    // Example: screen width 480, x 400, right 519 give width 120 capped to 80, and right becomes
    // 479; an empty box keeps its read corners.
    e.width = quint16(qBound(0, int(e.right) + 1 - int(e.x), roomX));
    e.height = quint16(qBound(0, int(e.bottom) + 1 - int(e.y), roomY));
    if (e.width > 0)
        e.right = quint16(e.x + e.width - 1);
    if (e.height > 0)
        e.bottom = quint16(e.y + e.height - 1);
    e.wordLength = f.wordLength;
    e.textByteAddress = address;
    e.fontAddress = fontAddress(f.fontID);
    e.fontWidth = f.fontWidth;
    e.fontHeight = f.fontHeight;
    e.encoding = f.encoding;
    e.alignment = f.alignment;
    e.scrollMode = f.scrollMode;
    e.fontColor = f.fontColor;
    e.interval = f.interval;
    e.backgroundColor = f.backgroundColor;
    e.trailingSpace = f.trailingSpace;
    e.opaque = f.opaque;
    if (textroll_drawStrip(elementRuntime.textrollCount, 0) == 0)
        showWindow(e);
}

void textroll_deviceTick(int ticks)
{
    for (TextrollEntry &e : elementRuntime.textrolls)
        e.tickCount = quint8(e.tickCount + ticks);
    elementRuntime.textrollTickFlag = 1;
}

void textroll_tick()
{
    // exchange clears the flag in the same step, so several device ticks between calls still give
    // each entry at most one step.
    if (elementRuntime.textrollCount == 0 || elementRuntime.textrollTickFlag.exchange(0) == 0)
        return;
    for (int i = 0; i < elementRuntime.textrollCount && i < kTextrollCapacity; ++i) {
        TextrollEntry &e = elementRuntime.textrolls[i];
        if (e.scrolling == 1 && e.tickCount >= e.interval) {
            textroll_step(i);
            e.tickCount = 0;
        }
    }
}

void textroll_step(int index)
{
    if (index < 0 || index >= kTextrollCapacity)
        return;
    TextrollEntry &e = elementRuntime.textrolls[index];
    // Under the keyboard the step is skipped and the offset does not advance.
    if (keyboardOver(e))
        return;
    // A text that changed since the last step may have a shorter strip.
    if (e.stripWidth > 0 && e.offset >= e.stripWidth)
        e.offset = 0;
    if (textroll_drawStrip(index, e.offset) == 0)
        showWindow(e);
    // Example: stripWidth 170 and offset 169 wrap to 0.
    if (e.stripWidth > 0)
        e.offset = quint16((e.offset + 1) % e.stripWidth);
}

}  // namespace vimbrel::elements
