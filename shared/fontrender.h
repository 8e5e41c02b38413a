#pragma once
// One line of text drawn with a font file of the project's FontBin folder, for the
// previews of the widgets that show numbers.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

namespace pelmora {

// The glyphs of text side by side from the left edge in colour (0x00RRGGBB), on a
// transparent image as high as the font. A null image when the font file cannot be
// read or holds no more than its header; a 16 x 16 transparent image for an unknown
// tag or a code-page text without codes. width and height are not used.
// The system font that a descriptor file ("GT", "TF") names: family from byte 32,
// pixel size from byte 27, style bits (italic, underline, bold) from byte 26.
QFont descriptorFont(const QByteArray &file);

QImage renderFontBinText(quint16 width, quint16 height, const QString &text, const QString &fontPath,
                         quint32 colour);

}  // namespace pelmora
