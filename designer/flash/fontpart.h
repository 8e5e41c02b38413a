#pragma once
// The font part (FontBin/Font_all.bin): a table of one (address, length) entry per font
// id, then the whole font files of the fonts that widgets and constant texts use, in id
// order. checkFontId finds those fonts.

#include "designer/flash/buildstate.h"

#include <QVector>

namespace kestrune {

// Sets flags[id] for every font a widget or a static text's constant texts use; an id
// outside 0 .. flags.size() - 1 (a missing font, or -1 for none) sets nothing and logs
// "Page<p>: <name>:<id>_Fontxxx isn't in the FontBin folder".
void checkFontId(BuildState &state, QVector<char> &flags);

bool makeFontAllBin(BuildState &state, quint32 start, PartOutput *out);

}  // namespace kestrune
