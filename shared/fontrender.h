#pragma once
// One line of text drawn with a font file of the project's FontBin folder, for the
// previews of the widgets that show numbers.

#include <QImage>
#include <QString>

namespace pelmora {

// The glyphs of text side by side from the left edge in colour (0x00RRGGBB), on a
// transparent image as high as the font. A null image when the font file cannot be
// read or holds no more than its header; a 16 x 16 transparent image for an unknown
// tag or a code-page text without codes. width and height are not used.
QImage renderFontBinText(quint16 width, quint16 height, const QString &text, const QString &fontPath,
                         quint32 colour);

}  // namespace pelmora
