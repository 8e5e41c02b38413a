#include "emulator/engine/picturedecode.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "shared/pictureformat.h"

namespace vimbrel {

namespace pic = pelmora::picture;

int plainBytesPerPixel(int format)
{
    const bool wide = engine.colourFormat == 1;
    const bool rv410 = engine.modelIndex == 5;
    switch (format) {
    case pic::RGB565:
    case pic::Softpng:
        return wide ? (rv410 ? 4 : 3) : 2;
    case pic::ARGB4444:
        return wide && rv410 ? 4 : 2;
    case pic::ARGB8888:
        return 4;
    case pic::ARGB8565:
        return 3;  // the writer stores aRGB8565 in both colour formats
    default:
        return 0;
    }
}

QRgb plainPixelArgb(const quint8 *p, int format)
{
    const bool wide = engine.colourFormat == 1;
    const bool rv410 = engine.modelIndex == 5;
    switch (format) {
    case pic::RGB565:
    case pic::Softpng:
        if (!wide)
            return rgb565ToArgb(quint16(p[0] | p[1] << 8));
        if (rv410)
            return qRgba(p[2], p[1], p[0], p[3]);
        return qRgb(p[2], p[1], p[0]);
    case pic::ARGB4444:
        if (wide && rv410)
            return qRgba(p[2], p[1], p[0], p[3]);
        return qRgba((p[1] & 0x0F) * 17, (p[0] >> 4) * 17, (p[0] & 0x0F) * 17, (p[1] >> 4) * 17);
    case pic::ARGB8888:
        return qRgba(p[2], p[1], p[0], p[3]);
    case pic::ARGB8565: {
        const QRgb rgb = rgb565ToArgb(quint16(p[0] | p[1] << 8));
        return (rgb & 0x00FFFFFFu) | (QRgb(p[2]) << 24);
    }
    default:
        return 0;
    }
}

QColor picturePixelColour(quint32 address, quint32 n, int format)
{
    const int bpp = plainBytesPerPixel(format);
    if (bpp == 0)
        return QColor();
    const quint8 *p = flashPointer(quint64(address) + quint64(n) * bpp, quint64(bpp));
    if (!p)
        return QColor();
    const QRgb argb = plainPixelArgb(p, format);
    if (qAlpha(argb) == 0 || (format == pic::Softpng && softpngTransparent(argb)))
        return QColor();
    return QColor::fromRgba(argb);
}

bool isZipPicture(quint32 address, int format)
{
    const quint8 *head = flashPointer(address, pic::kZipHeaderSize);
    return head && head[0] == quint8(pic::kZipMagic0) && head[1] == quint8(pic::kZipMagic1)
           && (head[7] & 0x0F) == format;
}

bool readZipPicture(quint32 address, ZipPictureInfo *info)
{
    const quint8 *head = flashPointer(address, pic::kZipHeaderSize);
    if (!head || head[0] != quint8(pic::kZipMagic0) || head[1] != quint8(pic::kZipMagic1))
        return false;
    ZipPictureInfo z;
    z.address = address;
    z.width = head[2] | head[3] << 8;
    z.height = head[4] | head[5] << 8;
    z.segments = head[6];
    z.format = head[7] & 0x0F;
    if (z.width == 0 || z.height == 0 || z.format < pic::RGB565Zip || z.format > pic::ARGB4444Zip)
        return false;
    // Every block and every segment's codes must lie in the image.
    quint64 codes = 0;
    for (int s = 0; s < z.segments; ++s) {
        const quint64 block = quint64(address) + pic::kZipHeaderSize + quint64(s) * pic::kZipPaletteBlockSize;
        if (!flashSpanInside(block, pic::kZipPaletteBlockSize))
            return false;
        codes += flashU24(block);
    }
    const quint64 codesStart = quint64(address) + pic::kZipHeaderSize + quint64(z.segments) * pic::kZipPaletteBlockSize;
    if (!flashSpanInside(codesStart, codes))
        return false;
    *info = z;
    return true;
}

QRgb zipEntryArgb(int format, quint16 entry)
{
    switch (format) {
    case pic::RGB565Zip:
        return rgb565ToArgb(entry);
    case pic::SoftpngZip:
        return entry == 0 ? 0u : rgb565ToArgb(entry);
    default: {
        const auto n = [entry](int shift) { return ((entry >> shift) & 0xF) * 17; };
        return qRgba(n(8), n(4), n(0), n(12));
    }
    }
}

namespace zipdetail {

bool segmentAt(const ZipPictureInfo &info, int index, quint64 codesOffset, Segment *segment, quint64 *next)
{
    const quint64 block = quint64(info.address) + pic::kZipHeaderSize + quint64(index) * pic::kZipPaletteBlockSize;
    const quint8 *b = flashPointer(block, pic::kZipPaletteBlockSize);
    if (!b)
        return false;
    segment->length = quint32(b[0] | b[1] << 8 | b[2] << 16);
    segment->coding = b[3];
    for (int i = 0; i < 256; ++i)
        segment->palette[i] = quint16(b[4 + 2 * i] | b[5 + 2 * i] << 8);
    const quint64 codesStart = quint64(info.address) + pic::kZipHeaderSize
                               + quint64(info.segments) * pic::kZipPaletteBlockSize + codesOffset;
    if (!flashSpanInside(codesStart, segment->length))
        return false;
    segment->codesAddress = quint32(codesStart);
    *next = codesOffset + segment->length;
    return true;
}

}  // namespace zipdetail

}  // namespace vimbrel
