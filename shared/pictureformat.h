#pragma once
// Pixel formats of the module's pictures and the byte layouts that carry them in the
// flash image: the compressed `ZipPicture` (header, one palette block per segment,
// codes) and the `GifFrameDescriptor` table in front of an animation's frames. The
// designer writes these bytes, the emulator reads them. Multi-byte numbers are
// little-endian.

#include <QByteArray>
#include <QVector>
#include <cstdint>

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

struct ZipHeader {
    int width = 0;        // u16, the picture's own width (no padding pixels)
    int height = 0;       // u16
    int segmentCount = 0; // 1..255
    int format = 0;       // 3, 4 or 5
    quint32 totalLength = 0;  // header + blocks + codes, before the even pad byte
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
bool parseZipHeader(const QByteArray &data, ZipHeader *header);
void serializePaletteBlock(const ZipPaletteBlock &block, char *out);  // 516 bytes
ZipPaletteBlock parsePaletteBlock(const char *in);

enum class ZipDecodeResult {
    Ok,
    NotZip,          // no "RV" magic
    Truncated,       // shorter than its header, blocks or codes say
    BadHeader,       // width, height or segment count 0, or a format other than 3, 4, 5
    BadCodes,        // codes that place more or fewer pixels than the picture has
    TooLarge,        // sound, but more pixels than kZipMaxDecodedPixels
};

// The most pixels decodeZipPicture puts out (1 GiB of pixel words).
constexpr qint64 kZipMaxDecodedPixels = qint64(1) << 29;

// Decodes a ZipPicture into its 16-bit pixel words (row padding included when
// paddedWidth is larger than the header's width). Every length and count is checked
// against data before it is used, and nothing is allocated before the codes are known
// to place exactly the pixels the header announces; on failure *pixels is left empty.
ZipDecodeResult decodeZipPicture(const QByteArray &data, int paddedWidth, QVector<std::uint16_t> *pixels,
                                 ZipHeader *header = nullptr);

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

}  // namespace pelmora::picture
