#pragma once
// The module's colour words: a 0xRRGGBB colour as the 16-bit RGB565 word, and as a
// project of either colour format stores it.

#include <QtGlobal>

namespace pelmora {

// Red, green and blue cut to their high 5, 6 and 5 bits, red in the top bits. Bits above
// the 24 colour bits are ignored, so a QRgb gives the same word whatever its alpha.
constexpr quint16 rgb888ToRgb565(quint32 colour)
{
    return quint16(((colour >> 8) & 0xF800) | ((colour >> 5) & 0x07E0) | ((colour >> 3) & 0x001F));
}

// The colour value of a project of colourFormat: the RGB565 word for 0 (16-bit
// projects), else the 0xRRGGBB colour itself.
constexpr quint32 storedColour(quint32 colour, int colourFormat)
{
    return colourFormat == 0 ? quint32(rgb888ToRgb565(colour)) : (colour & 0xFFFFFF);
}

}  // namespace pelmora
