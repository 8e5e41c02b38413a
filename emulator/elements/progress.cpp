// The straight bar and the ring: their drawing, and their rows of the dispatch table (drawn
// when the page is shown, rendered off screen and whenever their variable changed; the ring
// also when the vice elements of its owner changed).

#include "emulator/elements/progress.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/glyphs.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/text.h"
#include "emulator/engine/variables.h"
#include "emulator/engine/vicedraw.h"
#include "shared/elementrecords.h"
#include "shared/pictureformat.h"
#include "shared/trigtables.h"

#include <cmath>

namespace vimbrel::elements {

namespace er = pelmora::elements;
namespace rec = pelmora::records;

namespace {

// Icon or owner id meaning none.
constexpr quint16 kNone = 0xFFFF;
// Variables above this address are not drawn: both show functions return before drawing.
constexpr quint16 kLastValueAddress = 0x70FE;

// The formats that get the page backdrop composed under them before they are drawn.
bool underlaysPage(int format)
{
    namespace pic = pelmora::picture;
    return format == pic::Softpng || format == pic::ARGB4444 || format == pic::ARGB8888;
}

// An icon that the table holds and that is a picture within the screen and its data.
bool pictureOf(quint16 icon, PictureDescriptor *d)
{
    // kNone is rejected without touching *d.
    if (icon == kNone)
        return false;
    *d = iconDescriptor(icon);
    return pictureFits(*d);
}

// Draws the whole picture at (x, y) of composeLayer, whose (0, 0) the callers blit to the
// element's origin.
void drawWhole(const PictureDescriptor &d, int x, int y)
{
    drawPicture(x, y, engine.layers.composeLayer, 0, 0, d.width, d.address, d.width, d.height, d.format);
}

}  // namespace

// --- progress ------------------------------------------------------------------------------

void progress_show(quint8 mode, const QByteArray &record)
{
    namespace f = rec::progress;
    // A missing bar icon, or one that doesn't fit, draws nothing; the background is optional.
    const Payload p = readPayload(mode, record, f::layout.blockCount);
    const quint16 writeAddr = quint16(payloadField(p, f::writeAddr));
    if (writeAddr > kLastValueAddress)
        return;
    const int x = int(payloadField(p, f::x)) + popupOffsetX();
    const int y = int(payloadField(p, f::y)) + popupOffsetY();
    const int barX = int(payloadField(p, f::barX)) + popupOffsetX();
    const int barY = int(payloadField(p, f::barY)) + popupOffsetY();
    PictureDescriptor bar;
    if (!pictureOf(quint16(payloadField(p, f::barIcon)), &bar))
        return;
    const quint8 overlay = overlayFlag(record);
    DrawingLayers &l = engine.layers;
    PictureDescriptor back;
    int w = bar.width, h = bar.height, dx = 0, dy = 0;
    // With a background, the box takes its size and the bar sits at (barX - x, barY - y) in it, so
    // x 100 and barX 110 put the bar 10 pixels in. Without one, the box is the bar's own size.
    const bool hasBackground = pictureOf(quint16(payloadField(p, f::background)), &back);
    if (hasBackground) {
        w = back.width;
        h = back.height;
        dx = barX - x;
        dy = barY - y;
    }
    // The backdrop goes under the box in overlay mode, when there is no background, or when the
    // background's format is one underlaysPage names.
    if (overlay || !hasBackground || underlaysPage(back.format))
        composeBackdrop(overlay, x, y, w, h);
    if (hasBackground)
        drawWhole(back, 0, 0);

    // The limits and the value are signed 16-bit; the value is clamped into the limits before its
    // share is taken.
    const int maxValue = qint16(payloadField(p, f::maxValue));
    const int minValue = qint16(payloadField(p, f::minValue));
    int v = qint16(readVariable(writeAddr));
    if (v > maxValue)
        v = maxValue;
    else if (v < minValue)
        v = minValue;
    // Equal limits leave no range to share: the value is at both ends, the bar full.
    const auto share = [&](int length) {
        if (maxValue == minValue)
            return length;
        // Limits 0 and 200, value 50 and length 120 give 50 × 120 / 200 = 30 pixels. The product
        // is formed in 64 bits, and qBound keeps the share within 0 to length.
        return qBound(0, int(qint64(v - minValue) * length / (maxValue - minValue)), length);
    };
    const int bw = bar.width, bh = bar.height;
    // Direction 0 shows the bar's left part, 1 its right part, 2 its top part and 3 its bottom
    // part, each a share long. Other values draw no bar but still put the box out.
    switch (payloadField(p, f::direction)) {
    case 0: drawPicture(dx, dy, l.composeLayer, 0, 0, bw, bar.address, share(bw), bh, bar.format); break;
    case 1: {
        const int s = share(bw);
        // The source column starts at bw - s too, so the visible part is the bar's own right end:
        // bw 120 and s 30 draw columns 90 to 119 at dx + 90.
        drawPicture(dx + bw - s, dy, l.composeLayer, bw - s, 0, bw, bar.address, s, bh, bar.format);
        break;
    }
    case 2: drawPicture(dx, dy, l.composeLayer, 0, 0, bw, bar.address, bw, share(bh), bar.format); break;
    case 3: {
        const int s = share(bh);
        drawPicture(dx, dy + bh - s, l.composeLayer, 0, bh - s, bw, bar.address, bw, s, bar.format);
        break;
    }
    default: break;
    }
    // Overlay records go into overlayLayer, the rest straight to the display.
    if (overlay)
        copyLayerRect(0, 0, l.composeLayer, x, y, w, h, l.overlayLayer);
    else
        blitToDisplay(0, 0, l.composeLayer, x, y, w, h);
}

// --- value texts ---------------------------------------------------------------------------

QByteArray gaugeFontText(qint64 value, int integerDigits, int decimalDigits)
{
    // The magnitude is taken in unsigned arithmetic, so the smallest qint64 negates as well; only
    // non-negative values go through reduceToDigits.
    const bool negative = value < 0;
    quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    if (!negative)
        magnitude = reduceToDigits(magnitude, integerDigits + decimalDigits);
    const QByteArray digits = QByteArray::number(magnitude);
    QByteArray text = negative ? QByteArray("-") : QByteArray();
    // Digits 1234 with 2 decimals give "12.34", 5 with 3 decimals give "0.005", and -5 with 2
    // decimals gives "-0.05". The text is cut to kGaugeTextLimit bytes.
    if (decimalDigits <= 0)
        text += digits;
    else if (decimalDigits < digits.size())
        text += digits.left(digits.size() - decimalDigits) + '.' + digits.right(decimalDigits);
    else
        text += "0." + QByteArray(qMin(decimalDigits - digits.size(), kGaugeTextLimit), '0') + digits;
    return text.left(kGaugeTextLimit);
}

// Builds icon offsets for a gauge value: 11 for the minus, 10 for the point and 0–9 for the
// digits. Both place counts are bounded to kGaugeTextLimit. Integer zeros before the first nonzero
// digit are skipped unless leadingZero, and an empty integer part becomes one 0. Example: padded
// "00305" with 2 decimals gives 3, 10, 0, 5.
QVector<int> gaugeIconDigits(bool negative, quint64 magnitude, int integerDigits, int decimalDigits,
                             bool leadingZero)
{
    QVector<int> out;
    if (negative)
        out << 11;
    integerDigits = qBound(0, integerDigits, kGaugeTextLimit);
    decimalDigits = qBound(0, decimalDigits, kGaugeTextLimit);
    // The digits of the value padded to all places; more than 19 places leave it whole.
    const QByteArray all = paddedDigits(magnitude, integerDigits + decimalDigits, kGaugeTextLimit * 2);
    const int integerEnd = all.size() - decimalDigits;
    bool stored = false;
    for (int i = 0; i < integerEnd; ++i) {
        const int digit = all.at(i) - '0';
        if (digit == 0 && !stored && !leadingZero)
            continue;
        out << digit;
        stored = true;
    }
    if (!stored)
        out << 0;
    if (decimalDigits > 0) {
        out << 10;
        // qMax guards a digit text shorter than the decimals, where integerEnd is negative.
        for (int i = qMax(0, integerEnd); i < all.size(); ++i)
            out << all.at(i) - '0';
    }
    return out.mid(0, kGaugeTextLimit);
}

// --- rProgress -----------------------------------------------------------------------------

quint16 rProgressAngle(quint16 value, qint16 minValue, qint16 maxValue, quint16 startAngle, quint16 finalAngle)
{
    // The unsigned value is compared as 0 to 65535 against the signed limits, so a raw 0xFFFF
    // counts as 65535, not -1. Between the limits the angle is interpolated: limits 0 and 100,
    // angles 0 and 270 and value 40 give 108. A final angle below the start makes the span
    // negative.
    const int v = value;
    if (v <= minValue)
        return startAngle;
    if (v >= maxValue)
        return finalAngle;
    const qint64 span = qint64(int(finalAngle) - int(startAngle)) * (v - minValue) / (maxValue - minValue);
    return quint16(startAngle + span);
}

namespace {

// The rProgress record's fields, positions already shifted by the popup offsets. numberMode 1
// draws the value in a font and 2 with digit icons; ownerId kNone means no vice elements.
struct RingFields {
    quint16 writeAddr = 0;
    int x = 0, y = 0;
    quint16 foreground = 0, background = 0;
    qint16 minValue = 0, maxValue = 0;
    quint16 startAngle = 0, finalAngle = 0;
    int numberX = 0, numberY = 0;
    int integerDigits = 0, decimalDigits = 0, alignment = 0;
    quint8 fontID = 0;
    quint32 fontColor = 0;
    int firstIcon = 0;
    quint8 numberMode = 0;
    quint16 ownerId = kNone;
};

RingFields ringFields(quint8 mode, const QByteArray &record)
{
    namespace f = rec::rProgress;
    const Payload p = readPayload(mode, record, f::layout.blockCount);
    RingFields r;
    r.writeAddr = quint16(payloadField(p, f::writeAddr));
    r.x = int(payloadField(p, f::x)) + popupOffsetX();
    r.y = int(payloadField(p, f::y)) + popupOffsetY();
    r.foreground = quint16(payloadField(p, f::foreground));
    r.background = quint16(payloadField(p, f::background));
    r.minValue = qint16(payloadField(p, f::minValue));
    r.maxValue = qint16(payloadField(p, f::maxValue));
    r.startAngle = quint16(payloadField(p, f::startAngle));
    r.finalAngle = quint16(payloadField(p, f::finalAngle));
    r.numberX = qint16(payloadField(p, f::numberX)) + popupOffsetX();
    r.numberY = qint16(payloadField(p, f::numberY)) + popupOffsetY();
    r.integerDigits = int(payloadField(p, f::integerDigits));
    r.decimalDigits = int(payloadField(p, f::decimalDigits));
    r.alignment = int(payloadField(p, f::alignment));
    r.fontID = quint8(payloadField(p, f::fontID));
    r.fontColor = payloadField(p, f::fontColor);
    r.firstIcon = int(payloadField(p, f::firstIcon));
    r.numberMode = quint8(payloadField(p, f::numberMode));
    // The block ends before the owner id: it always comes from the record.
    r.ownerId = quint16(payloadField(readPayload(0, record, f::layout.payloadLength), f::overlay));
    return r;
}

// The rectangles and the pixel region of the ring's sector at angle A; the region's pixels
// are copied on the side of the edge from the centre (c, c) to B that the sector covers.
struct Sector {
    QRect blocks[2];
    QRect region;  // empty: none
    int bx = 0, by = 0;
};

// Takes degrees from 0 to 360, sweeping from straight below the centre through the lower left,
// upper left and upper right quarters into the lower right. Blocks are parts covered whole. The
// region is the quarter being swept, split by the edge from (c, c) to (bx, by). For w 21, c is 10
// and n 11; for w 20, c is 9 and n 10. With w = h = 21 and a = 45, tan 45 = 1 gives bx 0 and by
// 21. Angles above 360 leave everything empty.
Sector sectorAt(int a, int w, int h)
{
    const int half = w / 2;
    const int c = (w & 1) ? half : half - 1;
    const int n = (w & 1) ? half + 1 : half;
    const int h2 = h / 2, w2 = w / 2;
    const float nf = float(n);
    const auto t = [](int angle) { return pelmora::tanDeg(angle); };
    Sector s;
    const QRect lowerLeft(0, c, n, h - c), upperLeft(0, 0, n, n), upperRight(c, 0, w - c, n),
        lowerRight(c + 1, c, w - c - 1, h - c);
    if (a <= 45) {
        s.region = lowerLeft;
        s.bx = int(nf - t(a) * nf);
        s.by = 2 * n - 1;
    } else if (a <= 89) {
        s.region = lowerLeft;
        s.by = int(nf + t(90 - a) * nf - 1);
    } else if (a == 90) {
        s.blocks[0] = QRect(0, c, n, h2);
    } else if (a <= 180) {
        s.blocks[0] = QRect(0, c + 1, w2, h2);
        s.region = upperLeft;
        if (a <= 135)
            s.by = int(nf - t(a - 90) * nf);
        else
            s.bx = int(nf - t(180 - a) * nf);
    } else if (a <= 269) {
        s.blocks[0] = QRect(0, 0, w2, h);
        s.region = upperRight;
        if (a <= 225) {
            s.bx = int(nf + t(a - 180) * nf);
        } else {
            s.bx = 2 * n - 1;
            s.by = int(nf - t(270 - a) * nf);
        }
    } else if (a <= 359) {
        s.blocks[0] = QRect(0, 0, w2, h);
        s.blocks[1] = QRect(c + 1, 0, n, n);
        if (a > 270) {
            s.region = lowerRight;
            if (a <= 315) {
                s.bx = 2 * n - 1;
                s.by = int(nf + t(a - 270) * nf);
            } else {
                s.bx = int(nf + t(360 - a) * nf);
                s.by = 2 * n - 1;
            }
        }
    } else if (a == 360) {
        s.blocks[0] = QRect(0, 0, w, h);
    }
    s.region = s.region.intersected(QRect(0, 0, w, h));
    return s;
}

}  // namespace

// Blends the ring over composeLayer at the same coordinates, since composeLayer's (0, 0) stands
// for the ring's top left corner. Blocks are blended row by row; region pixels are blended where
// sideOfSegment puts them on side 0 of the edge. Both are clipped to the ring and to composeLayer.
void composeSector(const QImage &ring, int angle)
{
    const int w = ring.width(), h = ring.height();
    const Sector s = sectorAt(angle, w, h);
    // The same centre as sectorAt's, so the edge test matches its end point.
    const int c = (w & 1) ? w / 2 : w / 2 - 1;
    QImage &compose = engine.layers.composeLayer;
    const QRect inside = QRect(0, 0, w, h).intersected(compose.rect());
    ConstLayerRows from(ring);
    LayerRows to(compose);
    for (const QRect &b : s.blocks) {
        const QRect r = b.intersected(inside);
        for (int y = r.top(); y <= r.bottom(); ++y)
            blendRowOver(to[y] + r.left(), from[y] + r.left(), r.width());
    }
    const QRect r = s.region.intersected(inside);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (sideOfSegment(quint16(c), quint16(c), quint16(s.bx), quint16(s.by), quint16(x), quint16(y)) == 0)
                to[y][x] = blendOver(to[y][x], from[y][x]);
}

// Mode 1 writes the value as ASCII text in the font's glyph size, and mode 2 writes it with digit
// icons from firstIcon; any other mode draws nothing.
void drawGaugeValue(const GaugeValue &r)
{
    const qint16 value = r.value;
    if (r.numberMode == 1) {
        const QByteArray text = gaugeFontText(value, r.integerDigits, r.decimalDigits);
        const quint32 font = fontAddress(r.fontID);
        // The digits are ASCII whatever the font's tag; only its glyph size is read from the head.
        const pelmora::fontbin::Header head = fontHeaderAt(font);
        ComposedTextRequest t;
        t.mode = ModeAscii;
        t.fontAddress = font;
        t.glyphWidth = quint8(head.width);
        t.glyphHeight = quint8(head.height);
        // Alignments 0–2 become 9–11 for the composed text request.
        t.alignment = quint8(qBound(0, r.alignment, 2) + 9);
        t.foreground = r.fontColor;
        t.x = quint16(r.x);
        t.y = quint16(r.y);
        t.boxWidth = quint16(r.width);
        t.boxHeight = quint16(r.height);
        t.text = reinterpret_cast<const quint8 *>(text.constData());
        t.length = quint16(text.size());
        drawTextComposed(t);
    } else if (r.numberMode == 2) {
        const bool negative = value < 0;
        // Negated as int, so -32768 does not overflow.
        const quint64 magnitude = quint64(negative ? -int(value) : int(value));
        const QVector<int> offsets = gaugeIconDigits(negative, magnitude, r.integerDigits, r.decimalDigits, false);
        QVector<PictureDescriptor> icons;
        int total = 0;
        for (const int o : offsets) {
            const PictureDescriptor d = iconDescriptor(r.firstIcon + o);
            // Offsets whose icon isn't drawable are skipped and add no width.
            if (!isDrawable(d))
                continue;
            icons << d;
            total += d.width;
        }
        int x = r.x;
        // Alignment 1 centres the icons on x, and 2 ends them at x: total 30 and x 100 start at
        // 71.
        if (r.alignment == 1)
            x -= total / 2;
        else if (r.alignment == 2)
            x += 1 - total;
        for (const PictureDescriptor &d : icons) {
            drawWhole(d, x, r.y);
            x += d.width;
        }
    }
}

namespace {

// Reads the variable again and places the number relative to the ring's origin, which is
// composeLayer's (0, 0).
void drawRingText(const RingFields &r, int w, int h)
{
    GaugeValue g;
    g.value = qint16(readVariable(r.writeAddr));
    g.numberMode = r.numberMode;
    g.integerDigits = r.integerDigits;
    g.decimalDigits = r.decimalDigits;
    g.alignment = r.alignment;
    g.fontID = r.fontID;
    g.fontColor = r.fontColor;
    g.firstIcon = r.firstIcon;
    g.x = r.numberX - r.x;
    g.y = r.numberY - r.y;
    g.width = w;
    g.height = h;
    drawGaugeValue(g);
}

}  // namespace

// The foreground icon is required. A background, when present, is drawn first, over the page
// background when its format needs it; without one, the page background fills the foreground's
// box.
void rProgress_show(quint8 mode, const QByteArray &record)
{
    const RingFields r = ringFields(mode, record);
    if (r.writeAddr > kLastValueAddress)
        return;
    PictureDescriptor back, fore;
    const bool hasBackground = pictureOf(r.background, &back);
    if (!pictureOf(r.foreground, &fore))
        return;
    const int w = fore.width, h = fore.height;
    if (hasBackground) {
        if (underlaysPage(back.format))
            composePageBackground(0, 0, r.x, r.y, back.width, back.height);
        drawWhole(back, 0, 0);
    } else {
        composePageBackground(0, 0, r.x, r.y, w, h);
    }
    const quint16 angle = rProgressAngle(readVariable(r.writeAddr), r.minValue, r.maxValue, r.startAngle,
                                         r.finalAngle);
    // Angles above 360 draw no sector.
    if (angle <= 360) {
        // The foreground drawn once over nothing, then its sector put over the dial.
        QImage ring(w, h, QImage::Format_ARGB32_Premultiplied);
        ring.fill(Qt::transparent);
        drawPicture(0, 0, ring, 0, 0, w, fore.address, w, h, fore.format);
        composeSector(ring, angle);
    }
    // The number and the owner's vice elements go over the ring before the foreground-sized box is
    // blitted to (x, y).
    drawRingText(r, w, h);
    if (r.ownerId != kNone)
        drawViceElements(engine.currentPage, r.ownerId, r.x, r.y, w, h);
    blitToDisplay(0, 0, engine.layers.composeLayer, r.x, r.y, w, h);
}

// --- dispatch rows -------------------------------------------------------------------------

namespace {

// Flags shared by both rows: redraw when changed and after writes, and draw off screen.
constexpr quint8 kShowAnywhere = RedrawWhenChanged | RedrawAfterWrite | DrawOffscreen;

// A bar redraws when its one variable word changed.
bool progressChanged(quint16, const ElementRecord &e) { return spanChanged(e, oneWordSpan); }

// A ring also redraws when its owner's vice variables changed, which counts when the owner isn't
// kNoAddress and viceOwnerVariablesChanged returns 1.
bool rProgressChanged(quint16 page, const ElementRecord &e)
{
    if (spanChanged(e, oneWordSpan))
        return true;
    // The owner id follows the parameter block: it is read from the record in both modes.
    const quint16 owner = quint16(recordField(e, rec::rProgress::overlay));
    return owner != er::kNoAddress && viceOwnerVariablesChanged(page, owner) == 1;
}

}  // namespace

// Both rows draw through drawShow, read their parameters and watch a single variable word; they
// differ in their draw function and change test.
void registerProgressKinds()
{
    DisplayKindOps progress;
    progress.draw = drawShow<progress_show>;
    progress.refresh = kShowAnywhere;
    progress.changed = progressChanged;
    progress.readsParameters = true;
    progress.variableSpan = oneWordSpan;
    registerDisplayKind(er::Progress, progress);

    DisplayKindOps rProgress;
    rProgress.draw = drawShow<rProgress_show>;
    rProgress.refresh = kShowAnywhere;
    rProgress.changed = rProgressChanged;
    rProgress.readsParameters = true;
    rProgress.variableSpan = oneWordSpan;
    registerDisplayKind(er::RProgress, rProgress);
}

}  // namespace vimbrel::elements
