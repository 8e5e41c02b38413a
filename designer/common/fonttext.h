#pragma once
// A text drawn with a font file of the project's FontBin folder as the module draws it
// in a text widget: glyphs left to right, broken into lines that fit the widget width,
// the last line aligned.

#include <QImage>
#include <QString>

namespace kestrune {

// The text's glyphs in colour (0xRRGGBB) on a transparent image, at most maxWidth wide
// when the text needs more than one line. alignment 0 aligns the last line left, 1
// centres it, any other value aligns it right (earlier lines stay left).
// Only the lines that reach into the first maxHeight rows are drawn (at least one): the
// image holds the text's first lines up to the first that ends at or below maxHeight, so
// a text of any length costs no more than what its caller shows. *textHeight (when
// given) receives the height of all its lines, drawn or not.
// A null image when the font file is missing or holds no more than its header, for a
// width of 0 or less (nothing fits), for an empty text of a Unicode, custom or system
// font, and when no character has a width; a 16 x 16 transparent image for an unknown
// font tag and for a code-page text without codes (*textHeight: that image's height).
QImage renderFontText(int maxWidth, int maxHeight, int alignment, const QString &text, const QString &fontPath,
                      quint32 colour, int *textHeight = nullptr);

// The path of the first font file of projectDir + "FontBin/" whose name carries the id;
// empty when none does.
QString fontBinPathById(int fontId);

}  // namespace kestrune
