/*
 * Writes a variable's value with digit pictures. pngNumberGlyphs turns the value into glyph codes,
 * glyphPictures maps each code to the icon firstIcon + code, and the pictures are drawn side by
 * side. pngNumber_show builds the row in composeLayer over a backdrop, puts the box on the screen
 * or into overlayLayer, and keeps each ordinal's last width in elementRuntime.pngNumberWidthTable.
 * pngNumber_drawVice draws the row straight into composeLayer relative to an owner, stepping in
 * the screen rotation's direction.
 */
#include "emulator/elements/pictureelements.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/elements/textelements.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "shared/rotation.h"

#include <QVector>

namespace vimbrel::elements {

namespace {

constexpr int kPoint = 10;
constexpr int kMinus = 11;

// The glyphs' pictures; the minus sign only when the set holds one (or always, for the
// vice variant).
QVector<PictureDescriptor> glyphPictures(const PngNumberFields &f, const QByteArray &codes, bool minusAlways)
{
    QVector<PictureDescriptor> pictures;
    // A set holds a minus picture when it spans past offset 10, for example firstIcon 40 and
    // lastIcon 51; otherwise minus codes are left out of the row.
    const bool hasMinus = minusAlways || f.lastIcon - f.firstIcon > 10;
    for (const char c : codes) {
        if (c == kMinus && !hasMinus)
            continue;
        pictures.append(iconDescriptor(f.firstIcon + c));
    }
    return pictures;
}

}  // namespace

PngNumberFields pngNumberFields(quint8 mode, const QByteArray &record)
{
    namespace pf = pelmora::records::pngNumber;
    const Payload p = readPayload(mode, record, pf::layout.payloadLength);
    PngNumberFields f;
    static_cast<pelmora::records::NumberFields &>(f) =
        pelmora::records::readNumberFields(p.bytes, kMaxPayload, pelmora::records::kPngNumberFields);
    f.x += popupOffsetX();
    f.y += popupOffsetY();
    f.firstIcon = int(payloadField(p, pf::firstIcon));
    f.lastIcon = int(payloadField(p, pf::lastIcon));
    return f;
}

QByteArray pngNumberGlyphs(quint8 dataType, quint32 byteAddress, int integerDigits, int decimalDigits,
                           bool leadingZero)
{
    const NumberValue v = readNumberValue(dataType, byteAddress);
    // The digit text holds at least min(total, 100) digits: bounded decimals all lie in it.
    decimalDigits = qBound(0, decimalDigits, kMaxPngNumberDecimals);
    const int total = integerDigits + decimalDigits;
    const QByteArray digits = paddedDigits(v.magnitude, total, kNumberTextBuffer);
    const int intEnd = digits.size() - decimalDigits;
    QByteArray codes;
    if (v.negative)
        codes += char(kMinus);
    // Integer zeros before the first nonzero digit are dropped unless leadingZero, and if none is
    // written one 0 takes their place. Example: padded "00705" with 2 decimals gives the codes 7,
    // 10, 0, 5.
    bool written = false;
    for (int i = 0; i < intEnd; ++i) {
        if (digits.at(i) != '0' || written || leadingZero) {
            codes += char(digits.at(i) - '0');
            written = true;
        }
    }
    if (!written)
        codes += char(0);
    if (decimalDigits > 0) {
        codes += char(kPoint);
        for (int i = intEnd; i < digits.size(); ++i)
            codes += char(digits.at(i) - '0');
    }
    // Cut to one byte less than the number buffer, the bound the text variants use.
    codes.truncate(kNumberTextBuffer - 1);
    return codes;
}

void pngNumber_show(quint8 mode, const QByteArray &record)
{
    const PngNumberFields f = pngNumberFields(mode, record);
    quint32 address = 0;
    if (!textByteAddress(f.writeAddr, &address))
        return;
    // A GIF under the element's position decides the backdrop: a copy from textBackdropLayer when
    // one is there, otherwise composeBackdrop.
    const bool gifBackdrop = gifBackdropAt(f.x, f.y);
    const QByteArray codes = pngNumberGlyphs(f.dataType, address, f.integerDigits, f.decimalDigits, f.leadingZero);
    const PictureDescriptor zero = iconDescriptor(f.firstIcon);
    // Every glyph is drawn with the height and picture format of the digit-0 icon.
    const int g = zero.height;
    const QVector<PictureDescriptor> pictures = glyphPictures(f, codes, false);
    int width = 0;
    for (const PictureDescriptor &d : pictures)
        width += d.width;
    const int ordinal = elementRuntime.pngNumberOrdinal;
    const bool remembered = ordinal >= 0 && ordinal < kWidthTableSize;
    const int last = remembered ? elementRuntime.pngNumberWidthTable[ordinal] : 0;
    int boxWidth = width, boxLeft = f.x, offset = 0;
    // A number narrower than the last one keeps the last width as its box and shifts the digits to
    // hold the alignment, so the old digits are covered. Example, alignment 1: last 60, width 40
    // and x 100 give boxLeft 70 and offset 10.
    if (width < last) {
        boxWidth = last;
        switch (f.alignment) {
        case 1: boxLeft = f.x - last / 2; offset = (last - width) / 2; break;
        case 2: boxLeft = f.x - last; offset = last - width; break;
        default: break;
        }
    } else if (f.alignment == 1) {
        boxLeft = f.x - width / 2;
    } else if (f.alignment == 2) {
        // X is the writer's exclusive right edge (x + w): the digits end at X - 1.
        boxLeft = f.x - width;
    }
    DrawingLayers &l = engine.layers;
    const quint8 overlay = overlayFlag(record);
    if (gifBackdrop)
        copyLayerRect(boxLeft, f.y, l.textBackdropLayer, 0, 0, boxWidth, g, l.composeLayer);
    else
        composeBackdrop(overlay, boxLeft, f.y, boxWidth, g);
    for (const PictureDescriptor &d : pictures) {
        if (isDrawable(d))
            drawPicture(offset, 0, l.composeLayer, 0, 0, d.width, d.address, d.width, g, zero.format);
        offset += d.width;
    }
    if (overlay)
        copyLayerRect(0, 0, l.composeLayer, boxLeft, f.y, boxWidth, g, l.overlayLayer);
    else
        blitToDisplay(0, 0, l.composeLayer, boxLeft, f.y, boxWidth, g);
    // Stores this draw's own width rather than the box's, so the next draw is compared against
    // what this one showed.
    if (remembered)
        elementRuntime.pngNumberWidthTable[ordinal] = quint16(width);
}

// Minus pictures are taken whatever the set's range. The row's length runs along x, or along y
// when the rotation turns sideways.
void pngNumber_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth)
{
    Q_UNUSED(ownerWidth)
    const PngNumberFields f = pngNumberFields(mode, record);
    const QByteArray codes =
        pngNumberGlyphs(f.dataType, quint16(2u * f.writeAddr), f.integerDigits, f.decimalDigits, f.leadingZero);
    const QVector<PictureDescriptor> pictures = glyphPictures(f, codes, true);
    const int rotation = engine.screenRotation & 3;
    const bool sideways = pelmora::turnsSideways(rotation);
    int length = 0;
    for (const PictureDescriptor &d : pictures)
        length += sideways ? d.height : d.width;
    // Rounded up to even so half is exact: 45 becomes 46, half 23.
    length += length & 1;
    const PictureDescriptor zero = iconDescriptor(f.firstIcon);
    const int w0 = zero.width, h0 = zero.height, X = f.x, Y = f.y, half = length / 2;
    const int a = f.alignment <= 2 ? f.alignment : 3;
    int x = X, y = Y;
    // The key is rotation × 4 + alignment, with alignments above 2 counted as 3. Each case moves
    // the start point back by half or all of the length, or by the digit-0 icon's width or height.
    switch (rotation * 4 + a) {
    case 1: x = X - half; break;
    case 2: x = X - length; break;
    case 4: case 7: x = X - w0; break;
    case 5: x = X - w0; y = Y - half; break;
    case 6: x = X - w0; y = Y - length; break;
    case 8: x = X - length; y = Y - h0; break;
    case 9: x = X - half; y = Y - h0; break;
    case 10: case 11: y = Y - h0; break;
    case 12: y = Y - length; break;
    case 13: y = Y - half; break;
    default: break;
    }
    for (const PictureDescriptor &d : pictures) {
        if (isDrawable(d))
            drawPicture(x - ownerX, y - ownerY, engine.layers.composeLayer, 0, 0, d.width, d.address, d.width,
                        d.height, d.format);
        // Rotation 0 steps right, 1 down, 2 left and 3 up by the picture's size.
        switch (rotation) {
        case 0: x += d.width; break;
        case 1: y += d.height; break;
        case 2: x -= d.width; break;
        default: y -= d.height; break;
        }
    }
}

}  // namespace vimbrel::elements
