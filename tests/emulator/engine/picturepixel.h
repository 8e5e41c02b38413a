#pragma once
// One pixel of a plain picture in the engine's flash image, as the engine's decoders read
// it: a check of the plain pixel forms that needs no layer.

#include <QColor>
#include <QtGlobal>

namespace vimbrel::test {

// Pixel n of the plain picture at address; an invalid colour for a form without a decoder, a
// pixel outside the image, or a transparent pixel.
QColor picturePixelColour(quint32 address, quint32 n, int format);

}  // namespace vimbrel::test
