/*
 * Turns pictures into the module's pixel forms and, for the zip codes, tries to replace 16-bit
 * output with a ZipPicture; it also reads BMP files and checks picture sizes. An encoder writes
 * plain rows through encodeRows into the caller-sized codecBuffer. zipPlainPixels then runs
 * buildPalettes, mapToPalette, rleEncode and writeZipPicture over those same bytes, and only the
 * last of these rewrites the buffer and codecLength. paletteSegment and mapToPalette share the
 * generation-stamped colour tables. The free functions all forward to the single codecState.
 */
#include "designer/common/picturecodec.h"

#include "shared/fileio.h"
#include "shared/picturefile.h"
#include "shared/rgb565.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>
#include <memory>
#include <vector>

namespace kestrune {

using namespace pelmora::picture;

// The shared encoder keeps default settings until a caller assigns them.
PictureEncoder codecState;

void resetPictureCodec()
{
    // Assigns a default-constructed encoder, which drops its settings, buffers, scratch space and
    // colour tables together.
    codecState = PictureEncoder();
}

QByteArray PictureEncoder::takeData()
{
    // The member is cleared after copying, so the encoder no longer holds the bytes; qMax turns a
    // negative length into an empty result.
    QByteArray data = codecBuffer;
    codecBuffer = QByteArray();
    data.truncate(qMax(codecLength, 0));
    return data;
}

void PictureEncoder::newColourSet()
{
    if (colourStamp.empty()) {
        // One entry for each 16-bit colour, allocated by the first compression only.
        colourStamp.assign(65536, 0);
        colourSlot.assign(65536, 0);
        colourGeneration = 0;
    }
    // A stamp of 0 marks a colour never seen. When the counter wraps to 0, every stamp is wiped
    // and counting restarts at 1, so stamps left from 2^32 sets earlier cannot match again.
    if (++colourGeneration == 0) {
        std::fill(colourStamp.begin(), colourStamp.end(), 0);
        colourGeneration = 1;
    }
}

// The pixel stream of codecBuffer as 16-bit words, low byte first.
const std::uint16_t *PictureEncoder::pixelWords(std::vector<std::uint16_t> &copy) const
{
    // A trailing odd byte is not part of any pixel and is ignored.
    const int count = codecLength / 2;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // On a little-endian machine an even-aligned buffer is already an array of low-byte-first
    // words and is read in place. In every other case the words are assembled into copy, which
    // must outlive the returned pointer.
    if ((reinterpret_cast<quintptr>(codecBuffer.constData()) & 1) == 0) {
        Q_UNUSED(copy);
        return reinterpret_cast<const std::uint16_t *>(codecBuffer.constData());
    }
#endif
    copy.resize(size_t(count));
    const auto *bytes = reinterpret_cast<const quint8 *>(codecBuffer.constData());
    for (int i = 0; i < count; ++i)
        copy[size_t(i)] = std::uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return copy.data();
}

int PictureEncoder::paddingUnits(int width) const
{
    // A width of 10 gives 10 % 4 = 2, so 2 pad units follow each row; a width of 12, or any
    // rowPadding other than 1, gives 0.
    return (settings.rowPadding == 1 && width % 4 != 0) ? 4 - width % 4 : 0;
}

namespace {

inline quint16 softpng(QRgb p)
{
    // Alpha below 128 becomes 0. An opaque pixel that converts to 0 is stored as 0x0821, so 0 is
    // left only for transparent pixels.
    if (qAlpha(p) < 128)
        return 0;
    const quint16 v = pelmora::rgb888ToRgb565(p);
    return v == 0 ? quint16(0x0821) : v;
}

inline quint16 argb4444(QRgb p)
{
    // Keeps the top 4 bits of each channel: 0xFF804020 (A FF, R 80, G 40, B 20) becomes 0xF842.
    return quint16(((qAlpha(p) >> 4) << 12) | ((qRed(p) >> 4) << 8) | ((qGreen(p) >> 4) << 4) | (qBlue(p) >> 4));
}

// Pixels as QImage::pixel() gives them: 32-bit ARGB, not premultiplied, alpha 255
// for pictures without an alpha channel.
QImage argbPixels(const QImage &image)
{
    // These formats already hold one QRgb word per pixel and are returned as they are; every other
    // format is converted.
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

template <typename PutPixel>
void encodeRows(const QImage &image, int pad, uchar *out, int unitBytes, const uchar *padUnit, bool letEventsRun,
                PutPixel put)
{
    const QImage src = argbPixels(image);
    const int w = src.width();
    const int h = src.height();
    // The unused byte of RGB32 pixels may hold anything; they read as opaque.
    const QRgb opaque = src.format() == QImage::Format_RGB32 ? 0xFF000000u : 0u;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < w; ++x)
            out = put(out, line[x] | opaque);
        // Each row ends with pad copies of the caller's pad unit, which is unitBytes long.
        for (int k = 0; k < pad; ++k) {
            std::memcpy(out, padUnit, size_t(unitBytes));
            out += unitBytes;
        }
        // Only the 32-bit and 24-bit encoders pass true. Events are then handled once per row, and
        // only while an application object exists.
        if (letEventsRun && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
}

inline uchar *put16(uchar *out, quint16 v)
{
    out[0] = uchar(v & 0xFF);
    out[1] = uchar(v >> 8);
    return out + 2;
}

quint32 u32At(const QByteArray &d, int offset)
{
    // A little-endian read with no bounds check: the caller must ensure that offset + 3 lies
    // inside d.
    return quint32(quint8(d[offset])) | (quint32(quint8(d[offset + 1])) << 8)
           | (quint32(quint8(d[offset + 2])) << 16) | (quint32(quint8(d[offset + 3])) << 24);
}

}  // namespace

// --- Compressor ------------------------------------------------------------------------

qint32 PictureEncoder::paletteSegment(const std::uint16_t *pixels, qint32 pixelCount, qint32 start)
{
    // Scans from start, counting distinct colours with the stamp table; repeats of the previous
    // pixel skip the lookup. Slots past the number of colours found stay 0 from the fill. The
    // return value is the exclusive end of the segment.
    auto &palette = scratchPalette;
    palette.fill(0);
    newColourSet();
    std::uint16_t last = pixels[start];
    palette[0] = last;
    colourStamp[last] = colourGeneration;
    int count = 1;
    qint32 i = start + 1;
    while (i < pixelCount) {
        const std::uint16_t c = pixels[i];
        if (c != last) {
            if (colourStamp[c] != colourGeneration) {
                if (count < kZipPaletteColours)
                    palette[size_t(count)] = c;
                colourStamp[c] = colourGeneration;
                ++count;
            }
            last = c;
        }
        if (count > kZipMaxSegments)
            return i;  // pixel i (the 256th colour, left in slot 255) starts the next segment
        ++i;
    }
    return pixelCount;
}

// Cuts the whole pixel stream into consecutive segments. Returns 0 when the segments cover every
// pixel and 1 when there are no pixels or the segment count runs out first; zipPlainPixels then
// keeps the picture plain. segmentLengths holds pixel counts until rleEncode rewrites it.
int PictureEncoder::buildPalettes()
{
    std::vector<std::uint16_t> copy;
    const std::uint16_t *pixels = pixelWords(copy);
    const qint32 pixelCount = codecLength / 2;
    qint32 start = 0;
    int segment = 0;
    if (pixelCount <= 0) {
        segmentCount = 0;
        return 1;
    }
    for (;;) {
        const qint32 end = paletteSegment(pixels, pixelCount, start);
        ZipPaletteBlock &block = segmentBlocks[size_t(segment)];
        block.codeLength = quint32(end - start);
        block.coding = 0;
        // The whole scratch palette is copied, including its zero-filled unused slots.
        std::copy(scratchPalette.begin(), scratchPalette.end(), block.palette);
        segmentLengths[size_t(segment)] = end - start;
        ++segment;
        if (end >= pixelCount) {
            segmentCount = segment;
            return 0;
        }
        if (segment == kZipMaxSegments) {
            segmentCount = kZipMaxSegments;
            return 1;
        }
        start = end;
    }
}

// Needs buildPalettes to have run on the same codecBuffer. It writes one index byte per pixel in
// segment order, so indexes must hold the full pixel count.
void PictureEncoder::mapToPalette(quint8 *indexes)
{
    std::vector<std::uint16_t> copy;
    const std::uint16_t *pixels = pixelWords(copy);
    qint64 p = 0;
    for (int s = 0; s < segmentCount; ++s) {
        const ZipPaletteBlock &block = segmentBlocks[size_t(s)];
        newColourSet();
        // Lowest slot wins: the first slot that holds the colour.
        for (int slot = kZipPaletteColours - 1; slot >= 0; --slot) {
            colourStamp[block.palette[slot]] = colourGeneration;
            colourSlot[block.palette[slot]] = quint8(slot);
        }
        const qint32 m = segmentLengths[size_t(s)];
        // A segment's first pixel is always palette[0], so that pixel gets slot 0 without a
        // lookup.
        std::uint16_t last = block.palette[0];
        quint8 lastSlot = 0;
        for (qint32 k = 0; k < m; ++k, ++p) {
            const std::uint16_t c = pixels[p];
            if (c != last) {
                last = c;
                // Lookups happen only when the colour changes, and every colour of a segment was
                // stamped into its palette by the loop above.
                lastSlot = colourSlot[c];
            }
            *indexes++ = lastSlot;
        }
    }
}

// Codes each segment as (run - 1, index) pairs and keeps them only when they are shorter than the
// segment's index bytes. For example, ten 5s give (9,5): 2 bytes against 10, so coding is 1. The
// sequence 5,5,5,7 gives (2,5),(0,7): 4 bytes, not fewer than 4, so the segment is stored as index
// bytes with coding 0.
qint32 PictureEncoder::rleEncode(const quint8 *indexes, quint8 *codes)
{
    qint32 out = 0;
    for (int s = 0; s < segmentCount; ++s) {
        const qint32 m = segmentLengths[size_t(s)];
        quint8 *pairs = codes + out;
        qint32 c = 0;
        qint32 i = 0;
        while (i < m) {
            const quint8 value = indexes[i];
            qint32 run = 1;
            // The cap of 256 keeps run - 1 within one byte.
            while (i + run < m && run < 256 && indexes[i + run] == value)
                ++run;
            pairs[c] = quint8(run - 1);
            pairs[c + 1] = value;
            c += 2;
            i += run;
            // Pairs that are already as long as the index bytes can only grow: the segment
            // is stored as index bytes, so the rest need not be coded.
            if (c >= m)
                break;
        }
        ZipPaletteBlock &block = segmentBlocks[size_t(s)];
        if (m > c) {
            block.codeLength = quint32(c);
            block.coding = 1;
            // From here on, segmentLengths holds each segment's stored length, not its pixel
            // count.
            segmentLengths[size_t(s)] = c;
            out += c;
        } else {
            std::memcpy(codes + out, indexes, size_t(m));
            block.codeLength = quint32(m);
            block.coding = 0;
            out += m;
        }
        // The input always advances by the segment's pixel count, whichever form was stored.
        indexes += m;
    }
    return out;
}

void PictureEncoder::writeZipPicture(const quint8 *codes, qint32 codeLength, quint16 width, quint16 height)
{
    // The layout is header, then segmentCount palette blocks, then codes. An odd total such as
    // 1001 is stored as 1002 bytes.
    const qint32 blocksEnd = kZipHeaderSize + kZipPaletteBlockSize * segmentCount;
    const qint32 total = blocksEnd + codeLength;
    const qint32 stored = total + (total & 1);
    // The buffer only grows, so bytes past stored may still hold plain pixels; codecLength marks
    // where the meaningful data ends.
    if (codecBuffer.size() < stored)
        codecBuffer.resize(stored);
    char *buffer = codecBuffer.data();
    // The codes come from a separate scratch buffer, so writing them over the plain pixels reads
    // nothing that was already overwritten.
    std::memcpy(buffer + blocksEnd, codes, size_t(codeLength));
    for (int s = 0; s < segmentCount; ++s)
        serializePaletteBlock(segmentBlocks[size_t(s)], buffer + kZipHeaderSize + s * kZipPaletteBlockSize);
    ZipHeader header;
    header.width = width;
    header.height = height;
    header.segmentCount = segmentCount;
    header.format = zipFormatByte;
    header.totalLength = quint32(total);
    const QByteArray head = serializeZipHeader(header);
    std::memcpy(buffer, head.constData(), size_t(kZipHeaderSize));
    if (stored != total)
        buffer[total] = 0;  // the pad byte that keeps the stored data even
    codecLength = stored;
}

quint8 *PictureEncoder::ScratchBuffer::reserve(size_t bytes)
{
    // Grows only, dropping the old contents without copying them; the new bytes are left
    // uninitialised.
    if (bytes > size) {
        data.reset(new quint8[bytes]);
        size = bytes;
    }
    return data.get();
}

bool PictureEncoder::zipPlainPixels(quint16 width, quint16 height)
{
    // Every early false leaves codecBuffer and codecLength untouched, because only writeZipPicture
    // changes them.
    if (buildPalettes() != 0)
        return false;
    // The plain length is kept before writeZipPicture overwrites codecLength.
    const qint32 plainLength = codecLength;
    const size_t pixelCount = size_t(plainLength / 2);
    // Both buffers are written whole before they are read, so they are not cleared. The
    // codes never pass the index bytes by more than one byte: a segment whose pairs reach
    // its index bytes is stored as index bytes.
    quint8 *indexes = indexScratch.reserve(pixelCount + 1);
    mapToPalette(indexes);
    quint8 *codes = codeScratch.reserve(pixelCount + 2);
    const qint32 codeLength = rleEncode(indexes, codes);
    // A segment whose codes its palette block cannot count keeps the picture plain.
    for (int s = 0; s < segmentCount; ++s) {
        if (segmentBlocks[size_t(s)].codeLength > kZipMaxSegmentCodeLength)
            return false;
    }
    // In 64 bits: seven times plain data of more than 306,783,378 bytes passes 2^31.
    if (qint64(plainLength) * kZipWorthNumerator / kZipWorthDenominator > codeLength) {
        writeZipPicture(codes, codeLength, width, height);
        return true;
    }
    return false;
}

// --- Encoders ----------------------------------------------------------------------------

int imageHasAlpha(const QImage &image)
{
    // A format with no alpha channel answers 0 at once; otherwise the first pixel whose alpha is
    // below 255 gives 1, and a fully opaque ARGB picture gives 0.
    if (!image.hasAlphaChannel())
        return 0;
    const QImage src = argbPixels(image);
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            if (qAlpha(line[x]) < 255)
                return 1;
        }
    }
    return 0;
}

