#pragma once
// Reading the bitmap font files of a project's FontBin folder: the header, glyph
// bitmaps as images in the text colour, and texts drawn with the system font that a
// descriptor file ("GT", "TF") names.

#include "shared/fontbinformat.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>

namespace pelmora {

// FontBinEncoding: 0 "GB", 1 "GK", 2 "BG", 3 "UN", 4 "AS", 5 any other tag, 6 "un",
// 7 "GT", 8 "TF", 9 "SS" (the numbering of pelmora::fontbin::Encoding).
using FontBinEncoding = pelmora::fontbin::Encoding;

struct FontBinInfo {
    char tag[2] = {0, 0};
    quint8 width = 0;
    quint8 height = 0;
    quint16 startCode = 0;  // "SS": the number of characters
    quint16 endCode = 0;
    quint8 pixelFormat = 0;  // a stored value above 4 reads as 0
    quint8 encoding = pelmora::fontbin::Unknown;
    quint8 asciiWidths[pelmora::fontbin::kAsciiCount] = {};
    quint32 colour = 0;       // 0x00RRGGBB, set by the caller before drawing
    quint32 glyphStride = 0;  // bytes from one range glyph record to the next
    quint32 glyphBytes = 0;   // bytes of one glyph bitmap
};

// header must hold at least the 104 header bytes; false (info untouched) otherwise.
// Leaves colour as it was.
bool parseFontBinHeader(FontBinInfo &info, const QByteArray &header);

// Columns from the first to the last column holding a pixel with red, green or blue
// not zero (alpha is not looked at); at least 1.
int inkedWidth(const QImage &image);

// One glyph bitmap (formats 0 to 2) as an image in info.colour, its width taken up to
// whole bytes of a row. A null image for formats 3 and 4, or when glyph holds fewer
// than info.glyphBytes bytes.
QImage rasterizeGlyph(const QByteArray &glyph, const FontBinInfo &info);

// text drawn with a system font, cut to its inked columns plus 2 transparent ones,
// info.height rows high.
QImage renderTextWithFont(const FontBinInfo &info, const QFont &font, const QString &text);

}  // namespace pelmora
