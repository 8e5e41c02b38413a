/*
 * Unpacks the 16-bit halves into signed 64-bit values, moves them for the given rotation and
 * repacks them through pack, which cuts each coordinate back to 16 bits.
 */
#include "shared/rotation.h"

namespace pelmora {

namespace {

// Negative results keep their low 16 bits, so -5 is stored as 65531.
quint32 pack(qint64 low, qint64 high)
{
    return quint32(low & 0xFFFF) | (quint32(high & 0xFFFF) << 16);
}

}  // namespace

quint64 rotateRectInFrame(quint32 position, quint32 size, int rotation, qint64 frameWidth, qint64 frameHeight)
{
    const qint64 x = position & 0xFFFF;
    const qint64 y = position >> 16;
    const qint64 w = size & 0xFFFF;
    const qint64 h = size >> 16;
    quint32 newPosition = position;
    quint32 newSize = size;
    switch (rotation) {
    case 1:
        // For rotation 1 with frame width 480, a rectangle at (10, 20) of size 100x50 moves to
        // (480 - 20 - 50, 10) = (410, 10) and becomes 50x100.
        newPosition = pack(frameWidth - y - h, x);
        newSize = pack(h, w);
        break;
    case 2:
        newPosition = pack(frameWidth - x - w, frameHeight - y - h);
        break;
    case 3:
        newPosition = pack(y, frameHeight - x - w);
        newSize = pack(h, w);
        break;
    default:
        break;
    }
    return quint64(newPosition) | (quint64(newSize) << 32);
}

quint32 rotatePoint(quint32 point, quint16 frameWidth, quint16 frameHeight, int rotation)
{
    const qint64 x = point & 0xFFFF;
    const qint64 y = point >> 16;
    switch (rotation) {
    case 1: return pack(frameWidth - y, x);
    case 2: return pack(frameWidth - x, frameHeight - y);
    case 3: return pack(y, frameHeight - x);
    default: return point;
    }
}

}  // namespace pelmora
