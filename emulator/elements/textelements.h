#pragma once
// The label (display type 1) and the number (display type 2): texts of the variable memory
// or of the image's static texts, and variables written as decimal numbers, drawn with a
// flash font on the screen (show) or over an owner's picture in composeLayer (drawVice).
// mode 0 takes the payload from the record, mode 1 from its parameter block; the record
// starts at its type byte.

#include <QByteArray>
#include <QtGlobal>

namespace vimbrel::elements {

// Bytes of the label's text buffer and of the number's text buffer: longer texts are cut.
constexpr int kLabelTextBuffer = 1024;
constexpr int kNumberTextBuffer = 100;

// The text a label draws (static or variable, cut to its buffer); empty when it draws none.
QByteArray label_text(quint8 mode, const QByteArray &record, bool vice = false);
void label_show(quint8 mode, const QByteArray &record);
void label_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth, int ownerHeight);
// number_show draws with the width remembered at elementRuntime.numberOrdinal; the passes count it.
void number_show(quint8 mode, const QByteArray &record);
void number_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth, int ownerHeight);

// The text number_show draws (sign, digits, point, unit), cut to its buffer.
QByteArray numberText(quint8 dataType, quint32 byteAddress, int integerDigits, int decimalDigits, bool leadingZero,
                      const QByteArray &unit);
// The text number_drawVice composes.
QByteArray numberViceText(quint8 dataType, quint32 byteAddress, int integerDigits, int decimalDigits,
                          bool leadingZero, const QByteArray &unit);

}  // namespace vimbrel::elements
