/*
 * Implements the drawing primitives on the layers held in engine.layers, reading
 * engine.colourFormat to turn device colours into ARGB and engine.modelIndex with
 * engine.lastZipFormat for the transfer cap. createLayers makes every layer ARGB32 premultiplied,
 * so the fast paths index scan lines as QRgb and blend with blendOver instead of going through
 * QPainter. Colours are converted first; a colour that does not convert draws nothing. Rectangles
 * are clipped to the target, and single pixels are range-checked, so null or undersized layers
 * drop the drawing. Layer copies replace the target pixels outright, and source areas outside the
 * source become transparent.
 */
#include "emulator/engine/layers.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vimbrel {

namespace {

// ARGB32 premultiplied so LayerRows and blendOver can treat each pixel as a QRgb; opaque black
// keeps fresh frames repeatable.
QImage filledLayer(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF000000u);
    return image;
}

// Alpha mode 0 always yields alpha 255 when it succeeds, so the result is already premultiplied
// and can be stored without blending.
bool validOpaque(quint32 colour, QRgb *argb)
{
    return deviceColourArgb(colour, 0, argb);
}

// Clips (x, y, w, h) to the image; false when nothing is left.
bool clipToImage(const QImage &image, int *x, int *y, int *w, int *h)
{
    // 64-bit bounds keep x + w from overflowing int; e.g. x = -5, w = 20 on a 10-wide image gives
    // x = 0, w = 10.
    qint64 x0 = qMax<qint64>(*x, 0), y0 = qMax<qint64>(*y, 0);
    qint64 x1 = qMin<qint64>(qint64(*x) + *w, image.width());
    qint64 y1 = qMin<qint64>(qint64(*y) + *h, image.height());
    // A null image or an empty overlap returns false and leaves the four outputs untouched.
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
    // Stores the pixel as given, with no blending, so callers must pass a premultiplied value.
    reinterpret_cast<QRgb *>(image.scanLine(y))[x] = premultiplied;
}

}  // namespace

void createLayers(int width, int height)
{
    // Clamps each side to 1..kMaxScreenSide, so a side of 0 from the settings block still gives a
    // 1-pixel layer.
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
    // Overlay layers are nulled; fills and copies onto them are dropped by the null checks in
    // clipToImage and setPixel.
    l.overlayBackdropLayer = QImage();
    l.overlayLayer = QImage();
}

namespace {
// Every RGB565 value widened once, so a picture's pixels cost one look-up each.
std::vector<QRgb> widenedTable()
{
    // The table has 65,536 entries of 4 bytes each (256 KiB), built once at load.
    std::vector<QRgb> table(65536);
    for (int v = 0; v < 65536; ++v) {
        const int r5 = v >> 11, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
        // Worked values: r5 = 31 gives 255, r5 = 16 gives 4095 / 31 = 132, and g6 = 32 gives 8191
        // / 63 = 130.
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

void widen565Row(const quint8 *in, QRgb *out, int count)
{
    // (r5 x 255 + 15) / 31 == (r5 x 527 + 23) >> 6 and (g6 x 255 + 31) / 63 == (g6 x 259 + 33) >> 6
    // for every field value, and no product passes 16 bits: eight pixels per step.
    int i = 0;
#ifdef __SSE2__
    const __m128i fiveBits = _mm_set1_epi16(0x1F), sixBits = _mm_set1_epi16(0x3F);
    const __m128i wide5 = _mm_set1_epi16(527), round5 = _mm_set1_epi16(23);
    const __m128i wide6 = _mm_set1_epi16(259), round6 = _mm_set1_epi16(33);
    // 0xFF00 puts alpha in the high byte of each 16-bit lane, so OR-ing in red gives the upper
    // halfword of 0xAARRGGBB.
    const __m128i opaque = _mm_set1_epi16(short(0xFF00));
    for (; i + 8 <= count; i += 8) {
        // An unaligned load of 8 little-endian 16-bit pixels; on x86 the lanes come out as the
        // RGB565 values.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 2 * i));
        const __m128i r5 = _mm_srli_epi16(v, 11);
        const __m128i g6 = _mm_and_si128(_mm_srli_epi16(v, 5), sixBits);
        const __m128i b5 = _mm_and_si128(v, fiveBits);
        const __m128i r = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(r5, wide5), round5), 6);
        const __m128i g = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(g6, wide6), round6), 6);
        const __m128i b = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(b5, wide5), round5), 6);
        // Green in the high byte and blue in the low byte form the lower halfword; interleaving it
        // with alphaRed then yields 0xFFRRGGBB per pixel.
        const __m128i greenBlue = _mm_or_si128(_mm_slli_epi16(g, 8), b);
        const __m128i alphaRed = _mm_or_si128(opaque, r);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi16(greenBlue, alphaRed));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 4), _mm_unpackhi_epi16(greenBlue, alphaRed));
    }
