#pragma once
// Reading the module's pixel formats out of the flash image: one plain pixel by its form,
// and the compressed ZipPicture (shared/pictureformat.h) walked run by run. Nothing here
// reads outside the image: a picture whose bytes do not lie wholly in it is not decoded.

#include "emulator/engine/flashaccess.h"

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

// picturePixelColour: pixel n of the plain picture at address; an invalid colour for a
// form without a decoder, a pixel outside the image, or a transparent pixel.
QColor picturePixelColour(quint32 address, quint32 n, int format);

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
// Reads and checks a ZipPicture: width and height not 0, every palette block and every
// segment's codes inside the image. False: nothing may be drawn.
bool readZipPicture(quint32 address, ZipPictureInfo *info);
// ARGB of a palette entry by the picture's format; alpha 0 for a transparent entry.
QRgb zipEntryArgb(int format, quint16 entry);

// Walks the codes and calls put(y, fromX, toX, argb) for every run of decoded pixels inside
// the picture rectangle `wanted` (picture coordinates; columns fromX to toX - 1 of row y),
// in code order. stride is the row length of
// the decoded layout (the width, padded when rows are padded); rows from `rows` on are not
// decoded. Runs outside `wanted` cost no pixel work. A segment's codes are read in blocks
// with flashReadBlock and each block is decoded from the bytes just read; the block size is
// even, so a run's two bytes never straddle two blocks.
template <typename Put>
void walkZipPicture(const ZipPictureInfo &info, int stride, int rows, const QRect &wanted, Put put);

// --- implementation -----------------------------------------------------------------
namespace zipdetail {
constexpr quint32 kCodeBlockBytes = 4096;
struct Segment {
    quint32 codesAddress;
    quint32 length;
    quint8 coding;
    quint16 palette[256];
};
bool segmentAt(const ZipPictureInfo &info, int index, quint64 codesOffset, Segment *segment, quint64 *next);
}  // namespace zipdetail

template <typename Put>
void walkZipPicture(const ZipPictureInfo &info, int stride, int rows, const QRect &wanted, Put put)
{
    if (stride <= 0 || rows <= 0 || wanted.isEmpty())
        return;
    const int x0 = wanted.left(), x1 = wanted.right() + 1;
    const int y0 = wanted.top(), y1 = qMin(wanted.bottom() + 1, rows);
    int row = 0, col = 0;
    QRgb colours[256];
    const auto run = [&](int count, int index) {
        const QRgb argb = colours[index];
        while (count > 0 && row < y1) {
            const int n = qMin(count, stride - col);
            if (row >= y0) {
                const int from = qMax(col, x0), to = qMin(col + n, x1);
                if (from < to)
                    put(row, from, to, argb);
            }
            col += n;
            count -= n;
            if (col == stride) {
                col = 0;
                ++row;
            }
        }
    };
    quint64 codesOffset = 0;
    for (int s = 0; s < info.segments && row < y1; ++s) {
        zipdetail::Segment segment;
        quint64 next = 0;
        if (!zipdetail::segmentAt(info, s, codesOffset, &segment, &next))
            return;
        codesOffset = next;
        if (segment.coding > 1)
            continue;
        for (int i = 0; i < 256; ++i)
            colours[i] = zipEntryArgb(info.format, segment.palette[i]);
        quint8 codes[zipdetail::kCodeBlockBytes];
        for (quint32 done = 0; done < segment.length && row < y1; done += zipdetail::kCodeBlockBytes) {
            const quint32 n = qMin(zipdetail::kCodeBlockBytes, segment.length - done);
            flashReadBlock(codes, segment.codesAddress + done, qint32(n));
            if (segment.coding == 0) {
                for (quint32 i = 0; i < n && row < y1; ++i)
                    run(1, codes[i]);
            } else {
                for (quint32 i = 0; i + 1 < n && row < y1; i += 2)
                    run(codes[i] + 1, codes[i + 1]);
            }
        }
    }
}

}  // namespace vimbrel
