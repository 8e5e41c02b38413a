/*
 * Reads and writes the little-endian records of compressed ("zip") pictures and GIF frame
 * descriptors, and decodes a zip picture into 16-bit words. A zip picture is a header, then
 * segmentCount palette blocks, then each segment's code bytes in block order. decodeZipPicture
 * first checks every length and counts the pixels the codes place, and only then allocates and
 * expands the runs through walkZipRuns.
 */
#include "shared/pictureformat.h"

#include <algorithm>

namespace pelmora::picture {

namespace {
// The value is built byte by byte, so host byte order and alignment do not matter: the bytes 34 12
// give 0x1234.
quint32 u16At(const char *p)
{
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8);
}

quint32 u32At(const char *p)
{
    return u16At(p) | (u16At(p + 2) << 16);
}

// Writes the low byte first; bits above 16 are dropped.
void putU16(char *p, quint32 value)
{
    p[0] = char(value & 0xFF);
    p[1] = char((value >> 8) & 0xFF);
}

void putU32(char *p, quint32 value)
{
    putU16(p, value & 0xFFFF);
    putU16(p + 2, value >> 16);
}

// A picture's bytes in memory, for walkZipRuns.
struct ByteArraySource {
    // Holds a reference, so the array must outlive the source.
    const QByteArray &data;
    const quint8 *span(quint64 offset, quint64 length) const
    {
        const quint64 size = quint64(data.size());
        // Compares length with size - offset, not offset + length, so a huge offset cannot wrap:
        // with size 100, offset 90 and length 20, 20 > 10 gives null.
        if (offset > size || length > size - offset)
            return nullptr;
        return reinterpret_cast<const quint8 *>(data.constData()) + offset;
    }
    void read(quint8 *out, quint64 offset, quint32 length) const
    {
        const quint8 *in = span(offset, length);
        // Out-of-range reads yield zeros instead of failing.
        if (in)
            std::copy(in, in + length, out);
        else
            std::fill(out, out + length, quint8(0));
    }
};
}  // namespace

int bytesPerPixel(int format)
{
    switch (format) {
    // Jpg has no fixed pixel size and gives 0; every format not listed counts 2 bytes.
    case ARGB8888: return 4;
    case ARGB8565: return 3;
    case Jpg: return 0;
    default: return 2;
    }
}

bool hasZipMagic(const QByteArray &data)
{
    // Fewer than two bytes is never zip, even when the one byte matches.
    return data.size() >= 2 && data[0] == kZipMagic0 && data[1] == kZipMagic1;
}

QByteArray serializeZipHeader(const ZipHeader &header)
{
    QByteArray out(kZipHeaderSize, '\0');
    out[0] = kZipMagic0;
    out[1] = kZipMagic1;
    putU16(out.data() + 2, quint32(header.width));
    putU16(out.data() + 4, quint32(header.height));
    // Count and format keep one byte each, and width and height keep 16 bits each.
    out[6] = char(header.segmentCount & 0xFF);
    out[7] = char(header.format & 0xFF);
    putU32(out.data() + 8, header.totalLength);
    return out;
}

bool parseZipHeader(const QByteArray &data, ZipHeader *header)
{
    if (data.size() < kZipHeaderSize || !hasZipMagic(data))
        return false;
    const char *p = data.constData();
    header->width = int(u16At(p + 2));
    header->height = int(u16At(p + 4));
    header->segmentCount = quint8(p[6]);
    header->format = quint8(p[7]);
    header->totalLength = u32At(p + 8);
    return true;
}

void serializePaletteBlock(const ZipPaletteBlock &block, char *out)
{
    // The code length takes 24 bits: the low 16 bits, then byte 2, with the coding at byte 3 and
    // the palette words from byte 4 on.
    putU16(out, block.codeLength & 0xFFFF);
    out[2] = char((block.codeLength >> 16) & 0xFF);
    out[3] = char(block.coding);
    for (int i = 0; i < kZipPaletteColours; ++i)
        putU16(out + 4 + 2 * i, block.palette[i]);
}

ZipSegmentCodes parseSegmentCodes(const char *in)
{
    ZipSegmentCodes codes;
    // The same 24-bit length: the bytes 00 01 02 give 0x020100.
    codes.length = u16At(in) | (quint32(quint8(in[2])) << 16);
    codes.coding = quint8(in[3]);
    return codes;
}

ZipPaletteBlock parsePaletteBlock(const char *in)
{
    ZipPaletteBlock block;
    const ZipSegmentCodes codes = parseSegmentCodes(in);
    block.codeLength = codes.length;
    block.coding = codes.coding;
    for (int i = 0; i < kZipPaletteColours; ++i)
        block.palette[i] = std::uint16_t(u16At(in + 4 + 2 * i));
    return block;
}

