#include "emulator/engine/layers.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstring>
#include <vector>

namespace vimbrel {

namespace {

QImage filledLayer(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF000000u);
    return image;
}

bool validOpaque(quint32 colour, QRgb *argb)
{
    return deviceColourArgb(colour, 0, argb);
}

// Clips (x, y, w, h) to the image; false when nothing is left.
bool clipToImage(const QImage &image, int *x, int *y, int *w, int *h)
{
    qint64 x0 = qMax<qint64>(*x, 0), y0 = qMax<qint64>(*y, 0);
    qint64 x1 = qMin<qint64>(qint64(*x) + *w, image.width());
    qint64 y1 = qMin<qint64>(qint64(*y) + *h, image.height());
    if (image.isNull() || x1 <= x0 || y1 <= y0)
        return false;
    *x = int(x0);
    *y = int(y0);
    *w = int(x1 - x0);
    *h = int(y1 - y0);
    return true;
}

void setPixel(QImage &image, int x, int y, QRgb premultiplied)
{
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    reinterpret_cast<QRgb *>(image.scanLine(y))[x] = premultiplied;
}

}  // namespace

void createLayers(int width, int height)
{
    width = qBound(1, width, kMaxScreenSide);
    height = qBound(1, height, kMaxScreenSide);
    DrawingLayers &l = engine.layers;
    l.pageBackgroundLayer = filledLayer(width, height);
    l.displayLayer = filledLayer(width, height);
    l.composeLayer = filledLayer(width, height);
    l.restoreLayer = filledLayer(width, height);
    l.slideStripLayer = filledLayer(3 * width, height);
    l.textBackdropLayer = filledLayer(width, height);
    l.popupSaveLayer = filledLayer(width, height);
    l.overlayBackdropLayer = QImage();
    l.overlayLayer = QImage();
}

namespace {
// Every RGB565 value widened once, so a picture's pixels cost one look-up each.
std::vector<QRgb> widenedTable()
{
    std::vector<QRgb> table(65536);
    for (int v = 0; v < 65536; ++v) {
        const int r5 = v >> 11, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
        table[size_t(v)] = qRgb((r5 * 255 + 15) / 31, (g6 * 255 + 31) / 63, (b5 * 255 + 15) / 31);
    }
    return table;
}
const std::vector<QRgb> kWidened565 = widenedTable();
}  // namespace

const QRgb *widened565Table()
{
    return kWidened565.data();
}

bool deviceColourArgb(quint32 colour, int alphaMode, QRgb *argb)
{
    if (engine.colourFormat == 0) {
        if (alphaMode == 0) {
            *argb = rgb565ToArgb(quint16(colour));
            return true;
        }
        if (alphaMode == 2) {
            const auto n = [colour](int shift) { return int((colour >> shift) & 0xF) * 17; };
            *argb = qRgba(n(8), n(4), n(0), n(12));
            return true;
        }
        return false;
    }
    if (engine.colourFormat == 1) {
        if (alphaMode == 0) {
            *argb = 0xFF000000u | (colour & 0xFFFFFFu);
            return true;
        }
        if (alphaMode == 2) {
            *argb = colour;
            return true;
        }
    }
    return false;
}

QColor deviceColourToQColor(quint32 colour, int alphaMode)
{
    QRgb argb = 0;
    if (!deviceColourArgb(colour, alphaMode, &argb))
        return QColor();
    return QColor::fromRgba(argb);
}

void fillImageRect(QImage &image, int x, int y, int w, int h, QRgb premultiplied)
{
    if (!clipToImage(image, &x, &y, &w, &h))
        return;
    for (int row = y; row < y + h; ++row) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(row)) + x;
        std::fill(line, line + w, premultiplied);
    }
}

void setComposePixel(int x, int y, quint32 colour)
{
    QRgb argb = 0;
    if (validOpaque(colour, &argb))
        setPixel(engine.layers.composeLayer, x, y, argb);
}

void fillDisplayRect(int x, int y, int w, int h, quint32 colour)
{
    QRgb argb = 0;
    if (validOpaque(colour, &argb))
        fillImageRect(engine.layers.displayLayer, x, y, w, h, argb);
}

void fillOverlayRect(int x, int y, int w, int h, quint32 colour)
{
    QRgb argb = 0;
    if (validOpaque(colour, &argb))
        fillImageRect(engine.layers.overlayLayer, x, y, w, h, argb);
}

void fillComposeRect(int x, int y, int w, int h, quint32 colour)
{
    QRgb argb = 0;
    if (validOpaque(colour, &argb))
        fillImageRect(engine.layers.composeLayer, x, y, w, h, argb);
}

void fillDeviceRect(QPaintDevice *device, int x, int y, int w, int h, const QColor &colour)
{
    if (!device || !colour.isValid() || w <= 0 || h <= 0)
        return;
    QPainter painter(device);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(x, y, w, h, colour);
}

