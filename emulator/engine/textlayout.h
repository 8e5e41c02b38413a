#pragma once
// The character walk and line measuring that the text routines share.

#include "emulator/engine/glyphs.h"

#include <QVector>

namespace vimbrel::textlayout {

struct TextChar {
    enum Kind { End, LineFeed, Ascii, Double, Skip } kind = End;
    int size = 0;     // bytes
    int advance = 0;  // pixels
    quint8 c0 = 0, c1 = 0;
};

struct Walk {
    const FontView *view = nullptr;
    int mode = ModeAscii;
    int spacing = 0;
    int glyphWidth = 0;
    int unicodeWidthExtra = 0;  // mode 6 two-byte advance: width byte + spacing + this
    const quint8 *text = nullptr;
    int length = 0;

    TextChar at(int pos) const;
};

struct Line {
    int width = 0;
    int next = 0;       // position of the character that ended the line
    bool atEnd = false;
    bool lineFeed = false;
    int counted = 0;    // characters on the line
};

// One line from pos, as wide as fits in fitWidth.
Line measureLine(const Walk &walk, int pos, int fitWidth);

struct Layout {
    QVector<int> widths;
    int counted = 0;     // characters (and, in modes 2, 3 and 6, line feeds)
    int lastWidth = 0;
};

// Lines until the text ends or one more line of `step` rows would pass boxHeight.
Layout layOut(const Walk &walk, int fitWidth, int boxHeight, int step);

bool isTwoByteMode(int mode);
bool isValidMode(int mode);

}  // namespace vimbrel::textlayout
