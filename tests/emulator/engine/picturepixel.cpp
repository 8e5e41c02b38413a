/*
 * Reads pixel n of a plain picture through the engine's own flash access and decoders: the offset
 * is n times the form's bytes per pixel, computed in 64 bits. A form with no byte size, a null
 * from flashPointer, or a transparent pixel gives an invalid QColor.
 */
#include "tests/emulator/engine/picturepixel.h"

#include "emulator/engine/flashaccess.h"
#include "emulator/engine/picturedecode.h"
#include "shared/pictureformat.h"

namespace vimbrel::test {

QColor picturePixelColour(quint32 address, quint32 n, int format)
{
    const int bpp = plainBytesPerPixel(format);
    if (bpp == 0)
        return QColor();
    const quint8 *p = flashPointer(quint64(address) + quint64(n) * bpp, quint64(bpp));
    if (!p)
        return QColor();
    const QRgb argb = plainPixelArgb(p, format);
    if (qAlpha(argb) == 0 || (format == pelmora::picture::Softpng && softpngTransparent(argb)))
        return QColor();
    return QColor::fromRgba(argb);
}

}  // namespace vimbrel::test
