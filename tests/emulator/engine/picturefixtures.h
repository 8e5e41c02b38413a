#pragma once
// Pictures for the engine's picture tests: a test picture with every kind of pixel, its
// conversion by the designer's picture codec, and the pixels each stored form must show.

#include <QByteArray>
#include <QImage>

namespace vimbrel::test {

// 13 x 7 (not a multiple of 4, so padded rows differ): colour ramps, opaque black,
// transparent, translucent and nearly opaque pixels.
QImage testPicture();

struct Encoded {
    QByteArray data;
    int recorded = -1;
};

// The picture as the designer's codec stores it for a picture code.
Encoded encodeWithCodec(const QImage &image, int code, bool colour24, int chipType, bool rowPadding);

// The colour a stored pixel decodes to (non-premultiplied ARGB) by the recorded form:
// RGB565 and the 4-bit channels widened, softpng alpha below 128 transparent (alpha 0)
// and black stored visibly, 24-bit forms exact.
QRgb storedColour(QRgb source, int recorded, bool colour24);

// Raw premultiplied pixel of an image.
QRgb rawPixel(const QImage &image, int x, int y);

}  // namespace vimbrel::test