#endif
    // Handles the remainder when count is not a multiple of 8, or the whole row without SSE2,
    // using the same shifts so both paths agree.
    for (; i < count; ++i) {
        const quint32 v = quint32(in[2 * i]) | quint32(in[2 * i + 1]) << 8;
        const quint32 r = ((v >> 11) * 527 + 23) >> 6;
        const quint32 g = (((v >> 5) & 0x3F) * 259 + 33) >> 6;
        const quint32 b = ((v & 0x1F) * 527 + 23) >> 6;
        out[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

void blendRowOver(QRgb *destination, const QRgb *sourcePremultiplied, int count)
{
    int i = 0;
#ifdef __SSE2__
    // blendOver's arithmetic in 16-bit lanes: d x (255 - a), plus its high byte and 0x80, over
    // 256 never passes 16 bits. Alpha 255 and 0 come out as blendOver's shortcuts give them.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), half = _mm_set1_epi16(0x80);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sourcePremultiplied + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(destination + i));
        // 255 minus each source alpha in 32-bit lanes, then copied into both 16-bit halves so
        // every channel lane gets it.
        __m128i inverse = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
        inverse = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16));
        // Widens two destination pixels to 16 bits per channel and multiplies each channel by its
        // pixel's inverse alpha.
        __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(inverse, inverse));
        __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(inverse, inverse));
        // (t + (t >> 8) + 0x80) >> 8 approximates t / 255 with rounding; d = 255 and inverse 255
        // gives 65407 >> 8 = 255.
        low = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(low, _mm_srli_epi16(low, 8)), half), 8);
        high = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(high, _mm_srli_epi16(high, 8)), half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(destination + i), _mm_add_epi32(s, _mm_packus_epi16(low, high)));
    }
#endif
    for (; i < count; ++i)
        destination[i] = blendOver(destination[i], sourcePremultiplied[i]);
}

bool deviceColourArgb(quint32 colour, int alphaMode, QRgb *argb)
{
    // Format 0 reads RGB565 in alpha mode 0 and 4-bit ARGB in mode 2, where each nibble times 17
    // spreads 0xF to 255 and 0x8 to 136.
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
    // Format 1 forces opaque over the low 24 bits in mode 0 and takes the colour as ARGB as it
    // stands in mode 2.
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
    // Returns an invalid QColor on failure; the callers skip drawing when isValid() is false.
    if (!deviceColourArgb(colour, alphaMode, &argb))
        return QColor();
    return QColor::fromRgba(argb);
}

void fillImageRect(QImage &image, int x, int y, int w, int h, QRgb premultiplied)
{
    if (!clipToImage(image, &x, &y, &w, &h))
        return;
    // Created after clipping, so every row index stays within the image; creating it detaches the
    // image once.
    const LayerRows rows(image);
    for (int row = y; row < y + h; ++row) {
        QRgb *line = rows[row] + x;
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
    // QPainter clips to the device, so only empty sizes and invalid colours need checking here.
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
    // Only the premultiplied format takes the direct write; any other format goes through QPainter
    // to get the same source-over.
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        QPainter painter(&image);
        painter.setPen(colour);
        painter.drawPoint(x, y);
        return;
    }
    QRgb &pixel = reinterpret_cast<QRgb *>(image.scanLine(y))[x];
    // blendOver needs a premultiplied source, hence qPremultiply of the colour's ARGB.
    pixel = blendOver(pixel, qPremultiply(colour.rgba()));
}

