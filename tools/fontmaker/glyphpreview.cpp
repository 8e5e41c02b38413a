/*
 * Builds the two magnified previews, each glyph pixel becoming a 4 x 4 block. The System Pattern
 * scales the whole glyph image up and turns it grey. The User Pattern draws a grey grid and fills
 * each 3 x 3 cell with the level the chosen pixel format would keep, as given by userPatternLevel.
 * previewGeometry places the finished canvas in its area.
 */
#include "tools/fontmaker/glyphpreview.h"

#include "tools/fontmaker/glyphrender.h"

#include <QPainter>

namespace glyvar {

namespace {
QRgb glyphPixel(const QImage &glyph, int x, int y)
{
    // Pixels outside the glyph read as opaque black, so a w or h larger than the glyph gives black
    // cells.
    return glyph.valid(x, y) ? glyph.pixel(x, y) : 0xFF000000;
}
}  // namespace

QImage clearedPreviewCanvas(int w, int h)
{
    QImage canvas(4 * qMax(w, 0) + 1, 4 * qMax(h, 0) + 1, QImage::Format_ARGB32);
    canvas.fill(0xFF000000);
    return canvas;
}

QImage systemPatternImage(const QImage &glyph, int w, int h)
{
    QImage canvas = clearedPreviewCanvas(w, h);
    if (glyph.isNull() || w <= 0 || h <= 0)
        return canvas;
    const QImage big = glyph.scaled(canvas.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int y = 0; y < canvas.height(); ++y) {
        // The last column stays black from the cleared canvas.
        for (int x = 0; x < canvas.width() - 1; ++x) {
            const QRgb p = big.pixel(x, y);
            // The same weights as inkLevel.
            const int gray = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) >> 5;
            canvas.setPixel(x, y, qRgb(gray, gray, gray));
        }
    }
    return canvas;
}

int userPatternLevel(int gray, int pixelFormat, int threshold)
{
    static const int twoBitLevels[4] = {0x00, 0x55, 0xAA, 0xFF};
    switch (pixelFormat) {
    // 2 bits keep the top two bits of the grey: 200 >> 6 = 3 gives 0xFF. With 4 bits, 200 gives 12
    // * 0x11 = 0xCC; aRGB4444 keeps the top nibble, 0xC0.
    case 1: return twoBitLevels[gray >> 6];
    case 2: return (gray >> 4) * 0x11;
    case 3: return gray;
    case 4: return gray & 0xF0;
    default: return gray <= threshold ? 0 : 255;
    }
}

QImage userPatternImage(const QImage &glyph, int w, int h, int pixelFormat, int threshold)
{
    QImage canvas = clearedPreviewCanvas(w, h);
    {
        QPainter painter(&canvas);
        painter.setPen(QColor(119, 119, 119));
        for (int i = 0; i <= w; ++i)
            painter.drawLine(4 * i, 0, 4 * i, canvas.height());
        for (int j = 0; j <= h; ++j)
            painter.drawLine(0, 4 * j, canvas.width(), 4 * j);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = glyphPixel(glyph, x, y);
            // These weights differ from inkLevel's, which the packers use.
            const int gray = int(0.299f * float(qRed(p)) + 0.587f * float(qGreen(p)) + 0.114f * float(qBlue(p)));
            const int level = userPatternLevel(qBound(0, gray, 255), pixelFormat, threshold);
            fillPreviewCell(canvas, 4 * x, 4 * y, QColor(level, level, level));
        }
    }
    return canvas;
}

QRect previewGeometry(int previewWidth, int previewHeight)
{
    // A canvas up to 500 pixels wide is centred: w = 32 gives 129 pixels and left = (501 - 129) /
    // 2 = 186.
    const int left = previewWidth <= 500 ? (kPreviewAreaWidth - previewWidth) / 2 : 0;
    const int top = previewHeight <= 501 ? (kPreviewAreaHeight - previewHeight) / 2 : 0;
    return QRect(left, top, previewWidth, previewHeight);
}

}  // namespace glyvar
