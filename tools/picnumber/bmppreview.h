#pragma once
// Fallback reader for uncompressed BMP files that Qt's image readers refuse, drawing
// into the window's preview canvas.

#include <QImage>
#include <QString>
#include <QStringList>

namespace cadrith {

enum BmpPreviewResult {
    BmpPreviewOk = 0,
    BmpPreviewOneBytePixels = 2,   // pictures of one byte per pixel are not read
    BmpPreviewCannotOpen = 3,
    BmpPreviewNoBmpSuffix = 10,    // no ".bmp" in the path, or only at its very start
    BmpPreviewBmpNotAtEnd = 11,
    BmpPreviewBadHeader = 12,      // shorter than its header, or a picture too large to hold
};

// Reads the BMP at path into canvas (resized to the picture; pixels that the data does
// not reach keep the scaled old content). Appends the "strLen:"/"strPos:" lines to log.
int loadBmpPreview(const QString &path, QImage &canvas, QStringList &log);

}  // namespace cadrith
