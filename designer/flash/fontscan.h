#pragma once
// The scan of a project's FontBin folder: glyph width, height and encoding per font id,
// and the number of ids in use, for the text compilers and the constant text part.

#include "designer/project/storagelog.h"

#include <QStringList>
#include <array>

namespace kestrune {

constexpr int maxScannedFonts = 64;

struct FontScan {
    QStringList fontBinFiles;   // the listing, relative to FontBin/
    int count = 0;              // ids in use: id of the last listed file + 1, at most 64
    std::array<quint16, maxScannedFonts> width {};
    std::array<quint16, maxScannedFonts> height {};
    std::array<quint8, maxScannedFonts> encoding {};

    // The encoding of a font id: 5 for an id at or beyond the count.
    int encodingOf(int fontId) const;
};

// Lists projectDir + "FontBin/" and fills the tables. An empty listing gives count 0 with
// every table entry reset (width 0, height 0, encoding 5). More than 64 ids show the
// "Warning" box "Too much fontxx.bin in the FontBin folder" and count 64; a file whose
// id is 64 or more, or of 104 bytes or less, gets a log line.
void scanFontBin(const QString &projectDir, FontScan &scan, StorageLog &log);

}  // namespace kestrune
