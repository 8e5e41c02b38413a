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
    BmpPreviewBadHeader = 12,      // shorter than its header or than the pixels it announces, or too large
};

// Reads the BMP at path into canvas (resized to the picture). A file that does not hold
// every pixel its header announces is refused before the canvas is touched. Appends the
// "strLen:"/"strPos:" lines to log.
int loadBmpPreview(const QString &path, QImage &canvas, QStringList &log);

}  // namespace cadrith
