#include "emulator/engine/pictures.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/picturedecode.h"
#include "shared/pictureformat.h"

#include <vector>

namespace vimbrel {

namespace pic = pelmora::picture;

namespace {

// Format code of a picture that is one device colour: its descriptor's length field carries the
// colour, and no pixels are read.
constexpr int kPlainColour = 16;

enum class Put { Store, Softpng, Blend };

int paddedStride(int stride)
{
    // Row length in pixels of a stored picture, padded when engine.pictureRowPadding is 1.
    return pic::paddedWidth(stride, engine.pictureRowPadding == 1);
}

// Clips the destination rectangle to the image and moves the source corner with it.
bool clipDestination(const QImage &image, int *dx, int *dy, int *w, int *h, int *sx, int *sy)
{
    if (image.isNull() || *w <= 0 || *h <= 0)
        return false;
    // Example: dx -5 and w 20 on an image 10 wide give x0 0 and x1 10, so w becomes 10 and sx
    // moves on by the 5 columns cut off the left. The sums are taken in 64 bits so a huge w cannot
    // overflow.
    const int x0 = qMax(*dx, 0), y0 = qMax(*dy, 0);
    const int x1 = int(qMin<qint64>(qint64(*dx) + *w, image.width()));
    const int y1 = int(qMin<qint64>(qint64(*dy) + *h, image.height()));
    if (x1 <= x0 || y1 <= y0)
        return false;
    *sx += x0 - *dx;
    *sy += y0 - *dy;
    *dx = x0;
    *dy = y0;
    *w = x1 - x0;
    *h = y1 - y0;
    return true;
}

template <Put P>
inline void putPixel(QRgb &pixel, QRgb argb)
{
    if (P == Put::Store) {
        // An opaque pixel is already premultiplied and is stored as is; any other is premultiplied
        // first, alpha 0 giving 0.
        pixel = qAlpha(argb) == 255 ? argb : qPremultiply(argb);
    } else if (P == Put::Softpng) {
        if (!softpngTransparent(argb))
            pixel = qAlpha(argb) == 255 ? argb : qPremultiply(argb);
    } else if (qAlpha(argb) == 255) {
        pixel = argb;
    } else if (qAlpha(argb) != 0) {
        pixel = blendOver(pixel, qPremultiply(argb));
    }
}

template <Put P, typename Decode>
void putRows(QImage &image, int dx, int dy, const quint8 *base, quint64 rowBytes, int bpp, int w, int h, Decode decode)
{
    // The rows from dy and columns from dx must already be clipped to the image; source rows lie
    // rowBytes apart and pixels bpp bytes apart.
    const LayerRows rows(image);
    for (int row = 0; row < h; ++row) {
        const quint8 *in = base + quint64(row) * rowBytes;
        QRgb *out = rows[dy + row] + dx;
        for (int col = 0; col < w; ++col, in += bpp)
            putPixel<P>(out[col], decode(in));
    }
}

// The 4-bit channel c premultiplied by the 4-bit alpha a, as qPremultiply rounds the
// widened values (each channel is rounded on its own).
struct Premultiplied4444 {
    quint8 channel[16][16];
    Premultiplied4444()
    {
        // c * 17 widens a nibble to a byte (15 gives 255); the red channel of the premultiplied
        // result is kept, so entry [15][15] is 255 and every [0][c] is 0.
        for (int a = 0; a < 16; ++a)
            for (int c = 0; c < 16; ++c)
                channel[a][c] = quint8(qRed(qPremultiply(qRgba(c * 17, 0, 0, a * 17))));
    }
};
const Premultiplied4444 kPremultiplied4444;

inline QRgb premultiplied4444(const quint8 *p)
{
    // Alpha is the high nibble of byte 1 and red its low nibble; green and blue are the high and
    // low nibbles of byte 0. Bytes 0x00, 0xF0 give opaque black, 0xFF000000.
    const int a = p[1] >> 4;
    const quint8 *t = kPremultiplied4444.channel[a];
    return QRgb(a * 17) << 24 | QRgb(t[p[1] & 0x0F]) << 16 | QRgb(t[p[0] >> 4]) << 8 | t[p[0] & 0x0F];
}

// Every aRGB4444 pixel (its two bytes read little-endian) premultiplied: one look-up a pixel.
const QRgb *premultiplied4444Pixels()
{
    // Built on the first call only, as a function-local static initialised once: 65536 entries of
    // four bytes, indexed by byte 0 | byte 1 << 8.
    static const std::vector<QRgb> table = [] {
        std::vector<QRgb> t(65536);
        for (int v = 0; v < 65536; ++v) {
            const quint8 p[2] = {quint8(v), quint8(v >> 8)};
            t[size_t(v)] = premultiplied4444(p);
        }
        return t;
    }();
    return table.data();
}

// aRGB4444 pixels premultiplied by table, then stored (Store) or put over the image's pixels
// with source-over (Blend; transparent ones leave them, opaque ones replace them).
template <Put P>
void put4444Rows(QImage &image, int dx, int dy, const quint8 *base, quint64 rowBytes, int w, int h)
{
    constexpr int kChunk = 64;
    QRgb chunk[kChunk];
    const QRgb *premultiplied = premultiplied4444Pixels();
    const auto pixelAt = [premultiplied](const quint8 *p) { return premultiplied[p[0] | p[1] << 8]; };
    const LayerRows rows(image);
    for (int row = 0; row < h; ++row) {
        const quint8 *in = base + quint64(row) * rowBytes;
        QRgb *out = rows[dy + row] + dx;
        // Store writes the table value as is, which matches putPixel's Store because an opaque
        // value is unchanged by premultiplying; putForm never sends Softpng here.
        if (P != Put::Blend) {
            for (int col = 0; col < w; ++col)
                out[col] = pixelAt(in + 2 * col);
            continue;
        }
        // Blend decodes up to 64 pixels into the stack buffer so blendRowOver composes a run at a
        // time; the last chunk of a row is shorter, w 100 giving chunks of 64 and 36.
        for (int col = 0; col < w; col += kChunk) {
            const int n = qMin(kChunk, w - col);
            for (int k = 0; k < n; ++k)
                chunk[k] = pixelAt(in + 2 * (col + k));
            blendRowOver(out + col, chunk, n);
        }
    }
}

// The common forms get their own loops; the rest go through plainPixelArgb.
template <Put P>
void putForm(QImage &image, int dx, int dy, const quint8 *base, quint64 rowBytes, int bpp, int w, int h, int format)
{
    // Each branch relies on the bpp plainBytesPerPixel gave: the two-byte loops match only the
    // narrow layouts, so wide colour formats fall to the later branches.
    if (bpp == 2 && format == pic::RGB565 && P != Put::Softpng) {
        // Opaque: stored as decoded whichever way it is put.
        const LayerRows rows(image);
        for (int row = 0; row < h; ++row)
            widen565Row(base + quint64(row) * rowBytes, rows[dy + row] + dx, w);
    } else if (bpp == 2 && (format == pic::RGB565 || format == pic::Softpng)) {
        const QRgb *widened = widened565Table();
        putRows<P>(image, dx, dy, base, rowBytes, bpp, w, h, [widened](const quint8 *p) { return widened[p[0] | p[1] << 8]; });
    } else if (bpp == 2 && format == pic::ARGB4444 && P != Put::Softpng) {
        // The 4444 table assumes the two-byte layout; a softpng put of 4444 data falls to the
        // generic loop below.
        put4444Rows<P>(image, dx, dy, base, rowBytes, w, h);
    } else if (bpp == 4) {
        // Every four-byte form stores its bytes as blue, green, red, alpha, the order
        // plainPixelArgb reads for each of them.
        putRows<P>(image, dx, dy, base, rowBytes, bpp, w, h, [](const quint8 *p) { return qRgba(p[2], p[1], p[0], p[3]); });
    } else {
        putRows<P>(image, dx, dy, base, rowBytes, bpp, w, h, [format](const quint8 *p) { return plainPixelArgb(p, format); });
    }
}

// Puts the rectangle (sx, sy, w, h) of a plain picture onto image at (dx, dy), clipped to
// the image. Nothing is drawn when the pixels needed do not lie wholly in the flash image.
void putPlainRect(QImage &image, int dx, int dy, quint32 address, int stride, int sx, int sy, int w, int h,
                  int format, Put put)
{
    // Nothing is drawn for a form without a decoder, or when the source corner or stride is
    // negative after clipping.
    const int bpp = plainBytesPerPixel(format);
    if (bpp == 0 || !clipDestination(image, &dx, &dy, &w, &h, &sx, &sy) || sx < 0 || sy < 0 || stride < 0)
        return;
    // first and last are the indexes of the rectangle's top-left and bottom-right pixels, and the
    // whole span between them must lie in flash. Example: stride 100, sx 10, sy 2, w 5, h 3, bpp 2
    // give first 210 and last 414, so 410 bytes from address + 420 are checked.
    const quint64 first = quint64(sy) * quint64(stride) + quint64(sx);
    const quint64 last = quint64(sy + h - 1) * quint64(stride) + quint64(sx) + quint64(w - 1);
    const quint8 *base = flashPointer(quint64(address) + first * bpp, (last - first + 1) * bpp);
    if (!base)
        return;
    // The put mode becomes a template argument here, so the inner pixel loops carry no branch on
    // it.
    const quint64 rowBytes = quint64(stride) * bpp;
    switch (put) {
    case Put::Store: putForm<Put::Store>(image, dx, dy, base, rowBytes, bpp, w, h, format); break;
    case Put::Softpng: putForm<Put::Softpng>(image, dx, dy, base, rowBytes, bpp, w, h, format); break;
    case Put::Blend: putForm<Put::Blend>(image, dx, dy, base, rowBytes, bpp, w, h, format); break;
    }
}

// A working picture: the backdrop's rectangle (bx, by, w, h) (transparent where there is
// none), the picture's pixels put over it, then drawn onto target at (dx, dy) with Source
// or, with over set, SourceOver.
void drawOverBackdrop(QImage &target, int dx, int dy, int w, int h, const QImage *backdrop, int bx, int by,
                      quint32 address, int stride, int sx, int sy, int format, Put put, bool over)
{
    // Clipped copies are kept so the backdrop corner (bx, by) can be moved by as much as the
    // destination moved.
    int cx = dx, cy = dy, cw = w, ch = h, csx = sx, csy = sy;
    if (!clipDestination(target, &cx, &cy, &cw, &ch, &csx, &csy))
        return;
    bx += cx - dx;
    by += cy - dy;
    // Without over the picture is put straight into the target: a missing backdrop clears the
    // rectangle to transparent, and a backdrop that is the target itself at the same corner is
    // left in place rather than copied onto itself.
    if (!over) {
        // Composed with Source: the target's rectangle itself is the working picture.
        if (!backdrop)
            fillImageRect(target, cx, cy, cw, ch, 0u);
        else if (backdrop != &target || bx != cx || by != cy)
            copyLayerRect(bx, by, *backdrop, cx, cy, cw, ch, target);
        putPlainRect(target, cx, cy, address, stride, csx, csy, cw, ch, format, put);
        return;
    }
    // With over, a separate premultiplied image of the clipped size takes the backdrop and the
    // picture first, and only that result is composed source-over onto the target, row by row.
    QImage work(cw, ch, QImage::Format_ARGB32_Premultiplied);
    if (backdrop)
        copyLayerRect(bx, by, *backdrop, 0, 0, cw, ch, work);
    else
        work.fill(0u);
    putPlainRect(work, 0, 0, address, stride, csx, csy, cw, ch, format, put);
    const LayerRows rows(target);
    const ConstLayerRows workRows(work);
    for (int row = 0; row < ch; ++row) {
        const QRgb *in = workRows[row];
        QRgb *out = rows[cy + row] + cx;
        blendRowOver(out, in, cw);
    }
}

// The plain form a "_zip" code stands for when its data are not a ZipPicture.
int plainFormOf(int zipFormat)
{
    // Takes the _zip code by its distance from RGB565Zip; called only when isZipPicture finds the
    // data not packed.
    return zipFormat - pic::RGB565Zip;
}

bool isCompressed(int format)
{
    // One range, RGB565Zip to ARGB4444Zip inclusive.
    return format >= pic::RGB565Zip && format <= pic::ARGB4444Zip;
}

// A compressed picture's rectangle (sx, sy, w, h) onto target at (dx, dy): every decoded
// pixel is stored as decoded; transparent ones leave the target's pixel.
void drawZipRect(QImage &target, int dx, int dy, const ZipPictureInfo &zip, int sx, int sy, int w, int h)
{
    if (!clipDestination(target, &dx, &dy, &w, &h, &sx, &sy))
        return;
    // The decode works in picture coordinates over the capped size and padded row length; only
    // runs inside (sx, sy, w, h) reach the callback.
    int width = zip.width, height = zip.height;
    applyTransferCap(width, &height);
    const int stride = paddedStride(width);
    const LayerRows rows(target);
    walkZipPicture(zip, stride, height, QRect(sx, sy, w, h), [&](int y, int from, int to, QRgb argb) {
        // Runs of alpha 0 leave the target; every other run is stored premultiplied, replacing
        // rather than blending what was there.
        if (qAlpha(argb) == 0)
            return;
        // The row pointer is shifted by dx - sx so picture column from lands at target column dx +
        // from - sx: with sx 10 and dx 50, a run from 12 to 15 fills columns 52 to 54.
        QRgb *line = rows[dy + y - sy] + dx - sx;
        std::fill(line + from, line + to, qPremultiply(argb));
    });
}

// Step c of the page-picture rule: the page background in the page picture's own format.
void drawPageRegion(QImage &target, int dx, int dy, int sx, int sy, int stride, const PagePicture &page, int w,
                    int h)
{
    if (isCompressed(page.format)) {
        // A compressed page is not decoded again: the page background layer already holds it as
        // page switching drew it.
        copyLayerRect(sx, sy, engine.layers.pageBackgroundLayer, dx, dy, w, h, target);
    } else if (page.format == kPlainColour) {
        QRgb argb = 0;
        // The fill is skipped when deviceColourArgb rejects the colour.
        if (deviceColourArgb(page.lengthOrColour, 0, &argb))
            fillImageRect(target, dx, dy, w, h, argb);
    } else if (page.format == pic::ARGB4444 || page.format == pic::ARGB8888) {
        // These forms are stored with their alpha rather than blended over the target; every other
        // page format is read as RGB565.
        putPlainRect(target, dx, dy, page.address, stride, sx, sy, w, h, page.format, Put::Store);
    } else {
        putPlainRect(target, dx, dy, page.address, stride, sx, sy, w, h, pic::RGB565, Put::Store);
    }
}

}  // namespace

int drawPicture(int dx, int dy, QImage &target, int sx, int sy, int stride, quint32 address, int w, int h,
                int format)
{
    // Capped and padded before the zero-width test: the result is 0 only for zero width after the
    // cap, 1 for every other call, drawn or not.
    applyTransferCap(w, &h);
    stride = paddedStride(stride);
    if (w == 0)
        return 0;
    const PagePicture &page = engine.currentPagePicture;
    if (format == kPlainColour) {
        QRgb argb = 0;
        // A plain colour is filled only when the address is the current page picture's, whose
        // length field carries the colour.
        if (address == page.address && deviceColourArgb(page.lengthOrColour, 0, &argb))
            fillImageRect(target, dx, dy, w, h, argb);
        return 1;
    }
    if (format == pic::RGB565) {
        // With a pop-up open, a request for the current page picture's address is read from the
        // pop-up picture, by coordinates relative to the pop-up's corner. The quint16 cast wraps a
        // negative difference: sx 5 with the corner at 10 gives 65531.
        if (engine.popupWindow.open && address == page.address) {
            const PagePicture &popup = engine.popupPicture;
            drawPageRegion(target, dx, dy, quint16(sx - engine.popupWindow.x), quint16(sy - engine.popupWindow.y),
                           paddedStride(popup.width), popup, w, h);
            return 1;
        }
        // Without a pop-up or slidemenuPro, the page picture is drawn in its own format, which
        // need not be RGB565.
        if (!engine.popupWindow.open && address == page.address && !engine.slidemenuProPresent) {
            drawPageRegion(target, dx, dy, sx, sy, stride, page, w, h);
            return 1;
        }
        putPlainRect(target, dx, dy, address, stride, sx, sy, w, h, pic::RGB565, Put::Store);
        return 1;
    }
    if (isCompressed(format)) {
        // A _zip code whose data lack the ZipPicture header holds plain pixels and goes on to the
        // switch below under its plain form.
        if (!isZipPicture(address, format)) {
            format = plainFormOf(format);
        } else {
            ZipPictureInfo zip;
            if (readZipPicture(address, &zip)) {
                engine.lastZipFormat = quint8(zip.format);
                drawZipRect(target, dx, dy, zip, sx, sy, w, h);
            }
            // 1 is returned even when readZipPicture rejects the header and nothing is drawn.
            return 1;
        }
    }
    switch (format) {
    case pic::RGB565:
        // Reached only when a _zip code's plain form is RGB565, since a direct RGB565 request
        // returned above.
        putPlainRect(target, dx, dy, address, stride, sx, sy, w, h, format, Put::Store);
        break;
    case pic::Softpng:
        putPlainRect(target, dx, dy, address, stride, sx, sy, w, h, format, Put::Softpng);
        break;
    case pic::ARGB4444:
    case pic::ARGB8888:
    case pic::ARGB8565:
        // Forms with alpha are composed source-over onto the target.
        putPlainRect(target, dx, dy, address, stride, sx, sy, w, h, format, Put::Blend);
        break;
    default:
        break;
    }
    return 1;
}

namespace {

// The form a picture's data is stored in: a compressed format whose data is not packed holds
// the plain form's pixels.
int storedForm(quint32 address, int format)
{
    return isCompressed(format) && !isZipPicture(address, format) ? plainFormOf(format) : format;
}

// Whether `length` bytes hold the pixels of a picture stored in `form` (packed data and plain
// colours always do).
bool storedDataCovers(int width, int height, quint32 length, int form)
{
    if (form == kPlainColour || isCompressed(form))
        return true;
    const int bpp = plainBytesPerPixel(form);
    // A form with no decoder passes, as nothing is drawn for it anyway. Example: width 100
    // unpadded, height 50, two bytes a pixel need 10000 bytes. The product is taken in 64 bits and
    // a negative size counts as 0.
    return bpp <= 0 || quint64(paddedStride(qMax(width, 0))) * quint64(qMax(height, 0)) * quint64(bpp) <= length;
}

}  // namespace

bool pictureDataCovers(int width, int height, quint32 address, quint32 length, int format)
{
    // A plain colour always passes: it has no pixels to hold.
    return format == kPlainColour || storedDataCovers(width, height, length, storedForm(address, format));
}

void drawPictureOnto(int width, int height, quint32 address, quint32 length, int format, int backdrop, int dx,
                     int dy, int w, int h, QImage &target)
{
    // The coverage test and every draw below use the requested h, not the descriptor's height.
    Q_UNUSED(height);
    // An empty descriptor draws nothing.
    if (length == 0 && format == pic::NoPicture)
        return;
    const int stride = paddedStride(width);
    if (format == kPlainColour) {
        QRgb argb = 0;
        // For a plain colour the length field is the colour.
        if (deviceColourArgb(length, 0, &argb))
            fillImageRect(target, dx, dy, w, h, argb);
        return;
    }
    // The descriptor's length must hold the pixels it announces.
    format = storedForm(address, format);
    // Checked against the stored form, so a _zip code with plain data must hold the plain form's
    // bytes; packed data are checked later by readZipPicture.
    if (!storedDataCovers(width, h, length, format))
        return;
    // May be null; each composing case then takes the target itself, at the destination corner, as
    // backdrop.
    const QImage *back = backdropLayer(backdrop);
    switch (format) {
    case pic::RGB565:
        putPlainRect(target, dx, dy, address, stride, 0, 0, w, h, format, Put::Store);
        return;
    case pic::ARGB8888:
        // A full-screen ARGB8888 picture is stored as is, its alpha kept rather than composed over
        // anything.
        if (w == engine.screenWidth && h == engine.screenHeight) {
            putPlainRect(target, dx, dy, address, stride, 0, 0, w, h, format, Put::Store);
            return;
        }
        // Any other size is put over a copy of the backdrop's rectangle in a working image, and
        // that result is composed source-over onto the target.
        drawOverBackdrop(target, dx, dy, w, h, back ? back : &target, dx, dy, address, stride, 0, 0, format,
                         Put::Blend, true);
        return;
    case pic::Softpng:
    case pic::ARGB4444:
    case pic::ARGB8565:
        applyTransferCap(w, &h);
        // Composed with Source: with the target as its own backdrop nothing is copied and the
        // picture goes straight onto it; another backdrop layer's rectangle is copied in first.
        drawOverBackdrop(target, dx, dy, w, h, back ? back : &target, dx, dy, address, stride, 0, 0, format,
                         format == pic::Softpng ? Put::Softpng : Put::Blend, false);
        return;
    default:
        break;
    }
    if (!isCompressed(format))
        return;
    ZipPictureInfo zip;
    if (!readZipPicture(address, &zip))
        return;
    engine.lastZipFormat = quint8(zip.format);
    int zw = zip.width, zh = zip.height;
    // RGB565Zip pictures are not capped and get no backdrop: their runs go over whatever the
    // compose layer holds at its origin.
    if (zip.format != pic::RGB565Zip) {
        applyTransferCap(zw, &zh);
        copyLayerRect(dx, dy, back ? *back : target, 0, 0, w, h, engine.layers.composeLayer);
    }
    QImage &compose = engine.layers.composeLayer;
    // The picture is decoded at the compose layer's origin, cut to the layer's size.
    const QRect area(0, 0, qMin(zw, compose.width()), qMin(zh, compose.height()));
    const LayerRows rows(compose);
    walkZipPicture(zip, paddedStride(zip.width), zh, area, [&](int y, int from, int to, QRgb argb) {
        QRgb *line = rows[y];
        const QRgb premultiplied = qPremultiply(argb);
        // Opaque runs fill directly; other runs are blended pixel by pixel over the backdrop
        // copied in above.
        if (qAlpha(argb) == 255) {
            std::fill(line + from, line + to, premultiplied);
            return;
        }
        for (int x = from; x < to; ++x)
            line[x] = blendOver(line[x], premultiplied);
    });
    // The zw by zh result reaches the display through blitToDisplay and any other target by plain
    // copy.
    if (&target == &engine.layers.displayLayer)
        blitToDisplay(0, 0, compose, dx, dy, zw, zh);
    else
        copyLayerRect(0, 0, compose, dx, dy, zw, zh, target);
}

void drawPictureCut(int dx, int dy, int sx, int sy, int w, int h, int stride, quint32 address, quint32 colour,
                    int format)
{
    QImage &display = engine.layers.displayLayer;
    const QImage &background = engine.layers.pageBackgroundLayer;
    stride = paddedStride(stride);
    // With a pop-up open, the current page picture's address is read from the pop-up picture by
    // pop-up-relative coordinates; only the RGB565, ARGB8888 and ARGB8565 cases use these
    // redirected values.
    const bool redirect = engine.popupWindow.open && address == engine.currentPagePicture.address;
    int rsx = sx, rsy = sy, rstride = stride;
    quint32 raddress = address;
    if (redirect) {
        rsx = quint16(sx - engine.popupWindow.x);
        rsy = quint16(sy - engine.popupWindow.y);
        rstride = paddedStride(engine.popupPicture.width);
        raddress = engine.popupPicture.address;
    }
    // The stored form is taken from the requested address, before any redirect.
    format = storedForm(address, format);
    switch (format) {
    case kPlainColour: {
        QRgb argb = 0;
        // A plain colour comes from the colour argument, not from a descriptor.
        if (deviceColourArgb(colour, 0, &argb))
            fillImageRect(display, dx, dy, w, h, argb);
        break;
    }
    case pic::RGB565:
        putPlainRect(display, dx, dy, raddress, rstride, rsx, rsy, w, h, format, Put::Store);
        break;
    case pic::Softpng:
    case pic::ARGB4444:
        applyTransferCap(w, &h);
        // Composed with Source over the page background layer at the same source corner, so the
        // cut shows the background with the picture put over it.
        drawOverBackdrop(display, dx, dy, w, h, &background, sx, sy, address, stride, sx, sy, format,
                         format == pic::Softpng ? Put::Softpng : Put::Blend, false);
        break;
    case pic::RGB565Zip:
    case pic::SoftpngZip:
    case pic::ARGB4444Zip:
        // Compressed pictures are not decoded here: the page background layer's rectangle is
        // copied in.
        copyLayerRect(sx, sy, background, dx, dy, w, h, display);
        break;
    case pic::ARGB8888:
    case pic::ARGB8565:
        drawOverBackdrop(display, dx, dy, w, h, &background, rsx, rsy, raddress, rstride, rsx, rsy, format,
                         Put::Blend, false);
        break;
    default:
        break;
    }
}

// Fills the compose layer at (dx, dy) with the page background of screen rectangle (sx, sy, w, h):
// with a pop-up open the pop-up picture is read by coordinates relative to its corner and its own
// row length, otherwise the page picture with the screen width as row length.
void composePageBackground(int dx, int dy, int sx, int sy, int w, int h)
{
    QImage &compose = engine.layers.composeLayer;
    const PagePicture &page = engine.currentPagePicture;
    const bool popup = engine.popupWindow.open != 0;
    const PagePicture &p = popup ? engine.popupPicture : page;
    const int psx = popup ? quint16(sx - engine.popupWindow.x) : sx;
    const int psy = popup ? quint16(sy - engine.popupWindow.y) : sy;
    const int pstride = popup ? p.width : engine.screenWidth;
    switch (p.format) {
    case pic::RGB565:
        drawPicture(dx, dy, compose, psx, psy, pstride, p.address, w, h, pic::RGB565);
        break;
    case pic::Softpng:
    case pic::ARGB4444:
        // When the current page picture is RGB565 or a plain colour it is drawn first, and the
        // translucent picture is then put over it.
        if (page.format == pic::RGB565 || page.format == kPlainColour)
            drawPicture(dx, dy, compose, sx, sy, engine.screenWidth, page.address, w, h, page.format);
        drawPicture(dx, dy, compose, psx, psy, pstride, p.address, w, h, p.format);
        break;
    case kPlainColour:
        // Drawn from the current page picture's address, which drawPicture requires before it
        // fills a colour.
        drawPicture(dx, dy, compose, sx, sy, engine.screenWidth, page.address, w, h, page.format);
        break;
    default:
        // The page background as page switching drew it.
        copyLayerRect(sx, sy, engine.layers.pageBackgroundLayer, dx, dy, w, h, compose);
        break;
    }
}

void drawIcon(int n, int x, int y, quint8 backdrop, quint8 overlay)
{
    const PictureDescriptor d = iconDescriptor(n);
    // Recorded even for an empty icon.
    engine.lastPictureDescriptor = d;
    if (d.length == 0 || d.format == pic::NoPicture)
        return;
    DrawingLayers &l = engine.layers;
    const auto draw = [&](int selector, QImage &target) {
        // Every draw puts the whole icon at (x, y); the selector picks the backdrop layer
        // drawPictureOnto composes over.
        drawPictureOnto(d.width, d.height, d.address, d.length, d.format, selector, x, y, d.width, d.height, target);
    };
    if (overlay) {
        // An overlay icon goes to the overlay layer only, with selector 5, and leaves the display
        // and restore layers alone.
        draw(5, l.overlayLayer);
        return;
    }
    switch (d.format) {
    case pic::Softpng:
    case pic::RGB565Zip:
    case pic::SoftpngZip:
    case pic::ARGB4444Zip:
    case pic::ARGB8888:
    case pic::ARGB8565:
        draw(backdrop, l.displayLayer);
        // The restore layer gets the same icon only when the page has an encoder.
        if (engine.pageHasEncoder == 1)
            draw(backdrop, l.restoreLayer);
        return;
    case pic::RGB565:
        draw(backdrop, l.displayLayer);
        // For RGB565 the restore copy is also skipped when iconRedrawMode is not 0.
        if (engine.pageHasEncoder == 1 && engine.iconRedrawMode == 0)
            draw(backdrop, l.restoreLayer);
        return;
    case pic::ARGB4444:
        // In redraw mode 1 the icon is composed over the restore layer's rectangle in the compose
        // layer and blitted to the display, so it lands on the saved background rather than on
        // what the display shows; the restore layer is not changed.
        if (engine.iconRedrawMode == 1) {
            copyLayerRect(x, y, l.restoreLayer, 0, 0, d.width, d.height, l.composeLayer);
            drawPicture(0, 0, l.composeLayer, 0, 0, d.width, d.address, d.width, d.height, pic::ARGB4444);
            blitToDisplay(0, 0, l.composeLayer, x, y, d.width, d.height);
            return;
        }
        {
            int selector = backdrop;
            // Selector 3 replaces the given backdrop when the model index is above 2 and
            // overlayGifAt answers true for (x, y).
            if (engine.modelIndex > 2 && engine.overlayGifAt && engine.overlayGifAt(x, y))
                selector = 3;
            draw(selector, l.displayLayer);
            if (engine.pageHasEncoder == 1)
                draw(selector, l.restoreLayer);
        }
        return;
    default:
        return;
    }
}

}  // namespace vimbrel
