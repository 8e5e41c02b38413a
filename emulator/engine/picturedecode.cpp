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

namespace {

// The header of the ZipPicture at address: false when the image does not hold its 12 bytes
// or they lack the magic.
bool zipHeaderAt(quint32 address, pic::ZipHeader *header)
{
    const quint8 *head = flashPointer(address, pic::kZipHeaderSize);
    return head
           && pic::parseZipHeader(QByteArray::fromRawData(reinterpret_cast<const char *>(head), pic::kZipHeaderSize),
                                  header);
}

// The module takes a ZipPicture's format from the low nibble of byte 7 and ignores the high one.
int zipFormatNibble(const pic::ZipHeader &header)
{
    return header.format & 0x0F;
}

}  // namespace

bool isZipPicture(quint32 address, int format)
{
    pic::ZipHeader header;
    return zipHeaderAt(address, &header) && zipFormatNibble(header) == format;
}

bool readZipPicture(quint32 address, ZipPictureInfo *info)
{
    pic::ZipHeader header;
    if (!zipHeaderAt(address, &header))
        return false;
    ZipPictureInfo z;
    z.address = address;
    z.width = header.width;
    z.height = header.height;
    z.segments = header.segmentCount;
    z.format = zipFormatNibble(header);
    // The total length is not looked at, and a picture of no segments is read (and draws
    // nothing): the emulator's own rules, beside decodeZipPicture's stricter checks.
    if (z.width == 0 || z.height == 0 || z.format < pic::RGB565Zip || z.format > pic::ARGB4444Zip)
        return false;
    // Every block and every segment's codes must lie in the image.
    quint64 codes = 0;
    for (int s = 0; s < z.segments; ++s) {
        const quint64 block = quint64(address) + pic::kZipHeaderSize + quint64(s) * pic::kZipPaletteBlockSize;
        const quint8 *bytes = flashPointer(block, pic::kZipPaletteBlockSize);
        if (!bytes)
            return false;
        codes += pic::parseSegmentCodes(reinterpret_cast<const char *>(bytes)).length;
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

const quint8 *FlashPicture::span(quint64 offset, quint64 length) const
{
    return flashPointer(quint64(address) + offset, length);
}

void FlashPicture::read(quint8 *out, quint64 offset, quint32 length) const
{
    flashReadBlock(out, quint32(quint64(address) + offset), qint32(length));
}

}  // namespace zipdetail

}  // namespace vimbrel
