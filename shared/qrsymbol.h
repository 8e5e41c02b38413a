#pragma once
// The QR symbol of a text as the designer's preview and the emulator's qrcode element
// draw it: the text's bytes encoded with qrcodegen at error correction HIGH (versions 1 to
// 40, mask 2, the level never raised), the modules scaled without smoothing into a white
// square of side S with a margin that depends on S.

#include <QByteArray>
#include <QImage>

namespace pelmora::qr {

// Data bits a version-40 symbol holds at level HIGH: 1276 data codewords.
constexpr int kMaxDataBitsHigh = 1276 * 8;

// True when the bytes fit one symbol at level HIGH.
bool symbolFits(const QByteArray &bytes);
// The symbol's modules, one pixel each (black dark, white light), RGB888; a null image
// when the bytes do not fit a symbol.
QImage symbolModules(const QByteArray &bytes);
// A w x h white image (RGB888) with the symbol of the bytes scaled into (w - m) x (h - m)
// at (o, o): m 6, o 3 for w 50; m 10, o 5 for w 100; m 20, o 10 otherwise. Bytes that do
// not fit a symbol leave the image white.
QImage renderSymbol(const QByteArray &bytes, int w, int h);

}  // namespace pelmora::qr
