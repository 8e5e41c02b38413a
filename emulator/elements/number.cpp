/*
 * Reads a number element's record, turns the value of its variable into decimal text with an
 * optional unit, and draws that text. number_show draws it in a box on the screen, and
 * number_drawVice draws it into a box placed over an owner. Both start with numberFields; show
 * formats with numberText, the vice path with numberViceText. measure sizes the text before either
 * path places its box.
 */
#include "emulator/elements/textelements.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/engine/glyphs.h"
#include "emulator/engine/text.h"
#include "shared/rotation.h"

namespace vimbrel::elements {

namespace {

// Keeps at most kNumberTextBuffer - 1 bytes; shorter text comes back unchanged.
QByteArray cutToBuffer(QByteArray text)
{
    if (text.size() > kNumberTextBuffer - 1)
        text.truncate(kNumberTextBuffer - 1);
    return text;
}

// Sizes text with a mode-4, drawMode-2 request whose box runs from (0, 0) to (boxWidth - 1,
// boxHeight - 1); callers take drawText's result as the text's pixel width. qMax keeps a zero box
// from wrapping the quint16 edges.
quint32 measure(quint32 font, quint8 fontWidth, quint8 glyphHeight, quint8 alignment, const QByteArray &text,
                int boxWidth, int boxHeight)
{
    TextRequest r;
    r.mode = 4;
    r.fontAddress = font;
    r.glyphWidth = fontWidth;
    r.glyphHeight = glyphHeight;
    r.alignment = alignment;
    r.drawMode = 2;
    r.right = quint16(qMax(0, boxWidth - 1));
    r.bottom = quint16(qMax(0, boxHeight - 1));
    r.text = reinterpret_cast<const quint8 *>(text.constData());
    r.length = quint16(text.size());
    return drawText(r);
}

}  // namespace

// The shared number fields come from readNumberFields over the payload; x and y then get the popup
// offsets before any placement uses them.
NumberElementFields numberFields(quint8 mode, const QByteArray &record)
{
    namespace nf = pelmora::records::number;
    const Payload p = readPayload(mode, record, kMaxPayload);
    NumberElementFields f;
    static_cast<pelmora::records::NumberFields &>(f) =
        pelmora::records::readNumberFields(p.bytes, kMaxPayload, pelmora::records::kNumberFields);
    f.x += popupOffsetX();
    f.y += popupOffsetY();
    f.foreground = payloadField(p, nf::foreground);
    f.fontID = quint8(payloadField(p, nf::fontID));
    f.fontWidth = quint8(payloadField(p, nf::fontWidth));
    // The unit lies inside the payload: a length byte beyond it is cut there.
    const int n = qMin<int>(int(payloadField(p, nf::unitLength)), kMaxPayload - nf::unitOffset);
    f.unit = QByteArray(reinterpret_cast<const char *>(p.bytes) + nf::unitOffset, n);
    return f;
}

// The digits are formatted once, then zeros and the point are added around them; each zero pad is
// capped at the buffer size, and the text with its unit is cut by cutToBuffer.
QByteArray numberText(quint8 dataType, quint32 byteAddress, int integerDigits, int decimalDigits, bool leadingZero,
                      const QByteArray &unit)
{
    const NumberValue v = readNumberValue(dataType, byteAddress);
    const int total = integerDigits + decimalDigits;
    const QByteArray digits = formatDecimal3(reduceToDigits(v.magnitude, total));
    const int d = digits.size();
    QByteArray text = v.negative ? QByteArray("-") : QByteArray();
    // No decimals: zeros pad up to integerDigits, so digits "7" with 4 integer digits and
    // leadingZero give "0007".
    if (decimalDigits == 0) {
        if (leadingZero && integerDigits > d)
            text += QByteArray(qMin(integerDigits - d, kNumberTextBuffer), '0');
        text += digits;
    } else if (d > decimalDigits) {
        if (leadingZero && total > d)
            text += QByteArray(qMin(total - d, kNumberTextBuffer), '0');
        text += digits.left(d - decimalDigits) + '.' + digits.mid(d - decimalDigits);
    } else {
        // At most as many digits as decimals: "0." (or integerDigits zeros and a point) comes
        // first, then zeros up to the decimals, so "5" with 2 decimals gives "0.05".
        text += leadingZero ? QByteArray(qMin(integerDigits, kNumberTextBuffer), '0') + '.' : QByteArray("0.");
        text += QByteArray(qMin(decimalDigits - d, kNumberTextBuffer), '0') + digits;
    }
    return cutToBuffer(text + unit);
}

// The digits are padded to all places, and the integer part is written one digit at a time. Zeros
// before the first nonzero digit are dropped unless leadingZero, but the last integer digit stays.
// Example: padded "00420" with 2 decimals gives intEnd 3, then "4" and ".20".
QByteArray numberViceText(quint8 dataType, quint32 byteAddress, int integerDigits, int decimalDigits,
                          bool leadingZero, const QByteArray &unit)
{
    const NumberValue v = readNumberValue(dataType, byteAddress);
    const int total = integerDigits + decimalDigits;
    const QByteArray digits = paddedDigits(v.magnitude, total, kNumberTextBuffer);
    const int intEnd = digits.size() - decimalDigits;
    QByteArray text = v.negative ? QByteArray("-") : QByteArray();
    // With no integer places but some decimals, a single "0" stands before the point.
    if (integerDigits == 0 && decimalDigits > 0) {
        text += '0';
    } else {
        bool written = false;
        for (int i = 0; i < intEnd; ++i) {
            const bool last = i == intEnd - 1;
            // Keeping the last integer digit writes "0" for a zero value instead of an empty
            // integer part.
            if (digits.at(i) != '0' || written || leadingZero || last) {
                text += digits.at(i);
                written = true;
            }
        }
    }
    if (decimalDigits > 0)
        text += '.' + digits.mid(intEnd);
    return cutToBuffer(text + unit);
}

// Draws nothing when textByteAddress rejects writeAddr or when the placed box ends before it
// starts.
void number_show(quint8 mode, const QByteArray &record)
{
    const NumberElementFields f = numberFields(mode, record);
    quint32 address = 0;
    if (!textByteAddress(f.writeAddr, &address))
        return;
    const QByteArray text =
        numberText(f.dataType, address, f.integerDigits, f.decimalDigits, f.leadingZero, f.unit);
    const int n = f.unit.size();
    // The box holds one glyph for each integer digit and unit byte, plus the decimals and one for
    // the point when there are decimals. A dataType with its high bit set adds one glyph more.
    // Example: fontWidth 8, 3 integer, 2 decimal and 2 unit bytes give 8 × 8 = 64.
    int boxWidth = f.fontWidth * (f.decimalDigits == 0 ? f.integerDigits + n : f.integerDigits + f.decimalDigits + n + 1);
    if (f.dataType & 0x80)
        boxWidth += f.fontWidth;
    const quint32 font = fontAddress(f.fontID);
    const quint8 g = quint8(fontHeaderAt(font).height);
    int w = int(measure(font, f.fontWidth, g, f.alignment, text, boxWidth, g));
    const int ordinal = elementRuntime.numberOrdinal;
    // The width is raised to the widest one remembered for this ordinal, and that maximum is
    // stored back. A shorter value is then drawn over the whole area an earlier, longer one
    // covered. Ordinals outside the table skip this.
    if (ordinal >= 0 && ordinal < kWidthTableSize) {
        w = qMax<int>(w, elementRuntime.numberWidthTable[ordinal]);
        elementRuntime.numberWidthTable[ordinal] = quint16(w);
    }
    const int screenWidth = engine.screenWidth;
    int left = 0, right = w - 1;
    // Alignment 0 starts the box at x, 1 centres it on x, and 2 ends it at x - 1 (x 100 and w 30
    // give 70 to 99). Left and centred boxes are cut at the screen's right edge; other values keep
    // 0 to w - 1.
    switch (f.alignment) {
    case 0: left = f.x; right = qMin(f.x + w, screenWidth) - 1; break;
    case 1: left = f.x - w / 2; right = qMin(left + w, screenWidth) - 1; break;
    case 2: left = f.x - w; right = f.x - 1; break;
    default: break;
    }
    // A box reaching past the left edge starts at the edge.
    left = qMax(0, left);
    // An empty span, as when x lies at or beyond the screen width, draws nothing.
    if (right < left)
        return;
    TextRequest r;
    r.mode = 4;
    r.fontAddress = font;
    r.glyphWidth = f.fontWidth;
    r.glyphHeight = g;
    r.alignment = f.alignment;
    r.paint.foreground = f.foreground;
    r.left = quint16(left);
    r.top = quint16(f.y);
    r.right = quint16(right);
    r.bottom = quint16(f.y + g - 1);
    r.text = reinterpret_cast<const quint8 *>(text.constData());
    r.length = quint16(text.size());
    // Records with the overlay flag go through drawTextOverGif, the rest through drawText.
    if (overlayFlag(record))
        drawTextOverGif(r);
    else
        drawText(r);
}

// The value is read from byte address 2 × writeAddr, kept to 16 bits. The text is measured in a
// box two glyphs wider than its digits, with width and height swapped when the rotation turns
// sideways.
void number_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth, int ownerHeight)
{
    Q_UNUSED(ownerWidth)
    Q_UNUSED(ownerHeight)
    const NumberElementFields f = numberFields(mode, record);
    const QByteArray text = numberViceText(f.dataType, quint16(2u * f.writeAddr), f.integerDigits, f.decimalDigits,
                                           f.leadingZero, f.unit);
    const quint32 font = fontAddress(f.fontID);
    const int g = fontHeaderAt(font).height;
    const int rotation = engine.screenRotation;
    const bool sideways = pelmora::turnsSideways(rotation);
    int mw = (f.integerDigits + f.decimalDigits + 2) * f.fontWidth, mh = g;
    if (sideways)
        std::swap(mw, mh);
    const int w = int(measure(font, f.fontWidth, quint8(g), f.alignment, text, mw, mh));
    const int sw = engine.screenWidth, sh = engine.screenHeight, x = f.x, y = f.y;
    int left = 0, top = 0, bw = 0, bh = 0;
    const auto set = [&](int l, int t, int w_, int h_) { left = l; top = t; bw = w_; bh = h_; };
    // The key is alignment × 4 + rotation: 0–3 are left, 4–7 centred and 8–11 right aligned. In
    // rotations 1 and 3 the box is g wide and w tall. Key 8 with x 50 and w 30 gives left 21 and
    // width 30, while x 10 starts at 0 with width 10. Unlisted keys leave the box empty, so
    // nothing is drawn.
    switch (f.alignment * 4 + rotation) {
    case 0: set(x, y, qMin(w, sw - x), g); break;
    case 1: set(x - g, y, g, w); break;
    case 2: { const int l = x < w ? 0 : x + 1 - w; set(l, y - g + 1, qMin(w, sw - l), g); break; }
    case 3: set(x, y - w, g, w); break;
    case 8: if (x + 1 - w < 0) set(0, y, x, g); else set(x + 1 - w, y, w, g); break;
    case 9: set(x - g, y - w, g, w); break;
    case 10: set(x, y - g + 1, qMin(w, sw - x), g); break;
    case 11: set(x, y, g, qMin(w, sh - y)); break;
    case 4: { const int l = qMax(0, x - w / 2); set(l, y, qMin(w, sw - l), g); break; }
    case 5: set(x - g, y + 1 - w / 2, g, w); break;
    case 6: { const int l = x < w ? 0 : x + 1 - w / 2; set(l, y - g + 1, qMin(w, sw - l), g); break; }
    case 7: { const int t = y < w / 2 ? 0 : y + 1 - w / 2; set(x, t, g, qMin(w, sh - t)); break; }
    default: break;
    }
    if (bw <= 0 || bh <= 0)
        return;
    ComposedTextRequest r;
    r.mode = 4;
    r.fontAddress = font;
    r.glyphWidth = f.fontWidth;
    r.glyphHeight = quint8(g);
    r.alignment = f.alignment;
    r.foreground = f.foreground;
    // The box's position is taken relative to the owner's origin, shifted by one pixel.
    r.x = quint16(left - ownerX + 1);
    r.y = quint16(top - ownerY + 1);
    r.boxWidth = quint16(bw);
    r.boxHeight = quint16(bh);
    r.text = reinterpret_cast<const quint8 *>(text.constData());
    r.length = quint16(text.size());
    drawTextComposed(r);
}

}  // namespace vimbrel::elements
