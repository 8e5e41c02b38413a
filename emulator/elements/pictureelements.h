#pragma once
// The elements that show icons of the image chosen by a variable: the icon (display type
// 3, a picture of a numbered range), the bitIcon (type 15, one of two pictures by a bit)
// and the pngNumber (type 4, a number written with digit pictures); each drawn on the
// screen (show) or into composeLayer over an owner (drawVice). Icons and bitIcons can
// own vice elements, drawn over them by the engine's drawViceElements.

#include "emulator/engine/enginestate.h"

#include <QByteArray>
#include <QtGlobal>

namespace vimbrel::elements {

void icon_show(quint8 mode, const QByteArray &record);
void icon_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth);
void bitIcon_show(quint8 mode, const QByteArray &record);
void bitIcon_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth, int ownerHeight);
// pngNumber_show draws with the width remembered at elementRuntime.pngNumberOrdinal.
void pngNumber_show(quint8 mode, const QByteArray &record);
void pngNumber_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth);

// The most decimals a pngNumber shows, as many as the designer scales an initial value by
// (10^18 is the largest power of ten a 64-bit value holds). A record asking for more (its
// digit byte is a plain u8: a page line may say 200) shows this many.
constexpr int kMaxPngNumberDecimals = 18;

// The glyph codes of a pngNumber (0-9 digits, 10 the point, 11 the minus sign), cut to
// the 100-byte number buffer; the decimals bounded by kMaxPngNumberDecimals.
QByteArray pngNumberGlyphs(quint8 dataType, quint32 byteAddress, int integerDigits, int decimalDigits,
                           bool leadingZero);

// A picture composed with its owner's vice elements (drawViceElements of the engine) in
// composeLayer and put on the screen (or into overlayLayer) in one piece; the page
// background goes under formats 1 and 2, and under format 6 too when sixIsAlpha is set.
void composeIconWithVice(const PictureDescriptor &d, int x, int y, quint16 ownerId, quint8 overlay, bool sixIsAlpha);

}  // namespace vimbrel::elements
