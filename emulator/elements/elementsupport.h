#pragma once
// What the display elements share: reading a record's payload from the record (mode 0) or
// from its parameter block in the variable memory (mode 1), the pop-up offset, the byte
// address of a variable, fonts, icon descriptors and the values of numbers. Records and
// parameter blocks are untrusted: a byte beyond the record or the memory reads as 0, so no
// field can make a reader leave its data.

#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "shared/elementrecords.h"
#include "shared/kindrecords.h"

#include <QByteArray>
#include <QtGlobal>

namespace vimbrel::elements {

// The largest payload a length byte can announce (bits 0-6).
constexpr int kMaxPayload = pelmora::elements::kLengthMask;
constexpr int kHeaderSize = pelmora::elements::kDisplayHeaderSize;

// A record's payload as the element reads it. Bytes past what was read are 0.
struct Payload {
    quint8 bytes[kMaxPayload + 8] = {};
    quint8 u8(int k) const { return k >= 0 && k < kMaxPayload ? bytes[k] : 0; }
    quint16 u16(int k) const { return quint16(u8(k) | u8(k + 1) << 8); }
    quint32 u24(int k) const { return quint32(u8(k)) | quint32(u8(k + 1)) << 8 | quint32(u8(k + 2)) << 16; }
};

// The record's overlay flag: the low four bits of byte 1 (displayRecordAt's flags).
quint8 overlayFlag(const QByteArray &record);
// Bit 7 of the length byte: in mode 0 record byte 4 (displayRecordAt's bit7), in mode 1 the
// length byte of the block at variable-memory byte 2 x parameterAddr.
bool lengthBit7(quint8 mode, const QByteArray &record);
// Payload bytes 0..count-1: mode 0 from the record after its 5-byte header, mode 1 from the
// block at variable-memory byte 2 x parameterAddr + 1.
Payload readPayload(quint8 mode, const QByteArray &record, int count);
// The same for a record whose payload starts at a given offset (vice records).
Payload readPayloadAt(quint8 mode, const QByteArray &record, int payloadOffset, int count);

// A copy of the element's own record (header and payload, as far as the engine bounded it),
// as the kinds' show and load functions read it.
QByteArray recordBytes(const ElementRecord &element);

// A display row's draw for a show function of (mode, record).
template <void (*Show)(quint8, const QByteArray &)>
void drawShow(const ElementRecord &element, int)
{
    Show(element.fromVariableMemory, recordBytes(element));
}

// Value `index` of a field of the record's own payload (after its 5-byte header), whatever
// parameterAddr says; bytes past the record read as 0.
quint32 recordField(const ElementRecord &element, const pelmora::records::Field &field, int index = 0);

// The background under the screen rectangle (x, y, w, h) into the compose layer at (0, 0): the
// overlay backdrop's when `overlay`, else the page's.
void composeBackdrop(bool overlay, int x, int y, int w, int h);

// X and Y offsets of an open pop-up (0 while none is open).
int popupOffsetX();
int popupOffsetY();

// The byte address 2 x writeAddr formed in 16 bits; false when it exceeds 0xE1FD (the
// element then draws nothing).
bool textByteAddress(quint16 writeAddr, quint32 *byteAddress);

// Flash address of font fontID's data (the first word of its font table entry).
quint32 fontAddress(quint8 fontID);
// Icons are read by iconDescriptor (emulator/engine/flashaccess.h).
inline bool isDrawable(const PictureDescriptor &d) { return d.length != 0 && d.format != 255; }
// A drawable picture that may be drawn whole or have a picture of its size allocated: both
// sides from 1 up to the screen's and, in the plain forms, a data length that covers its
// pixels. A picture that fails is not drawn.
bool pictureFits(const PictureDescriptor &d);

// A number's value by its data type code: the magnitude and whether it is negative. Codes
// that the table does not know give 0.
struct NumberValue {
    quint64 magnitude = 0;
    bool negative = false;
};
NumberValue readNumberValue(quint8 dataType, quint32 byteAddress);
// m mod 10^digits; digits above 19 leave m as it is (10^20 does not fit 64 bits).
quint64 reduceToDigits(quint64 magnitude, int digits);
// The decimal digits of a value ("%llu").
QByteArray formatDecimal3(quint64 value);
// The digits of m mod 10^digits, padded with zeros in front to `digits` places (at most
// `limit` zeros are added).
QByteArray paddedDigits(quint64 magnitude, int digits, int limit);

// True when an animation with the overlay option covers (x, y) on a model above 2.
bool gifBackdropAt(int x, int y);

// True when an open keypad or keyboard picture touches or overlaps the rectangle.
bool keyboardCoversRect(int x, int y, int w, int h);

}  // namespace vimbrel::elements