void PictureEncoder::encodePicture(const QImage &image, uchar *out, int code)
{
    static const uchar pad16[2] = {0xFF, 0xFF};
    // The flag is cleared first, so non-zip codes and failed compressions both leave it false.
    lastPictureZipped = false;
    switch (code) {
    case Softpng:
    case SoftpngZip:
        encodeRows(image, paddingUnits(image.width()), out, 2, pad16, false, [](uchar *o, QRgb p) { return put16(o, softpng(p)); });
        break;
    case ARGB4444:
    case ARGB4444Zip:
        encodeRows(image, paddingUnits(image.width()), out, 2, pad16, false, [](uchar *o, QRgb p) { return put16(o, argb4444(p)); });
        break;
    default:
        // The byte swap applies to the plain RGB565 code only, not to RGB565Zip; every code not
        // listed above falls into this branch.
        if (code == RGB565 && settings.byteSwap565 == 1) {
            encodeRows(image, paddingUnits(image.width()), out, 2, pad16, false, [](uchar *o, QRgb p) {
                const quint16 v = pelmora::rgb888ToRgb565(p);
                o[0] = uchar(v >> 8);
                o[1] = uchar(v & 0xFF);
                return o + 2;
            });
        } else {
            encodeRows(image, paddingUnits(image.width()), out, 2, pad16, false, [](uchar *o, QRgb p) { return put16(o, pelmora::rgb888ToRgb565(p)); });
        }
        break;
    }
    // Zip codes first write plain 16-bit pixels and then try compression over codecBuffer;
    // zipFormatByte carries the code into the header.
    if (code == RGB565Zip || code == SoftpngZip || code == ARGB4444Zip) {
        zipFormatByte = quint8(code);
        lastPictureZipped = zipPlainPixels(quint16(image.width()), quint16(image.height()));
    }
}

