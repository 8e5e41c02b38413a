/*
 * Draws text in the built-in ASCII fonts of heights 12, 16, 24 and 32, each cell half as wide as
 * it is high. Each character is composed in the compose layer at its origin and then blitted to
 * the display.
 */
#include "emulator/engine/builtinascii.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"

namespace vimbrel {

const quint8 *builtinAsciiTable(int size)
{
    switch (size) {
    case 12: return kBuiltinAscii12;
    case 16: return kBuiltinAscii16;
    case 24: return kBuiltinAscii24;
    case 32: return kBuiltinAscii32;
    default: return nullptr;
    }
}

void drawBuiltinChar(int x, int y, int size, int cellHeight, int cellWidth, quint8 backdrop, quint32 foreground,
                     quint32 background, quint8 code)
{
    QImage &compose = engine.layers.composeLayer;
    // Backdrop 1 copies the page picture into the cell; any other value fills the cell with the
    // background colour.
    if (backdrop == 1) {
        drawPicture(0, 0, compose, x, y, engine.screenWidth, engine.currentPagePicture.address, cellWidth, cellHeight,
                    0);
    } else {
        fillComposeRect(0, 0, cellWidth, cellHeight, background);
    }
    const quint8 *table = builtinAsciiTable(size);
    // For an unsupported size or a non-printable code, the cell is prepared in the compose layer
    // but never blitted.
    if (!table || code < 0x20 || code > 0x7E)
        return;
    // Each glyph row is size/2 bits rounded up to whole bytes, with the leftmost pixel in the top
    // bit. Size 24 gives 2 bytes a row, so '!' (0x21) starts 1 × 2 × 24 = 48 bytes in.
    const int rowBytes = (size / 2 + 7) / 8;
    const quint8 *glyph = table + (code - 0x20) * rowBytes * size;
    const int rows = qMin(cellHeight, size);
    const int columns = qMin(cellWidth, size / 2);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (glyph[r * rowBytes + c / 8] & (0x80 >> (c % 8)))
                setComposePixel(c, r, foreground);
        }
    }
    blitToDisplay(0, 0, compose, x, y, cellWidth, cellHeight);
}

void drawBuiltinText(int x, int y, int size, quint8 backdrop, quint32 foreground, quint32 background,
                     const char *text)
{
    if (!text)
        return;
    const int half = size / 2;
    int penX = x, penY = y;
    // Drawing stops at the first byte outside 0x20-0x7E, the terminating NUL included.
    for (const char *p = text; *p >= 0x20 && *p <= 0x7E; ++p) {
        // Wraps to x 0 rather than the start x, and stops once the next row would pass the bottom
        // of the screen.
        if (penX + half > engine.screenWidth) {
            penX = 0;
            penY += size;
            if (penY + size > engine.screenHeight)
                return;
        }
        drawBuiltinChar(penX, penY, size, size, half, backdrop, foreground, background, quint8(*p));
        penX += half;
    }
}

}  // namespace vimbrel