void plotPoint(QImage &image, int x, int y, const QColor &colour)
{
    if (!colour.isValid() || image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        QPainter painter(&image);
        painter.setPen(colour);
        painter.drawPoint(x, y);
        return;
    }
    QRgb &pixel = reinterpret_cast<QRgb *>(image.scanLine(y))[x];
    pixel = blendOver(pixel, qPremultiply(colour.rgba()));
}

void blendPixel(int x, int y, float alpha, quint32 colour)
{
    if (std::isnan(alpha) || alpha <= 0.0f)
        return;
    if (alpha == 1.0f) {
        setComposePixel(x, y, colour);
        return;
    }
    QColor c = deviceColourToQColor(colour, 0);
    if (!c.isValid())
        return;
    if (alpha < 1.0f)
        c.setAlpha(int(alpha * 255.0f));
    plotPoint(engine.layers.composeLayer, x, y, c);
}

void drawComposeLine(int x0, int y0, int x1, int y1, quint32 colour)
{
    int dx = x1 - x0, dy = y1 - y0;
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepY = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    dx = std::abs(dx);
    dy = std::abs(dy);
    const int distance = qMax(dx, dy);
    int ex = 0, ey = 0, x = x0, y = y0;
    for (int i = 0; i < distance + 2; ++i) {
        setComposePixel(x, y, colour);
        ex += dx;
        ey += dy;
        if (ex > distance) {
            x += stepX;
            ex -= distance;
        }
        if (ey > distance) {
            y += stepY;
            ey -= distance;
        }
    }
}

void drawComposeThickLine(int x0, int y0, int x1, int y1, quint32 colour, int thickness)
{
    for (int k = 0; k < thickness; ++k)
        drawComposeLine(x0, y0 + k, x1, y1 + k, colour);
}

void fillPolygon(int x0, int y0, int x1, int y1, int x2, int y2, quint32 colour)
{
    const QColor c = deviceColourToQColor(colour, 0);
    if (!c.isValid() || engine.layers.composeLayer.isNull())
        return;
    QPainter painter(&engine.layers.composeLayer);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(c);
    painter.setBrush(c);
    painter.drawPolygon(QPolygon({QPoint(x0, y0), QPoint(x1, y1), QPoint(x2, y2)}), Qt::OddEvenFill);
}

int sideOfSegment(quint16 x0, quint16 y0, quint16 x1, quint16 y1, quint16 px, quint16 py)
{
    const qint32 left = (qint32(y1) - y0) * (qint32(px) - x0);
    const qint32 right = (qint32(py) - y0) * (qint32(x1) - x0);
    return left < right ? 1 : 0;
}

void applyTransferCap(int w, int *h)
{
    if (engine.modelIndex <= 2 && w > 0 && 2LL * w * *h > 80000)
        *h = 40000 / w;
}

void copyLayerRect(int sourceX, int sourceY, const QImage &source, int destinationX, int destinationY, int w, int h,
                   QImage &target)
{
    int dx = destinationX, dy = destinationY, cw = w, ch = h;
    if (w <= 0 || h <= 0 || !clipToImage(target, &dx, &dy, &cw, &ch))
        return;
    // Same image: work from a copy of the source rows so overlapping moves stay right.
    const QImage src = (&source == &target) ? source.copy() : source;
    const int sx0 = sourceX + (dx - destinationX);
    // Columns [from, to) of the rectangle lie inside the source; the rest arrive transparent.
    const int from = src.isNull() ? cw : qBound(0, -sx0, cw);
    const int to = src.isNull() ? cw : qBound(from, src.width() - sx0, cw);
    for (int row = 0; row < ch; ++row) {
        QRgb *out = reinterpret_cast<QRgb *>(target.scanLine(dy + row)) + dx;
        const int sy = sourceY + (dy - destinationY) + row;
        if (src.isNull() || sy < 0 || sy >= src.height()) {
            std::fill(out, out + cw, 0u);
            continue;
        }
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
        std::fill(out, out + from, 0u);
        std::memcpy(out + from, in + sx0 + from, size_t(to - from) * sizeof(QRgb));
        std::fill(out + to, out + cw, 0u);
    }
}

int blitToDisplay(int sourceX, int sourceY, const QImage &source, int destinationX, int destinationY, int w, int h)
{
    if (engine.modelIndex <= 2 && engine.lastZipFormat != 3)
        applyTransferCap(w, &h);
    engine.lastZipFormat = 0;
    copyLayerRect(sourceX, sourceY, source, destinationX, destinationY, w, h, engine.layers.displayLayer);
    return 1;
}

void copyToSlideStrip(int sourceX, int sourceY, const QImage &source, int destinationX, int destinationY, int w,
                      int h)
{
    copyLayerRect(sourceX, sourceY, source, destinationX, destinationY, w, h, engine.layers.slideStripLayer);
}

QImage *backdropLayer(int selector)
{
    DrawingLayers &l = engine.layers;
    switch (selector) {
    case 0: return &l.pageBackgroundLayer;
    case 1: return &l.displayLayer;
    case 2: return &l.restoreLayer;
    case 3: return &l.textBackdropLayer;
    case 5: return &l.overlayBackdropLayer;
    default: return nullptr;
    }
}

}  // namespace vimbrel