void PictureEncoder::encodeArgb8565(const QImage &image, uchar *out) const
{
    static const uchar pad[3] = {0xFF, 0xFF, 0x00};
    // Three bytes per pixel: the RGB565 value low byte first, then alpha. Pad units are colour
    // 0xFFFF with alpha 0.
    encodeRows(image, paddingUnits(image.width()), out, 3, pad, false, [](uchar *o, QRgb p) {
        const quint16 v = pelmora::rgb888ToRgb565(p);
        o[0] = uchar(v & 0xFF);
        o[1] = uchar(v >> 8);
        o[2] = uchar(qAlpha(p));
        return o + 3;
    });
}

void PictureEncoder::encodeArgb8888(const QImage &image, uchar *out) const
{
    static const uchar pad[4] = {0xFF, 0xFF, 0xFF, 0x00};
    // Bytes are written in B, G, R, A order; pad units are white with alpha 0.
    encodeRows(image, paddingUnits(image.width()), out, 4, pad, true, [](uchar *o, QRgb p) {
        o[0] = uchar(qBlue(p));
        o[1] = uchar(qGreen(p));
        o[2] = uchar(qRed(p));
        o[3] = uchar(qAlpha(p));
        return o + 4;
    });
}

void PictureEncoder::encodeRgb888(const QImage &image, uchar *out, int mode) const
{
    static const uchar pad[3] = {0xFF, 0xFF, 0xFF};
    // softpng (and softpng_zip, stored plain in 24-bit projects): 00 00 00 is transparent
    // to the readers, so opaque black is always stored as 02 02 02, alpha or not.
    if (mode == Softpng || mode == SoftpngZip) {
        encodeRows(image, paddingUnits(image.width()), out, 3, pad, true, [](uchar *o, QRgb p) {
            // Alpha 128 with black gives 02 02 02, while alpha 127 of any colour gives 00 00 00.
            if (qAlpha(p) < 128) {
                o[0] = o[1] = o[2] = 0;
            } else if ((p & 0xFFFFFF) == 0) {
                o[0] = o[1] = o[2] = 2;
            } else {
                o[0] = uchar(qBlue(p));
                o[1] = uchar(qGreen(p));
                o[2] = uchar(qRed(p));
            }
            return o + 3;
        });
        return;
    }
    // Alpha is dropped: an ARGB pixel keeps only its colour bytes, in B, G, R order.
    encodeRows(image, paddingUnits(image.width()), out, 3, pad, true, [](uchar *o, QRgb p) {
        o[0] = uchar(qBlue(p));
        o[1] = uchar(qGreen(p));
        o[2] = uchar(qRed(p));
        return o + 3;
    });
}

