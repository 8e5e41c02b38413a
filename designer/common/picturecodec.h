#pragma once
// The picture codec: the pixel encoders that turn a picture into the module's pixel
// forms, the compressor that turns 16-bit pixels into a ZipPicture when that pays,
// and the designer's own ".bmp" reader.
//
// Each conversion owns its state: a PictureEncoder holds the settings it was given,
// its output buffer and the compressor's tables, so pictures can be converted on
// several threads at once, one encoder per thread. The free functions below are thin
// wrappers over one shared encoder, `codecState`, for the designer's single-threaded
// callers; tests reset it with resetPictureCodec().

#include "shared/pictureformat.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kestrune {

using pelmora::picture::ZipPaletteBlock;

// What a conversion takes from the project: the build fills it once from the designer's
// state and hands a copy to each encoder, so a window that changes meanwhile changes
// nothing in a conversion under way.
struct PictureCodecSettings {
    quint8 rowPadding = 0;      // 1 = rows padded to a multiple of 4 pixels
    qint32 byteSwap565 = 0;     // 1 = code-0 pixels high byte first
    int chipTypeIndex = 0;      // index of the chip type list (3 RV305, 5 RV410)
    int rgb888Colour = 0;       // 1 = the project's colours are 24-bit
    quint8 screenRotation = 0;  // 0..3, quarter turns clockwise (pictureToBin, animations)
};

class PictureEncoder
{
public:
    PictureEncoder() = default;
    explicit PictureEncoder(const PictureCodecSettings &codecSettings) : settings(codecSettings) {}

    // The meaningful bytes of the output (codecLength of codecBuffer); the buffer is
    // released.
    QByteArray takeData();

    // --- Compressor (ZipPicture) -------------------------------------------------------
    qint32 paletteSegment(const std::uint16_t *pixels, qint32 pixelCount, qint32 start);
    int buildPalettes();
    void mapToPalette(quint8 *indexes);
    qint32 rleEncode(const quint8 *indexes, quint8 *codes);
    void writeZipPicture(const quint8 *codes, qint32 codeLength, quint16 width, quint16 height);
    // The zip decision: replaces the plain pixels in codecBuffer by a ZipPicture when the
    // codes are short enough and each segment's codes fit the 24-bit length of its palette
    // block. Returns true when it did.
    bool zipPlainPixels(quint16 width, quint16 height);

    // --- Pixel encoders ------------------------------------------------------------------
    // out must be codecBuffer's data, sized by the caller (plain length plus kZipReserve
    // for codes 3 to 5); codecLength holds the plain length.
    void encodePicture(const QImage &image, uchar *out, int code);
    void encodeArgb8565(const QImage &image, uchar *out) const;
    void encodeArgb8888(const QImage &image, uchar *out) const;
    void encodeRgb888(const QImage &image, uchar *out, int mode) const;

    PictureCodecSettings settings;

    // Output of a conversion: the encoders write into codecBuffer, the compressor
    // rewrites it in place; codecLength is the number of meaningful bytes.
    QByteArray codecBuffer;
    qint32 codecLength = 0;

    // Compressor tables, overwritten by each compression.
    std::array<ZipPaletteBlock, pelmora::picture::kZipMaxSegments> segmentBlocks {};
    qint32 segmentCount = 0;
    std::array<qint32, pelmora::picture::kZipMaxSegments> segmentLengths {};
    std::array<std::uint16_t, pelmora::picture::kZipPaletteColours> scratchPalette {};
    quint8 zipFormatByte = 3;
    bool lastPictureZipped = false;  // set by encodePicture: the data are a ZipPicture

private:
    const std::uint16_t *pixelWords(std::vector<std::uint16_t> &copy) const;
    int paddingUnits(int width) const;
    void newColourSet();

    // The compressor's index and code buffers, kept from one picture to the next: a
    // conversion that allocated and released them for every picture made the C library
    // hand its heap back to the system after each one, so that every next picture's
    // reading and encoding ran on fresh pages, one page fault at a time.
    struct ScratchBuffer {
        quint8 *reserve(size_t bytes);
        std::unique_ptr<quint8[]> data;
        size_t size = 0;
    };
    ScratchBuffer indexScratch;
    ScratchBuffer codeScratch;

    // Membership of colours in the segment being cut: a colour is in the set when its
    // stamp equals the current generation; its slot is then in colourSlot. Bumping the
    // generation empties the set without touching 65,536 entries. Allocated on first use.
    std::vector<quint32> colourStamp;
    std::vector<quint8> colourSlot;
    quint32 colourGeneration = 0;
};

// The encoder of the designer's single-threaded callers.
extern PictureEncoder codecState;
void resetPictureCodec();

// --- Wrappers over codecState ------------------------------------------------------------
qint32 paletteSegment(const std::uint16_t *pixels, qint32 pixelCount, qint32 start);
int buildPalettes();
void mapToPalette(quint8 *indexes);
qint32 rleEncode(const quint8 *indexes, quint8 *codes);
void writeZipPicture(const quint8 *codes, qint32 codeLength, quint16 width, quint16 height);
bool zipPlainPixels(quint16 width, quint16 height);
void encodePicture(const QImage &image, uchar *out, int code);
void encodeArgb8565(const QImage &image, uchar *out);
void encodeArgb8888(const QImage &image, uchar *out);
void encodeRgb888(const QImage &image, uchar *out, int mode);

int imageHasAlpha(const QImage &image);

// --- Reading picture files --------------------------------------------------------------
enum BmpLoadResult : qint32 {
    BmpLoaded = 0,
    BmpPaletteFile = 2,      // 8-bit palette files are not decoded
    BmpCannotOpen = 3,
    BmpShortFile = 4,        // shorter than its header, or than the pixels its header announces
    BmpBadSize = 5,          // width or height of 0 or less, or too large to hold
    BmpUnsupportedDepth = 6, // fewer than 8 or more than 32 bits per pixel
    BmpNoSuffix = 10,        // no ".bmp" in the name, or only at its start
    BmpSuffixNotAtEnd = 11,
};

// The designer's own ".bmp" reader: on success (BmpLoaded) the picture is in *image, else
// *image is left as it was.
qint32 loadBmpPicture(const QString &fileName, QImage *image);
// Copies the whole file into out (resized to at least the file's size); the number of
// bytes copied, 0 when the name is empty or the file cannot be read whole (2 GiB or larger).
qint32 readWholeFile(QByteArray &out, const QString &fileName);
// The largest picture a picture record holds: 16-bit width and height.
constexpr int kMaxPictureSide = 0xFFFF;
// Why a picture of this size cannot be converted (its record holds 16-bit sizes, and
// its converted data must fit in one buffer); empty when it can.
QString pictureSizeProblem(const QSize &size);

// The general image reader first (PNG, JPEG and BMP, told by the content, from a regular
// file only: shared/picturefile.h), then loadBmpPicture. False when neither reads it, or
// when the picture's size does not fit a picture record: the reader's announced size
// is checked before anything is decoded. *error (when given) then says why.
bool loadPictureFile(const QString &path, QImage *image, QString *error = nullptr);

}  // namespace kestrune
