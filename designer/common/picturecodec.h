#pragma once
// The picture codec: the pixel encoders that turn a picture into the module's pixel
// forms, the compressor that turns 16-bit pixels into a ZipPicture when that pays,
// and the designer's own ".bmp" reader. Its state lives in `codecState` (one
// instance, used by the thread that runs the flash image build); tests reset it with
// resetPictureCodec().

#include "shared/pictureformat.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace kestrune {

using pelmora::picture::ZipPaletteBlock;

struct PictureCodecState {
    // Output of a conversion: the encoders write into codecBuffer, the compressor
    // rewrites it in place; codecLength is the number of meaningful bytes.
    QByteArray codecBuffer;
    qint32 codecLength = 0;
    // The picture loadBmpPicture decoded last.
    QImage codecImage;

    // Settings the flash image build sets before it converts pictures (the screen
    // rotation is the designer-wide `screenRotation` of designerstate.h).
    quint8 rowPadding = 0;      // 1 = rows padded to a multiple of 4 pixels
    qint32 byteSwap565 = 0;     // 1 = code-0 pixels high byte first
    int chipTypeIndex = 0;      // index of the chip type list (3 RV305, 5 RV410)
    int rgb888Colour = 0;       // 1 = the project's colours are 24-bit

    // Compressor tables, overwritten by each compression.
    std::array<ZipPaletteBlock, pelmora::picture::kZipMaxSegments> segmentBlocks {};
    qint32 segmentCount = 0;
    std::array<qint32, pelmora::picture::kZipMaxSegments> segmentLengths {};
    std::array<std::uint16_t, pelmora::picture::kZipPaletteColours> scratchPalette {};
    quint8 zipFormatByte = 3;
    bool lastPictureZipped = false;  // set by encodePicture: the data are a ZipPicture
};

extern PictureCodecState codecState;
void resetPictureCodec();

// --- Compressor (ZipPicture) ---------------------------------------------------------
qint32 paletteSegment(const std::uint16_t *pixels, qint32 pixelCount, qint32 start);
int buildPalettes();
void mapToPalette(quint8 *indexes);
qint32 rleEncode(const quint8 *indexes, quint8 *codes);
void writeZipPicture(const quint8 *codes, qint32 codeLength, quint16 width, quint16 height);
// The zip decision: replaces the plain pixels in codecBuffer by a ZipPicture when the
// codes are short enough. Returns true when it did.
bool zipPlainPixels(quint16 width, quint16 height);

// --- Pixel encoders --------------------------------------------------------------------
int imageHasAlpha(const QImage &image);
// out must be codecState.codecBuffer's data, sized by the caller (plain length plus
// kZipReserve for codes 3 to 5); codecLength holds the plain length.
void encodePicture(const QImage &image, uchar *out, int code);
void encodeArgb8565(const QImage &image, uchar *out);
void encodeArgb8888(const QImage &image, uchar *out);
void encodeRgb888(const QImage &image, uchar *out, int mode);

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

qint32 loadBmpPicture(const QString &fileName);
// Copies the whole file into out (resized to at least the file's size); the number of
// bytes copied, 0 when the name is empty or the file cannot be read whole (2 GiB or larger).
qint32 readWholeFile(QByteArray &out, const QString &fileName);
// The general image reader first, then loadBmpPicture. False when neither reads it.
bool loadPictureFile(const QString &path, QImage *image);

}  // namespace kestrune
