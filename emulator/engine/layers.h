#pragma once
// The drawing layers and the primitives the engine, the element runtime and the window
// draw with: device colours, pixels, rectangles, lines, triangles and the layer-to-layer
// transfers that stand for the module's memory copies. Pixels outside a layer are
// dropped; parts of a source rectangle outside its layer arrive as transparent pixels.
// Pixels are written straight into the premultiplied scan lines (the blending matches
// QPainter's source-over), so a full-screen redraw stays far below the module's frame.

#include "emulator/engine/enginestate.h"
#include "shared/settingsblock.h"

#include <QColor>
#include <QImage>
#include <QPaintDevice>

namespace vimbrel {

// The largest screen side the layers are made for (the largest panel side): the settings block
// is untrusted, and its 16-bit sizes could ask for gigabytes.
constexpr int kMaxScreenSide = pelmora::settingsblock::kMaxPanelSide;
// The screen the emulator shows before an image is loaded. An image that gives no screen
// size (too short to hold it, or a side of 0) shows its error screen at this size.
constexpr int kStartScreenWidth = 800;
constexpr int kStartScreenHeight = 480;

// Creates the seven full-screen layers (slideStripLayer three screens wide) filled with
// opaque black, so frames are repeatable; the overlay layers stay null. Sides are bounded
// to 1..kMaxScreenSide.
void createLayers(int width, int height);

// Non-premultiplied ARGB of a device colour by colourFormat; false for an alpha mode other
// than 0 and 2 or a colour format other than 0 and 1.
bool deviceColourArgb(quint32 colour, int alphaMode, QRgb *argb);
QColor deviceColourToQColor(quint32 colour, int alphaMode);
// The RGB565 fields widened to 8 bits: red = (r5 x 255 + 15) / 31, green = (g6 x 255 + 31)
// / 63, blue = (b5 x 255 + 15) / 31, opaque; the table holds all 65,536 values.
const QRgb *widened565Table();
inline QRgb rgb565ToArgb(quint16 value) { return widened565Table()[value]; }
// count little-endian RGB565 pixels at in widened into out, each as rgb565ToArgb gives it.
void widen565Row(const quint8 *in, QRgb *out, int count);

// One premultiplied pixel put over another with source-over (QPainter's arithmetic).
inline QRgb blendOver(QRgb destination, QRgb sourcePremultiplied)
{
    const uint alpha = qAlpha(sourcePremultiplied);
    if (alpha == 255)
        return sourcePremultiplied;
    if (alpha == 0)
        return destination;
    const uint inverse = 255 - alpha;
    uint t = (destination & 0xff00ff) * inverse;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    uint x = ((destination >> 8) & 0xff00ff) * inverse;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return sourcePremultiplied + (x | t);
}

// Row pointers of an image's premultiplied pixels, taken once per drawing call instead of
// one scanLine() (and its detach check) per row. The writing form detaches the image once.
class LayerRows
{
public:
    explicit LayerRows(QImage &image) : m_bits(image.bits()), m_stride(image.bytesPerLine()) {}
    QRgb *operator[](int y) const { return reinterpret_cast<QRgb *>(m_bits + qsizetype(y) * m_stride); }

private:
    uchar *m_bits;
    qsizetype m_stride;
};

class ConstLayerRows
{
public:
    explicit ConstLayerRows(const QImage &image) : m_bits(image.constBits()), m_stride(image.bytesPerLine()) {}
    const QRgb *operator[](int y) const
    {
        return reinterpret_cast<const QRgb *>(m_bits + qsizetype(y) * m_stride);
    }

private:
    const uchar *m_bits;
    qsizetype m_stride;
};

// count premultiplied source pixels put over destination with blendOver, several at a time.
void blendRowOver(QRgb *destination, const QRgb *sourcePremultiplied, int count);

// Pixels and rectangles. Colours are device colours, drawn opaque.
void setComposePixel(int x, int y, quint32 colour);
void fillDisplayRect(int x, int y, int w, int h, quint32 colour);
void fillOverlayRect(int x, int y, int w, int h, quint32 colour);
void fillComposeRect(int x, int y, int w, int h, quint32 colour);
// The colour over a rectangle of any paint device, source-over: the window darkens its own
// copies of the frames by the backlight with it (never an engine layer).
void fillDeviceRect(QPaintDevice *device, int x, int y, int w, int h, const QColor &colour);
void plotPoint(QImage &image, int x, int y, const QColor &colour);
void blendPixel(int x, int y, float alpha, quint32 colour);

// Fills a rectangle of any image with one premultiplied pixel (clipped).
void fillImageRect(QImage &image, int x, int y, int w, int h, QRgb premultiplied);

// Lines and triangles on composeLayer.
void drawComposeLine(int x0, int y0, int x1, int y1, quint32 colour);
void drawComposeThickLine(int x0, int y0, int x1, int y1, quint32 colour, int thickness);
void fillPolygon(int x0, int y0, int x1, int y1, int x2, int y2, quint32 colour);
int sideOfSegment(quint16 x0, quint16 y0, quint16 x1, quint16 y1, quint16 px, quint16 py);

// The small models' transfer limit: on modelIndex 0-2, h becomes 40000 / w when
// 2 x w x h exceeds 80000.
void applyTransferCap(int w, int *h);

// Layer transfers, composition Source. blitToDisplay applies the transfer cap except
// directly after an RGB565_zip decode (that exception ends with this transfer).
int blitToDisplay(int sourceX, int sourceY, const QImage &source, int destinationX, int destinationY, int w, int h);
void copyLayerRect(int sourceX, int sourceY, const QImage &source, int destinationX, int destinationY, int w, int h,
                   QImage &target);
void copyToSlideStrip(int sourceX, int sourceY, const QImage &source, int destinationX, int destinationY, int w,
                      int h);

// The backdrop layer of a selector: 0 page background, 1 display, 2 restore, 3 text
// backdrop, 5 overlay backdrop; null for any other selector.
QImage *backdropLayer(int selector);

}  // namespace vimbrel
