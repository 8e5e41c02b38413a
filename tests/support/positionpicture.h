#pragma once
// A picture whose every pixel tells where it lies, for the tests that check a picture was
// cut or laid at the right place (a picture of one colour cannot show a shift).

#include <QImage>
#include <QSize>

namespace kestrune::test {

// An opaque picture of the size (sides up to 4096) whose pixel at x, y has red x & 0xFF,
// green y & 0xFF and blue the high bits of both (x >> 8 in its upper half, y >> 8 in its
// lower half): no two of its pixels share a colour.
inline QImage positionPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8)));
    }
    return picture;
}

}  // namespace kestrune::test