ZipDecodeResult decodeZipPicture(const QByteArray &data, int paddedWidthArg, QVector<std::uint16_t> *pixels,
                                 ZipHeader *headerOut)
{
    // Cleared first, so every failure leaves pixels empty.
    pixels->clear();
    if (!hasZipMagic(data))
        return ZipDecodeResult::NotZip;
    ZipHeader header;
    if (!parseZipHeader(data, &header))
        return ZipDecodeResult::Truncated;
    // Handed out before validation, so a caller can report the size of a rejected picture.
    if (headerOut)
        *headerOut = header;
    if (header.width == 0 || header.height == 0 || header.segmentCount == 0 || header.format < RGB565Zip
        || header.format > ARGB4444Zip)
        return ZipDecodeResult::BadHeader;
    // Rows are as wide as the larger of the padding and the width: width 10, padding 16 and height
    // 4 need 64 pixels.
    const qint64 rowWidth = qMax(qint64(paddedWidthArg), qint64(header.width));
    const qint64 pixelCount = rowWidth * header.height;
    const qint64 blocksEnd = kZipHeaderSize + qint64(kZipPaletteBlockSize) * header.segmentCount;
    // The codes start at blocksEnd, and totalLength must lie between there and the end of the
    // data.
    if (data.size() < blocksEnd || header.totalLength > quint32(data.size()) || header.totalLength < blocksEnd)
        return ZipDecodeResult::Truncated;

    // First pass: check every block against the data and count the pixels the codes
    // place, without allocating anything. The header's size is only believed once the
    // codes account for every pixel of it.
    const char *blocks = data.constData() + kZipHeaderSize;
    const auto *bytes = reinterpret_cast<const quint8 *>(data.constData());
    qint64 placed = 0;
    qint64 codeOffset = blocksEnd;
    for (int s = 0; s < header.segmentCount; ++s) {
        const ZipSegmentCodes segment = parseSegmentCodes(blocks + s * kZipPaletteBlockSize);
        // Offsets are qint64, so this sum cannot overflow.
        if (codeOffset + segment.length > header.totalLength)
            return ZipDecodeResult::Truncated;
        // Coding 1 reads byte pairs whose first byte is the run length minus one, so one pair
        // places 1 to 256 pixels: 03 xx 00 yy places 5. Coding 0 places one pixel per byte.
        if (segment.coding == 1) {
            if (segment.length % 2 != 0)
                return ZipDecodeResult::BadCodes;
            const quint8 *codes = bytes + codeOffset;
            for (quint32 i = 0; i < segment.length; i += 2)
                placed += codes[i] + 1;
        } else if (segment.coding == 0) {
            placed += segment.length;
        } else {
            return ZipDecodeResult::BadCodes;
        }
        // Stopping at the first overshoot keeps the count small and rejects oversized codes early.
        if (placed > pixelCount)
            return ZipDecodeResult::BadCodes;
        codeOffset += segment.length;
    }
    if (placed != pixelCount)
        return ZipDecodeResult::BadCodes;
    // The limit is checked only after the codes prove the count, so a large header with short
    // codes fails as BadCodes. The int cast below relies on this limit.
    if (pixelCount > kZipMaxDecodedPixels)
        return ZipDecodeResult::TooLarge;

    // Second pass: the codes are known to fill exactly pixelCount words.
    QVector<std::uint16_t> out(static_cast<int>(pixelCount));
    std::uint16_t *to = out.data();
    const int stride = int(rowWidth);
    // The rectangle covers the whole padded area, and the entry passes through unchanged; each
    // callback fills row y from from up to, but not including, end.
    walkZipRuns(header.segmentCount, ByteArraySource{data}, stride, header.height, QRect(0, 0, stride, header.height),
                [](std::uint16_t entry) { return entry; },
                [to, stride](int y, int from, int end, std::uint16_t entry) {
                    std::fill(to + qint64(y) * stride + from, to + qint64(y) * stride + end, entry);
                });
    *pixels = out;
    return ZipDecodeResult::Ok;
}

QByteArray serializeGifFrameDescriptor(const GifFrameDescriptor &frame)
{
    // Layout: u32 address, then x, y, width and height as u16 each, a 24-bit length at 12-14, and
    // the format at 15.
    QByteArray out(kGifFrameDescriptorSize, '\0');
    char *p = out.data();
    putU32(p, frame.address);
    putU16(p + 4, quint32(frame.x));
    putU16(p + 6, quint32(frame.y));
    putU16(p + 8, quint32(frame.width));
    putU16(p + 10, quint32(frame.height));
    putU16(p + 12, frame.length & 0xFFFF);
    p[14] = char((frame.length >> 16) & 0xFF);
    p[15] = char(frame.format & 0xFF);
    return out;
}

bool parseGifFrameDescriptor(const QByteArray &data, int offset, GifFrameDescriptor *frame)
{
    // The check runs in qint64, so an offset near the int limit cannot wrap past the data size.
    if (offset < 0 || qint64(offset) + kGifFrameDescriptorSize > data.size())
        return false;
    const char *p = data.constData() + offset;
    frame->address = u32At(p);
    frame->x = int(u16At(p + 4));
    frame->y = int(u16At(p + 6));
    frame->width = int(u16At(p + 8));
    frame->height = int(u16At(p + 10));
    frame->length = u16At(p + 12) | (quint32(quint8(p[14])) << 16);
    frame->format = quint8(p[15]);
    return true;
}

}  // namespace pelmora::picture
