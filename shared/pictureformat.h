#pragma once
// Pixel formats of the module's pictures and the byte layouts that carry them in the
// flash image: the compressed `ZipPicture` (header, one palette block per segment,
// codes) and the `GifFrameDescriptor` table in front of an animation's frames. The
// designer writes these bytes; the emulator reads a ZipPicture's header and palette blocks
// with parseZipHeader and parsePaletteBlock and decodes its codes with walkZipRuns, the
// decoder decodeZipPicture (the tests' and the fuzzers') runs too. Multi-byte numbers are
// little-endian.

#include <QByteArray>
#include <QRect>
#include <QVector>
#include <QtGlobal>
#include <cstdint>
#include <type_traits>

namespace pelmora::picture {

// PictureFormat codes as the widget records and the picture tables store them.
enum PictureFormat : int {
    RGB565 = 0,
    Softpng = 1,
    ARGB4444 = 2,
    RGB565Zip = 3,
    SoftpngZip = 4,
    ARGB4444Zip = 5,
    ARGB8888 = 6,
    Jpg = 7,
    ARGB8565 = 8,
    ZoomIn = 9,
    NoPicture = 255,  // the table entry of a picture that could not be read
};

// Bytes of one pixel of the stored form of a format (jpg: 0, the file is stored as is).
// In projects of 24-bit colour the 16-bit forms other than aRGB4444 are stored as
// RGB888 (3 bytes); that choice belongs to the writer, see docs/formats.md.
int bytesPerPixel(int format);

// --- ZipPicture --------------------------------------------------------------------
constexpr char kZipMagic0 = 'R';
constexpr char kZipMagic1 = 'V';
constexpr int kZipHeaderSize = 12;
constexpr int kZipPaletteBlockSize = 516;
constexpr int kZipPaletteColours = 256;
constexpr int kZipMaxSegments = 255;
// The most a ZipPicture can need beyond the plain pixels it replaces.
constexpr int kZipReserve = kZipHeaderSize + kZipMaxSegments * kZipPaletteBlockSize;  // 131,592
// A ZipPicture may only replace plain pixels whose codes are shorter than this share.
constexpr int kZipWorthNumerator = 7;
constexpr int kZipWorthDenominator = 10;
// The longest codes of one segment: the 24-bit length field of its palette block.
constexpr quint32 kZipMaxSegmentCodeLength = 0xFFFFFF;

struct ZipHeader {
    int width = 0;        // u16, the picture's own width (no padding pixels)
    int height = 0;       // u16
    int segmentCount = 0; // 1..255
    int format = 0;       // 3, 4 or 5
    quint32 totalLength = 0;  // header + blocks + codes, before the even pad byte
};

// Bytes 0-3 of a palette block: how the segment's codes are stored.
struct ZipSegmentCodes {
    quint32 length = 0;  // 24 bits
    quint8 coding = 0;   // 1 = run-length pairs (count - 1, index), 0 = one index per pixel
};

struct ZipPaletteBlock {
    quint32 codeLength = 0;  // 24 bits
    quint8 coding = 0;       // 1 = run-length pairs (count - 1, index), 0 = one index per pixel
    std::uint16_t palette[kZipPaletteColours] = {};
};

// True when data starts with the magic "RV"; the plain pixels of a "_zip" format that
// did not compress do not (see docs/formats.md for the check a reader makes).
bool hasZipMagic(const QByteArray &data);
QByteArray serializeZipHeader(const ZipHeader &header);
// False when data is shorter than the header or lacks the magic. Every field is taken as
// stored (the format is the whole byte 7).
bool parseZipHeader(const QByteArray &data, ZipHeader *header);
void serializePaletteBlock(const ZipPaletteBlock &block, char *out);  // 516 bytes
ZipSegmentCodes parseSegmentCodes(const char *in);  // the first 4 bytes of a palette block
ZipPaletteBlock parsePaletteBlock(const char *in);  // 516 bytes

enum class ZipDecodeResult {
    Ok,
    NotZip,          // no "RV" magic
    Truncated,       // shorter than its header, blocks or codes say
    BadHeader,       // width, height or segment count 0, or a format other than 3, 4, 5
    BadCodes,        // codes that place more or fewer pixels than the picture has, an odd
                     // number of run-length bytes, or a coding other than 0 and 1
    TooLarge,        // sound, but more pixels than kZipMaxDecodedPixels
};

// The most pixels decodeZipPicture puts out (1 GiB of pixel words).
constexpr qint64 kZipMaxDecodedPixels = qint64(1) << 29;

// Decodes a ZipPicture into its 16-bit pixel words (row padding included when
// paddedWidth is larger than the header's width). Every length and count is checked
// against data before it is used, and nothing is allocated before the codes are known
// to place exactly the pixels the header announces; on failure *pixels is left empty.
// The checks are this function's own (the emulator draws what it can of a picture that
// fails them); the pixels come from walkZipRuns, as the emulator's do.
ZipDecodeResult decodeZipPicture(const QByteArray &data, int paddedWidth, QVector<std::uint16_t> *pixels,
                                 ZipHeader *header = nullptr);

// Walks the codes of a ZipPicture of segmentCount segments and calls put(y, fromX, toX, colour)
// for every run of decoded pixels inside the rectangle `wanted` (columns fromX to toX - 1 of
// row y), in code order; colour is colourOf(palette entry), taken once per segment. stride is
// the row length of the decoded layout (the width, padded when rows are padded); rows from
// `rows` on are not decoded, nor is anything once the last wanted row is done. The picture's
// bytes come from `source`, by offset from its first byte:
//   const quint8 *source.span(quint64 offset, quint64 length)  the bytes when they all lie in
//                                                               the data, else null
//   void source.read(quint8 *out, quint64 offset, quint32 length)  copies them
// The walk stops at a palette block or a segment's codes that do not lie wholly in the data;
// a segment of a coding other than 0 and 1 places no pixels (its codes are passed over), the
// odd last byte of run-length codes is ignored, and codes past the last row place nothing.
// Codes are read and decoded kZipCodeChunk bytes at a time; the chunk is even, so a run's two
// bytes never straddle two chunks.
constexpr quint32 kZipCodeChunk = 4096;
static_assert(kZipCodeChunk % 2 == 0, "a run's two bytes lie in one chunk");
template <typename Source, typename ColourOf, typename Put>
void walkZipRuns(int segmentCount, const Source &source, int stride, int rows, const QRect &wanted,
                 ColourOf colourOf, Put put);

// Width with the row padding some controller chips need: rounded up to a multiple of 4.
inline int paddedWidth(int width, bool rowPadding)
{
    return (rowPadding && width % 4 != 0) ? width + (4 - width % 4) : width;
}

// --- Animations (GifBinFile) --------------------------------------------------------
constexpr int kGifFrameDescriptorSize = 16;
constexpr quint32 kGifMaxFrameLength = 0xFFFFFF;  // the 24-bit length field
// Chip type RV305: no frame may straddle this flash address.
constexpr quint32 kFrameBoundaryAddress = 0x7D80000;

struct GifFrameDescriptor {
    quint32 address = 0;
    int x = 0;       // always 0
    int y = 0;       // always 0
    int width = 0;
    int height = 0;
    quint32 length = 0;  // 24 bits
    int format = 0;
};

QByteArray serializeGifFrameDescriptor(const GifFrameDescriptor &frame);
bool parseGifFrameDescriptor(const QByteArray &data, int offset, GifFrameDescriptor *frame);

// --- implementation -----------------------------------------------------------------
template <typename Source, typename ColourOf, typename Put>
void walkZipRuns(int segmentCount, const Source &source, int stride, int rows, const QRect &wanted,
                 ColourOf colourOf, Put put)
{
    if (stride <= 0 || rows <= 0 || wanted.isEmpty())
        return;
    const int x0 = wanted.left(), x1 = wanted.right() + 1;
    const int y0 = wanted.top(), y1 = qMin(wanted.bottom() + 1, rows);
    int row = 0, col = 0;
    std::decay_t<decltype(colourOf(std::uint16_t()))> colours[kZipPaletteColours];
    const auto run = [&](int count, int index) {
        const auto colour = colours[index];
        while (count > 0 && row < y1) {
            const int n = qMin(count, stride - col);
            if (row >= y0) {
                const int from = qMax(col, x0), to = qMin(col + n, x1);
                if (from < to)
                    put(row, from, to, colour);
            }
            col += n;
            count -= n;
            if (col == stride) {
                col = 0;
                ++row;
            }
        }
    };
    quint64 codesAt = kZipHeaderSize + quint64(kZipPaletteBlockSize) * quint64(qMax(segmentCount, 0));
    for (int s = 0; s < segmentCount && row < y1; ++s) {
        const quint8 *blockBytes = source.span(kZipHeaderSize + quint64(s) * kZipPaletteBlockSize, kZipPaletteBlockSize);
        if (!blockBytes)
            return;
        const ZipPaletteBlock block = parsePaletteBlock(reinterpret_cast<const char *>(blockBytes));
        if (!source.span(codesAt, block.codeLength))
            return;
        const quint64 codes = codesAt;
        codesAt += block.codeLength;
        if (block.coding > 1)
            continue;
        for (int i = 0; i < kZipPaletteColours; ++i)
            colours[i] = colourOf(block.palette[i]);
        quint8 chunk[kZipCodeChunk];
        for (quint32 done = 0; done < block.codeLength && row < y1; done += kZipCodeChunk) {
            const quint32 n = qMin(kZipCodeChunk, block.codeLength - done);
            source.read(chunk, codes + done, n);
            if (block.coding == 0) {
                for (quint32 i = 0; i < n && row < y1; ++i)
                    run(1, chunk[i]);
            } else {
                for (quint32 i = 0; i + 1 < n && row < y1; i += 2)
                    run(chunk[i] + 1, chunk[i + 1]);
            }
        }
    }
}

}  // namespace pelmora::picture
