#pragma once
// Turning design rectangles and points into the panel's own orientation for a
// screen mounted at 90, 180 or 270 degrees (rotation 1, 2, 3; anything else is
// upright). Rectangles are packed as position x | y << 16 and size w | h << 16; the
// turned rectangle comes back as position | size << 32. Every coordinate is cut to
// 16 bits, so a rectangle outside the frame wraps modulo 65536.

#include <QSize>
#include <QtGlobal>

namespace pelmora {

// Whether the screen is mounted sideways (90 or 270 degrees).
constexpr bool turnsSideways(int rotation) { return rotation == 1 || rotation == 3; }
// The design frame of a panel mounted at the rotation: its sides exchanged when sideways.
inline QSize designSizeOf(const QSize &panel, int rotation)
{
    return turnsSideways(rotation) ? panel.transposed() : panel;
}

// Within the given frame; the frame size itself, not size - 1, is the far edge.
quint64 rotateRectInFrame(quint32 position, quint32 size, int rotation, qint64 frameWidth, qint64 frameHeight);
quint32 rotatePoint(quint32 point, quint16 frameWidth, quint16 frameHeight, int rotation);

}  // namespace pelmora