void blendPixel(int x, int y, float alpha, quint32 colour)
{
    // NaN and non-positive alpha draw nothing; exactly 1 writes opaque without blending.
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
    // Error-accumulator walk with distance + 2 plots. For (0,0)-(3,0), the first step doesn't move
    // because ex only reaches 3 and must pass distance. (0,0) is plotted twice, and the last plot
    // lands on (3,0).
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
    // Each copy is shifted down one row, so the stroke grows downward from the given line; a
    // thickness of 0 or less draws nothing.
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
    // Antialiasing is off and the pen and brush share the colour, so edge pixels come out opaque
    // like the fill.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(c);
    painter.setBrush(c);
    painter.drawPolygon(QPolygon({QPoint(x0, y0), QPoint(x1, y1), QPoint(x2, y2)}), Qt::OddEvenFill);
}

int sideOfSegment(quint16 x0, quint16 y0, quint16 x1, quint16 y1, quint16 px, quint16 py)
{
    // Returns 1 when (x1 - x0)(py - y0) exceeds (y1 - y0)(px - x0): for segment (0,0)-(10,0),
    // point (5,5) gives 0 < 50, so 1; a point on the line gives 0.
    const qint32 left = (qint32(y1) - y0) * (qint32(px) - x0);
    const qint32 right = (qint32(py) - y0) * (qint32(x1) - x0);
    return left < right ? 1 : 0;
}

void applyTransferCap(int w, int *h)
{
    // 2LL keeps the product in 64 bits, and w > 0 guards the division; e.g. w = 400, h = 200 gives
    // 160000 > 80000, so h = 100.
    if (engine.modelIndex <= 2 && w > 0 && 2LL * w * *h > 80000)
        *h = 40000 / w;
}

void copyLayerRect(int sourceX, int sourceY, const QImage &source, int destinationX, int destinationY, int w, int h,
                   QImage &target)
{
    int dx = destinationX, dy = destinationY, cw = w, ch = h;
    // Clips against the target only; the source bounds are handled below per row and per column
    // range.
    if (w <= 0 || h <= 0 || !clipToImage(target, &dx, &dy, &cw, &ch))
        return;
    // Same image: work from a copy of the source rows so overlapping moves stay right.
    QImage copy;
    if (&source == &target)
        copy = source.copy();
    const QImage &src = (&source == &target) ? copy : source;
    const LayerRows out(target);
    const ConstLayerRows in(src);
    // The source column matching the first clipped destination column; e.g. sourceX = -3 with no
    // destination clip gives sx0 = -3, so from = 3.
    const int sx0 = sourceX + (dx - destinationX);
    // Columns [from, to) of the rectangle lie inside the source; the rest arrive transparent.
    const int from = src.isNull() ? cw : qBound(0, -sx0, cw);
    // With a 10-wide source, sx0 = -3 and cw = 20, to = 13, so columns 13 to 19 are filled with
    // transparent pixels.
    const int to = src.isNull() ? cw : qBound(from, src.width() - sx0, cw);
    for (int row = 0; row < ch; ++row) {
        QRgb *line = out[dy + row] + dx;
        const int sy = sourceY + (dy - destinationY) + row;
        if (src.isNull() || sy < 0 || sy >= src.height()) {
            std::fill(line, line + cw, 0u);
            continue;
        }
        if (from > 0)
            std::fill(line, line + from, 0u);
        if (to > from)
            std::memcpy(line + from, in[sy] + sx0 + from, size_t(to - from) * sizeof(QRgb));
        if (to < cw)
            std::fill(line + to, line + cw, 0u);
    }
}

int blitToDisplay(int sourceX, int sourceY, const QImage &source, int destinationX, int destinationY, int w, int h)
{
    // The cap is skipped when the last decode had format 3.
    if (engine.modelIndex <= 2 && engine.lastZipFormat != 3)
        applyTransferCap(w, &h);
    // Resetting here limits the exception to this one transfer; the function always returns 1.
    engine.lastZipFormat = 0;
    copyLayerRect(sourceX, sourceY, source, destinationX, destinationY, w, h, engine.layers.displayLayer);
    return 1;
}

void copyToSlideStrip(int sourceX, int sourceY, const QImage &source, int destinationX, int destinationY, int w,
                      int h)
{
    copyLayerRect(sourceX, sourceY, source, destinationX, destinationY, w, h, engine.layers.slideStripLayer);
}

// Returns the address of the member itself, so the pointer keeps naming the same layer after
// createLayers reassigns the images; selector 4 gives null.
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
