#pragma once
// Texts of the elements drawn with a font of the flash image: laid out line by line in a
// box, aligned by one of nine codes (0 "Left", 1 "Middle", 2 "Right", 3-5 the same at the
// top, 6-8 at the bottom), drawn one character cell at a time (glyphs.h), with every part of
// the box that no cell covers restored from the text's background; measured without
// drawing (draw mode 2) or drawn as asterisks (draw mode 1).
//
// Characters by mode: 4 one byte each; 0, 1, 2 ASCII bytes 1-127 and two-byte characters
// of the code page; 3, 6, 9 two bytes each, big-endian (3 and 6: codes 1-127 are ASCII).
// A line feed breaks the line; other control characters and 0x7F draw nothing and take no
// room; a character the mode does not accept ends the text.

#include "emulator/engine/glyphs.h"

#include <QtGlobal>

namespace vimbrel {

struct TextRequest {
    quint16 mode = ModeAscii;
    quint32 fontAddress = 0;
    quint8 glyphWidth = 0;   // advance of two-byte characters in modes 0-3
    quint8 glyphHeight = 0;  // the line height
    quint8 alignment = 0;
    TextPaint paint;
    quint8 drawMode = 0;     // 0 draw, 1 password, 2 measure only
    quint16 left = 0, top = 0, right = 0, bottom = 0;  // the box, corners inclusive
    quint8 spacing = 0;      // added to every character's advance
    quint8 lineGap = 0;      // drawTextOverGif only: added to every line's step
    const quint8 *text = nullptr;
    quint16 length = 0;      // bytes of the text at most
};

// Result: draw mode 2 the measured width (textLineWidth), otherwise 0. A mode other than
// 0-4, 6, 9, a glyph height of 0 or a box lower than one line draws nothing.
quint32 drawText(const TextRequest &request);
// The same for texts on an animated region: cells and filled restores go to overlayLayer.
quint32 drawTextOverGif(const TextRequest &request);

struct ComposedTextRequest {
    quint16 mode = ModeAscii;
    quint32 fontAddress = 0;
    quint8 glyphWidth = 0;
    quint8 glyphHeight = 0;
    quint8 alignment = 0;    // 0-8 as drawText; 9 start at (x, y), 10 centred on x, 11 ending at x
    quint32 foreground = 0;
    quint32 background = 0;
    quint8 fillBackground = 0;  // selects mixed colours only
    quint16 x = 0, y = 0, boxWidth = 0, boxHeight = 0;
    quint8 spacing = 0;
    const quint8 *text = nullptr;
    quint16 length = 0;
};

// Composes a text into composeLayer, no background work; returns 0.
quint32 drawTextComposed(const ComposedTextRequest &request);

}  // namespace vimbrel
