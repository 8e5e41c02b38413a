#pragma once
// The current label as the constant-text editor shows it: a text clicked in the editor is
// previewed on the label without being stored, and when the editor closes the label takes
// its constant's text, colour and font from Constant_text.csv again.

#include "designer/kinds/label/label.h"

#include <QString>
#include <QStringList>

namespace kestrune {

// The label line of the named widget as the editor shows it: the last page line whose
// object name is name, read when that name is a label's; its rectangle kept inside the
// page and its font size and encoding taken from its font. False (nothing set) when there
// is no such line.
bool constantTextLabel(const QStringList &pageLines, const QString &name, int pageWidth, int pageHeight,
                       LabelRecord *record, int *lineIndex = nullptr);

// A clicked text of constant `number` on a static text showing that constant: the text,
// colour (0xRRGGBB) and font (the low 8 bits of fontId) replace the label's. False when the
// label shows another constant (then only the table is refreshed); true when the record
// should be shown, changed or not.
bool previewConstantText(LabelRecord &record, const QString &text, int colour, int fontId, int number);

// A static text with a constant number other than 0 takes its constant's text, colour and
// font from projectDir + "Constant_text.csv" (label_takeConstantText: a number without a
// row empties the text and keeps colour and font); true when the record was reloaded.
bool reloadConstantText(LabelRecord &record);

}  // namespace kestrune
