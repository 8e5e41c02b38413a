#pragma once
// Reading the module's pixel formats out of the flash image: one plain pixel by its form,
// and the compressed ZipPicture (shared/pictureformat.h: its header and palette readers and
// its run walker, walkZipRuns) decoded run by run. Nothing here reads outside the image: a
// picture whose bytes do not lie wholly in it is not decoded.

#include "emulator/engine/flashaccess.h"
#include "shared/pictureformat.h"

#include <QColor>
#include <QRect>
#include <QtGlobal>

namespace vimbrel {

// Bytes of one stored pixel of a plain form (format 1 reads as format 0) by the image's
// colour format and model; 0 for a form without a decoder.
int plainBytesPerPixel(int format);
// ARGB (not premultiplied) of the pixel at p in the plain form. Formats 0 and 1 are opaque.
QRgb plainPixelArgb(const quint8 *p, int format);
// A softpng pixel that decodes to opaque black stands for a transparent one.
inline bool softpngTransparent(QRgb argb) { return argb == 0xFF000000u; }

// A compressed picture as its header and palette blocks give it, checked against the image.
struct ZipPictureInfo {
    quint32 address = 0;
    int width = 0;
    int height = 0;
    int segments = 0;
    int format = 0;  // 3, 4 or 5
};

// True when the data at address are a ZipPicture of the format: the magic "RV" and the
// format in the low nibble of byte 7. Data without them are the plain pixels of the
// matching form (a "_zip" picture that did not compress).
bool isZipPicture(quint32 address, int format);
// Reads and checks a ZipPicture: width and height not 0, the format (low nibble of byte 7)
// 3, 4 or 5, every palette block and every segment's codes inside the image. False: nothing
// may be drawn.
bool readZipPicture(quint32 address, ZipPictureInfo *info);
// ARGB of a palette entry by the picture's format; alpha 0 for a transparent entry.
QRgb zipEntryArgb(int format, quint16 entry);

// Walks the codes (pelmora::picture::walkZipRuns over the image from info.address) and calls
// put(y, fromX, toX, argb) for every run of decoded pixels inside the picture rectangle
// `wanted` (picture coordinates; columns fromX to toX - 1 of row y), in code order, the palette
// entries taken by zipEntryArgb. stride is the row length of the decoded layout (the width,
// padded when rows are padded); rows from `rows` on are not decoded. Codes are read in blocks
// with flashReadBlock.
template <typename Put>
void walkZipPicture(const ZipPictureInfo &info, int stride, int rows, const QRect &wanted, Put put);

// --- implementation -----------------------------------------------------------------
namespace zipdetail {
// The picture's bytes in the image, by offset from its first byte.
struct FlashPicture {
    quint32 address;
    const quint8 *span(quint64 offset, quint64 length) const;
    void read(quint8 *out, quint64 offset, quint32 length) const;
};
}  // namespace zipdetail

template <typename Put>
void walkZipPicture(const ZipPictureInfo &info, int stride, int rows, const QRect &wanted, Put put)
{
    const int format = info.format;
    pelmora::picture::walkZipRuns(info.segments, zipdetail::FlashPicture{info.address}, stride, rows, wanted,
                                  [format](quint16 entry) { return zipEntryArgb(format, entry); }, put);
}

}  // namespace vimbrel
