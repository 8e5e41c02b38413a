/*
 * Supplies the picture tests with a source picture, its encoding by the designer's codec and the
 * colour each stored form should decode to. testPicture gives a 13 x 7 ARGB image with colour
 * ramps, transparent, translucent and opaque black pixels. encodeWithCodec runs the encoder for a
 * picture code and returns its bytes with the form encodeForFormat reports, and storedColour maps
 * a source pixel through that form's precision and alpha rules.
 */
#include "tests/emulator/engine/picturefixtures.h"

#include "designer/common/picturecodec.h"
#include "designer/common/pictureconvert.h"
#include "shared/pictureformat.h"

namespace vimbrel::test {

namespace pic = pelmora::picture;

QImage testPicture()
{
    QImage image(13, 7, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            int alpha = 255;
            // Row 1, x 0..4: alpha 0; row 2, x 0..3: alpha 100, x 4..7: alpha 200; every other
            // pixel is opaque.
            if (y == 1 && x < 5)
                alpha = 0;
            else if (y == 2 && x < 4)
                alpha = 100;
            else if (y == 2 && x < 8)
                alpha = 200;
            // Channels follow the coordinates: (2, 3) gives red 41, green 116, blue 66.
            image.setPixel(x, y, qRgba(x * 19 + 3, y * 37 + 5, (x * y * 11) & 0xFF, alpha));
        }
    }
    // Set after the loop, these overwrite the ramp values.
    image.setPixel(6, 4, 0xFF000000u);  // opaque black
    image.setPixel(7, 4, 0xFF000000u);
    image.setPixel(0, 6, 0xFFFFFFFFu);
    return image;
}

Encoded encodeWithCodec(const QImage &image, int code, bool colour24, int chipType, bool rowPadding)
{
    kestrune::PictureCodecSettings settings;
    settings.rgb888Colour = colour24 ? 1 : 0;
    settings.chipTypeIndex = chipType;
    settings.rowPadding = rowPadding ? 1 : 0;
    kestrune::PictureEncoder encoder(settings);
    Encoded result;
    result.recorded = kestrune::encodeForFormat(encoder, image, code, QString());
    result.data = encoder.takeData();
    return result;
}

namespace {
QRgb widened565(QRgb p)
{
    const int r5 = qRed(p) >> 3, g6 = qGreen(p) >> 2, b5 = qBlue(p) >> 3;
    // Cuts each channel to 5, 6 or 5 bits and scales back with rounding: red 200 gives r5 25, then
    // (6375 + 15) / 31 = 206.
    return qRgb((r5 * 255 + 15) / 31, (g6 * 255 + 31) / 63, (b5 * 255 + 15) / 31);
}
}  // namespace

QRgb storedColour(QRgb p, int recorded, bool colour24)
{
    switch (recorded) {
    case pic::RGB565:
    case pic::RGB565Zip:
        return colour24 ? (p | 0xFF000000u) : widened565(p);
    case pic::Softpng:
    case pic::SoftpngZip:
        // A colour that stores as black is expected as qRgb(2, 2, 2) with 24-bit colour or qRgb(8,
        // 4, 8) without.
        if (qAlpha(p) < 128)
            return 0;
        if (colour24 ? (p & 0xFFFFFF) == 0 : widened565(p) == 0xFF000000u)
            return colour24 ? qRgb(2, 2, 2) : qRgb(8, 4, 8);
        return colour24 ? (p | 0xFF000000u) : widened565(p);
    case pic::ARGB4444:
    case pic::ARGB4444Zip:
        // Four bits per channel times 17: 0xAB becomes 0xA * 17 = 170.
        return qRgba((qRed(p) >> 4) * 17, (qGreen(p) >> 4) * 17, (qBlue(p) >> 4) * 17, (qAlpha(p) >> 4) * 17);
    case pic::ARGB8888:
        return p;
    case pic::ARGB8565:
        // Colour at RGB565 precision, alpha exact.
        return (widened565(p) & 0xFFFFFF) | (QRgb(qAlpha(p)) << 24);
    default:
        return 0;
    }
}

QRgb rawPixel(const QImage &image, int x, int y)
{
    // The scan line is read as 32-bit pixels without unpremultiplying.
    return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
}

}  // namespace vimbrel::test
