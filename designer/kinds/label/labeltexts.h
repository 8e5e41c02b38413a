#pragma once
// The label kind's constant texts: the look-up of one row of the project's table and what
// a static text takes from it.

#include "designer/common/csvreaders.h"

#include <QString>

namespace kestrune {

struct LabelRecord;

// The row of projectDir + "Constant_text.csv" whose number is the decimal number text
// (findConstantText: "03" is constant 3, a later equal row wins). Missing fields of a
// short row read empty (0).
ConstantTextEntry label_constantTextsOf(const QString &number);

// The font file's glyph size and encoding; a font id without a file keeps the sizes and
// gives encoding 5.
void label_takeFontOf(LabelRecord &record);

// A static text takes its constant's text, and, when the row was found, its colour, font
// id and number; a number without a row empties the text and keeps the rest. Then the
// font's size and encoding (label_takeFontOf).
void label_takeConstantText(LabelRecord &record, const ConstantTextEntry &entry);

}  // namespace kestrune
