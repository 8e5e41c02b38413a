/*
 * Keeps a label's position and size in device units (adjX, adjY, adjW, adjH) and converts them to
 * and from canvas pixels by the zoom factor. Mouse handling runs press and then drag: press
 * records the start rectangle and chooses between move and resize. Each drag clamps the result to
 * the backdrop and writes the device values back. The type methods take the texts typed into the
 * boxes, placed maps the stored values onto the canvas, and boxTexts writes them out. With
 * alignment shown, the X box holds the middle or right edge instead of the left.
 */
#include "designer/dialogs/adjustarithmetic.h"

#include <cmath>

namespace kestrune {

namespace {

// A press this close to the right and the bottom edge grabs the resize corner.
constexpr int cornerSize = 9;
// A resize never makes the label smaller than this (canvas pixels) unless the backdrop is.
constexpr int minimumSide = 20;

}  // namespace

int AdjustArithmetic::toCanvas(int device) const
{
    // Truncation is toward zero: device 7 at zoom 1.5 gives 10.
    return int(std::trunc(double(device) * double(zoom)));
}

int AdjustArithmetic::toDevice(int canvas) const
{
    // A zoom of 0 gives 0 instead of a division by zero. Canvas 10 at zoom 1.5 gives 6, so the
    // round trip from device 7 loses one unit.
    return zoom == 0.0f ? 0 : int(std::trunc(double(canvas) / double(zoom)));
}

void AdjustArithmetic::press(const QPoint &p, const QPoint &q, const QRect &label)
{
    m_pressRect = label;
    m_pressPoint = p;
    // The offset keeps the point that was grabbed under the pointer while the label moves.
    m_dragOffset = p - label.topLeft();
    // A resize needs no centre marker, and both x + width - q.x and y + height - q.y must be at
    // most 9.
    m_resize = !centreMarker && label.x() + label.width() - q.x() <= cornerSize
               && label.y() + label.height() - q.y() <= cornerSize;
    m_dragging = true;
}

QRect AdjustArithmetic::drag(const QPoint &e, const QSize &backdrop)
{
    // A drag before any press returns an empty rectangle and changes nothing.
    if (!m_dragging)
        return QRect();
    const int lw = backdrop.width();
    const int lh = backdrop.height();
    const int x = m_pressRect.x();
    const int y = m_pressRect.y();
    if (m_resize) {
        // Sizes are measured from the press rectangle each time, because a resize never updates
        // it. Example: width 50 at x 300 on a 320-pixel backdrop, with the pointer 40 to the
        // right, gives 90, which is cut to 20.
        int width = qMax(minimumSide, m_pressRect.width() + e.x() - m_pressPoint.x());
        if (x + width > lw)
            width = lw - x;
        int height = qMax(minimumSide, m_pressRect.height() + e.y() - m_pressPoint.y());
        if (y + height > lh)
            height = lh - y;
        adjW = quint16(toDevice(width));
        adjH = quint16(toDevice(height));
        return QRect(x, y, width, height);
    }
    QPoint at = e - m_dragOffset;
    const int width = m_pressRect.width();
    const int height = m_pressRect.height();
    // The label is kept on the backdrop. qMax pins a label wider than the backdrop at 0.
    if (at.x() < 0)
        at.setX(0);
    if (at.y() < 0)
        at.setY(0);
    if (at.x() + width > lw)
        at.setX(qMax(0, lw - width));
    if (at.y() + height > lh)
        at.setY(qMax(0, lh - height));
    m_pressRect.moveTopLeft(at);
    // With a centre marker, the canvas centre of the label is converted to device units and the
    // upper half of the stored size is taken off, so the stored box stays centred on the marker.
    if (centreMarker) {
        adjX = quint16(toDevice(at.x() + upperHalf(width)) - upperHalf(adjW));
        adjY = quint16(toDevice(at.y() + upperHalf(height)) - upperHalf(adjH));
    } else {
        adjX = quint16(toDevice(at.x()));
        adjY = quint16(toDevice(at.y()));
    }
    return QRect(at, QSize(width, height));
}

bool AdjustArithmetic::typeX(const QString &text)
{
    const quint16 value = typedU16(text);
    if (value == adjX)
        return false;
    // With alignment shown, the typed value is the middle or right edge and is turned back into
    // the left edge. Example: adjW 40 with Middle and 100 typed gives adjX 80.
    if (alignShown == 1 && alignKind == 1)
        adjX = quint16(value - adjW / 2);
    else if (alignShown == 1 && alignKind == 2)
        adjX = quint16(value - adjW);
    else
        adjX = value;
    return true;
}

namespace {

bool storeTyped(quint16 &field, const QString &text)
{
    const quint16 value = AdjustArithmetic::typedU16(text);
    if (value == field)
        return false;
    field = value;
    return true;
}

bool storeCentre(quint16 &edge, quint16 size, const QString &text)
{
    const quint16 value = AdjustArithmetic::typedU16(text);
    // The value is unchanged when the typed text equals the current centre. Otherwise the edge
    // becomes the centre minus the upper half of the size.
    if (int(value) == int(edge) + AdjustArithmetic::upperHalf(size))
        return false;
    edge = quint16(value - AdjustArithmetic::upperHalf(size));
    return true;
}

}  // namespace

bool AdjustArithmetic::typeY(const QString &text)
{
    return storeTyped(adjY, text);
}

bool AdjustArithmetic::typeW(const QString &text)
{
    return storeTyped(adjW, text);
}

bool AdjustArithmetic::typeH(const QString &text)
{
    return storeTyped(adjH, text);
}

bool AdjustArithmetic::typeCenX(const QString &text)
{
    return storeCentre(adjX, adjW, text);
}

bool AdjustArithmetic::typeCenY(const QString &text)
{
    return storeCentre(adjY, adjH, text);
}

QRect AdjustArithmetic::placed(const QSize &backdrop, const QSize &size) const
{
    const int lw = backdrop.width();
    const int lh = backdrop.height();
    int x, y, w, h;
    if (centreMarker) {
        w = size.width();
        h = size.height();
        // With a centre marker, the canvas size is the given size, not adjW and adjH, and it is
        // centred on the stored box's centre.
        x = toCanvas(adjX + upperHalf(adjW)) - upperHalf(w);
        y = toCanvas(adjY + upperHalf(adjH)) - upperHalf(h);
    } else {
        x = toCanvas(adjX);
        y = toCanvas(adjY);
        w = toCanvas(adjW);
        h = toCanvas(adjH);
    }
    // A label larger than the backdrop is pinned at 0 and cut to the backdrop. One that only
    // overhangs slides back: x 300 with width 50 on 320 becomes 270.
    if (w > lw) {
        x = 0;
        w = lw;
    } else if (x + w > lw) {
        x = qMax(0, lw - w);
    }
    if (h > lh) {
        y = 0;
        h = lh;
    } else if (y + h > lh) {
        y = qMax(0, lh - h);
    }
    return QRect(x, y, w, h);
}

int AdjustArithmetic::shownX() const
{
    if (alignShown == 1 && alignKind == 1)
        return adjX + adjW / 2;
    if (alignShown == 1 && alignKind == 2)
        return adjX + adjW;
    return adjX;
}

AdjustBoxTexts AdjustArithmetic::boxTexts() const
{
    AdjustBoxTexts t;
    t.x = QString::number(shownX());
    t.y = QString::number(adjY);
    t.w = QString::number(adjW);
    t.h = QString::number(adjH);
    t.cenX = QString::number(adjX + upperHalf(adjW));
    t.cenY = QString::number(adjY + upperHalf(adjH));
    return t;
}

int AdjustArithmetic::alignKindOf(const QString &alignment)
{
    if (alignment == QLatin1String("Middle"))
        return 1;
    if (alignment == QLatin1String("Right"))
        return 2;
    return 0;
}

void AdjustArithmetic::setAligned(quint16 anchorX, const QString &alignment)
{
    alignKind = alignKindOf(alignment);
    alignShown = 1;
    // The anchor is the aligned edge. Example: anchor 100 with Right and adjW 30 gives adjX 70,
    // and alignedBack("Right") returns 100.
    if (alignKind == 1)
        adjX = quint16(anchorX - adjW / 2);
    else if (alignKind == 2)
        adjX = quint16(anchorX - adjW);
    else
        adjX = anchorX;
}

quint16 AdjustArithmetic::alignedBack(const QString &alignment) const
{
    switch (alignKindOf(alignment)) {
    // Halves are whole numbers: adjW 31 with Middle adds 15.
    case 1: return quint16(adjX + adjW / 2);
    case 2: return quint16(adjX + adjW);
    default: return adjX;
    }
}

quint16 AdjustArithmetic::typedU16(const QString &text)
{
    qint64 value = 0;
    int digits = 0;
    // Up to ten digits are read from anywhere in the text, and the low 16 bits are kept. "12px"
    // gives 12, "70000" gives 4464, and a text without digits gives 0.
    for (const QChar c : text) {
        if (digits == 10)
            break;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            value = value * 10 + (c.unicode() - '0');
            ++digits;
        }
    }
    return quint16(quint64(value) & 0xFFFF);
}

}  // namespace kestrune