// --- Reading files -------------------------------------------------------------------------

qint32 loadBmpPicture(const QString &fileName, QImage *result)
{
    // The match is case-sensitive: "x.BMP" and a bare ".bmp" give BmpNoSuffix, and "a.bmp.png"
    // gives BmpSuffixNotAtEnd.
    const int suffix = fileName.lastIndexOf(QLatin1String(".bmp"));
    if (suffix <= 0)
        return BmpNoSuffix;
    if (suffix + 4 != fileName.size())
        return BmpSuffixNotAtEnd;
    QFile file(fileName);
    if (!pelmora::openRegularFile(file))
        return BmpCannotOpen;
    // The whole file is read into memory before any field is checked.
    const QByteArray data = file.readAll();
    file.close();
    constexpr int kHeaderBytes = 54;
    // Every header field read below lies at an offset under 31, inside these 54 bytes.
    if (data.size() < kHeaderBytes)
        return BmpShortFile;

    const quint32 dataOffset = u32At(data, 10);
    const qint32 width = qint32(u32At(data, 18));
    const qint32 height = qint32(u32At(data, 22));
    // Fields are read little-endian from fixed offsets; only the low byte of compression is used.
    const int bitsPerPixel = quint8(data[28]) | (quint8(data[29]) << 8);
    const int compression = quint8(data[30]);
    // 16, 24 and 32 bits give 2, 3 and 4 bytes. Any depth from 8 to 15 gives 1 and is treated as a
    // palette file; depths below 8 give 0 and are refused as unsupported.
    const int bytesPerPixel = bitsPerPixel / 8;
    if (bytesPerPixel == 1)
        return BmpPaletteFile;
    if (bytesPerPixel < 2 || bitsPerPixel > 32)
        return BmpUnsupportedDepth;
    // Negative heights (rows stored top-down) are not read by this loader. A picture
    // that a picture table cannot describe (16-bit sizes) or that is absurdly large for
    // its file is refused before anything is allocated.
    constexpr qint64 kMaxPixels = qint64(1) << 26;
    // The limit is 2^26 pixels, so 8192 x 8192 passes and 8193 x 8192 is refused.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || qint64(width) * height > kMaxPixels)
        return BmpBadSize;
    if (dataOffset > quint32(data.size()))
        return BmpShortFile;
    // Every pixel the header announces must lie in the data; only the padding of the
    // last row may be missing, since it is never read.
    const qint64 rowBytes = ((qint64(width) * bytesPerPixel) + 3) / 4 * 4;
    // For width 3, height 2 at 24 bits: 1 x 12 + 9 = 21 bytes are needed after dataOffset.
    const qint64 pixelBytesNeeded = qint64(height - 1) * rowBytes + qint64(width) * bytesPerPixel;
    // dataOffset is already known to be at most the file size, so this difference cannot go
    // negative.
    if (pixelBytesNeeded > qint64(data.size()) - dataOffset)
        return BmpShortFile;

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return BmpBadSize;

    const auto *bytes = reinterpret_cast<const quint8 *>(data.constData());
    for (qint32 k = 0; k < height; ++k) {
        // File rows run bottom-up, so file row k fills image row height - 1 - k.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(height - 1 - k));
        const qint64 rowStart = qint64(dataOffset) + k * rowBytes;
        for (qint32 x = 0; x < width; ++x) {
            const quint8 *p = bytes + rowStart + qint64(x) * bytesPerPixel;
            if (bytesPerPixel >= 3) {
                // 24-bit and 32-bit pixels are stored B, G, R; any fourth byte is ignored.
                line[x] = qRgb(p[2], p[1], p[0]);
            } else {
                const int v = p[0] | (p[1] << 8);
                // Uncompressed 16-bit pixels are decoded as 5-5-5, and any other compression value
                // as 5-6-5; channels are shifted without filling their low bits, so 0x1F becomes
                // 248.
                if (compression == 0)
                    line[x] = qRgb(((v >> 10) & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, (v & 0x1F) << 3);
                else
                    line[x] = qRgb(((v >> 11) & 0x1F) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3);
            }
        }
    }
    *result = image;
    return BmpLoaded;
}

qint32 readWholeFile(QByteArray &out, const QString &fileName)
{
    QByteArray data;
    // On failure out is left unchanged. An empty file also returns 0 and cannot be told apart from
    // a failure.
    if (pelmora::readFileInto(&data, fileName) < 0)
        return 0;
    // out only grows, so any bytes past the copied length keep their old contents.
    if (out.size() < data.size())
        out.resize(data.size());
    std::memcpy(out.data(), data.constData(), size_t(data.size()));
    return qint32(data.size());
}

QString pictureSizeProblem(const QSize &size)
{
    const QString shown = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return QStringLiteral("Picture too large (%1 pixels; a picture holds at most %2 x %2)")
            .arg(shown)
            .arg(kMaxPictureSide);
    // The widest form: 4 bytes a pixel, rows padded by up to 3 pixels.
    const qint64 bytes = (qint64(size.width()) + 3) * size.height() * 4 + kZipReserve;
    // For 20000 x 30000: (20003 x 30000 x 4) = 2,400,360,000 bytes plus kZipReserve, which passes
    // 0x7FFFFFF0 and is refused.
    if (bytes > 0x7FFFFFF0)
        return QStringLiteral("Picture too large (%1 pixels; its data would pass 2 GB)").arg(shown);
    return QString();
}

bool loadPictureFile(const QString &path, QImage *image, QString *error)
{
    // Every refusal writes "reason: path" to *error when it is given, and returns false.
    const auto refuse = [&](const QString &reason) {
        if (error)
            *error = reason + QStringLiteral(": ") + path;
        return false;
    };
    // A refused name reaches here as the empty path: a missing file, never opened.
    if (path.isEmpty())
        return refuse(QStringLiteral("Can't read this picture"));
    pelmora::PictureFileReader file(path);
    QImageReader &reader = file.reader();
    // The size the file announces, taken from its header before any pixel is decoded.
    const QSize announced = reader.size();
    // When the reader cannot announce a size, the early check is skipped and only the decoded size
    // below is checked.
    if (announced.isValid()) {
        const QString problem = pictureSizeProblem(announced);
        if (!problem.isEmpty())
            return refuse(problem);
    }
    QImage loaded;
    // If the general reader fails, the designer's BMP loader gets a try, and its result decides.
    if (!reader.read(&loaded) && loadBmpPicture(path, &loaded) != BmpLoaded)
        return refuse(QStringLiteral("Can't read this picture"));
    if (loaded.isNull())
        return refuse(QStringLiteral("Can't read this picture"));
    // The decoded size is checked again because the announced size may be missing or may differ
    // from what was decoded.
    const QString problem = pictureSizeProblem(loaded.size());
    if (!problem.isEmpty())
        return refuse(problem);
    *image = loaded;
    return true;
}

// --- Wrappers over the designer's one encoder --------------------------------------------

qint32 paletteSegment(const std::uint16_t *pixels, qint32 pixelCount, qint32 start)
{
    // Each wrapper forwards to the shared codecState, so all of them read and change the same
    // buffers, tables and settings.
    return codecState.paletteSegment(pixels, pixelCount, start);
}

int buildPalettes()
{
    return codecState.buildPalettes();
}

void mapToPalette(quint8 *indexes)
{
    codecState.mapToPalette(indexes);
}

qint32 rleEncode(const quint8 *indexes, quint8 *codes)
{
    return codecState.rleEncode(indexes, codes);
}

void writeZipPicture(const quint8 *codes, qint32 codeLength, quint16 width, quint16 height)
{
    codecState.writeZipPicture(codes, codeLength, width, height);
}

bool zipPlainPixels(quint16 width, quint16 height)
{
    return codecState.zipPlainPixels(width, height);
}

void encodePicture(const QImage &image, uchar *out, int code)
{
    // The caller must pass codecState's codecBuffer data as out, because the zip step reads its
    // pixels from there.
    codecState.encodePicture(image, out, code);
}

void encodeArgb8565(const QImage &image, uchar *out)
{
    codecState.encodeArgb8565(image, out);
}

void encodeArgb8888(const QImage &image, uchar *out)
{
    codecState.encodeArgb8888(image, out);
}

void encodeRgb888(const QImage &image, uchar *out, int mode)
{
    codecState.encodeRgb888(image, out, mode);
}

}  // namespace kestrune
