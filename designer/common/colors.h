#pragma once
// Colours as the toolkit's colour object and as the 24-bit number 0xRRGGBB of widget
// lines (shared/rgb565.h turns the number into the module's RGB565 word); and the
// text "RGBColor(r,g,b)" that page backgrounds keep.

#include <QColor>
#include <QString>

namespace kestrune {

// 0x00RRGGBB; alpha is dropped.
quint32 colorToRgb888(const QColor &color);
// Opaque colour; bits 24-31 are ignored.
QColor rgb888ToColor(quint32 rgb);
// The colour of an "RGBColor(r,g,b)" text: opaque black when the text lacks the
// marker, 0 for a missing component, an invalid colour for a component above 255.
QColor colorOfRgbText(const QString &text);
// The same with the marker "RGB" (so "RGBColor" texts are read too).
QColor colorOfRgbShortText(const QString &text);

}  // namespace kestrune
