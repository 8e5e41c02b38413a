/*
 * Helpers shared by element kinds: header and payload reads from either the display record (mode
 * 0) or the element's parameter block in variable memory (mode 1), pop-up offsets, backdrop
 * composition, font and picture lookups, decoding of numeric variables into sign and magnitude,
 * zero-padded digit text, and a keyboard overlap test.
 */
#include "emulator/elements/elementsupport.h"

#include "emulator/elements/elementstate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"

namespace vimbrel::elements {

namespace fl = pelmora::flash;
namespace er = pelmora::elements;

namespace {

// The record's parameter address. A record cut before the address's high byte names no
// block here, where the list walk (displayRecordAt over the list) reads the missing byte as 0.
quint16 recordParameterAddr(const QByteArray &record)
{
    if (record.size() < 4)
        return er::kNoAddress;
    return er::displayRecordAt(record, 0).parameterAddr;
}

}  // namespace

quint8 overlayFlag(const QByteArray &record)
{
    return quint8(er::displayRecordAt(record, 0).flags);
}

bool lengthBit7(quint8 mode, const QByteArray &record)
{
    if (mode == 1) {
        quint8 length = 0;
        // In mode 1 the parameter address counts words, so its block starts at byte 2 * address.
        // The first byte holds the length and its bit-7 flag, and the payload follows from the
        // next byte.
        readVariableBytes(2u * recordParameterAddr(record), &length, 1);
        return length & er::kLengthBit7;
    }
    return er::displayRecordAt(record, 0).bit7;
}

Payload readPayloadAt(quint8 mode, const QByteArray &record, int payloadOffset, int count)
{
    Payload p;
    // count is clamped to 0..kMaxPayload for both sources. In mode 0, fewer bytes are copied when
    // the record ends early.
    count = qBound(0, count, kMaxPayload);
    if (mode == 1) {
        readVariableBytes(2u * recordParameterAddr(record) + 1u, p.bytes, count);
        return p;
    }
    const int available = qMax(0, qMin(count, record.size() - payloadOffset));
    for (int k = 0; k < available; ++k)
        p.bytes[k] = quint8(record.at(payloadOffset + k));
    return p;
}

Payload readPayload(quint8 mode, const QByteArray &record, int count)
{
    return readPayloadAt(mode, record, kHeaderSize, count);
}

QByteArray recordBytes(const ElementRecord &element)
{
    // A negative recordSize yields an empty array.
    return QByteArray(reinterpret_cast<const char *>(element.record), qMax(0, element.recordSize));
}

quint32 recordField(const ElementRecord &element, const pelmora::records::Field &field, int index)
{
    // An absent record, or one with nothing past its header, reads every field as 0.
    if (!element.record || element.recordSize <= kHeaderSize)
        return 0;
    return pelmora::records::getField(element.record + kHeaderSize, element.recordSize - kHeaderSize, field, index);
}

void composeBackdrop(bool overlay, int x, int y, int w, int h)
{
    if (overlay)
        copyLayerRect(x, y, engine.layers.overlayBackdropLayer, 0, 0, w, h, engine.layers.composeLayer);
    else
        composePageBackground(0, 0, x, y, w, h);
}

int popupOffsetX()
{
    return engine.popupWindow.open ? engine.popupWindow.x : 0;
}

int popupOffsetY()
{
    return engine.popupWindow.open ? engine.popupWindow.y : 0;
}

bool textByteAddress(quint16 writeAddr, quint32 *byteAddress)
{
    // The doubled word address is cut to 16 bits, and the byte address is stored even when the
    // check fails. writeAddr 0x70FE gives 0xE1FC, which passes; 0x70FF gives 0xE1FE, which fails.
    const quint16 a = quint16(2u * writeAddr);
    *byteAddress = a;
    return a <= 0xE1FD;
}

quint32 fontAddress(quint8 fontID)
{
    return readSpanTableEntry(quint64(engine.directory[fl::FontPartStart]) + quint64(fl::kFontEntrySize) * fontID)
        .address;
}

bool pictureFits(const PictureDescriptor &d)
{
    return isDrawable(d) && d.width >= 1 && d.width <= engine.screenWidth && d.height >= 1
        && d.height <= engine.screenHeight && pictureDataCovers(d.width, d.height, d.address, d.length, d.format);
}

NumberValue readNumberValue(quint8 dataType, quint32 byteAddress)
{
    // The eight bytes are read big-endian. Types 0x00 and 0x80 use byte 1 only, 0x01 and 0x81 the
    // first word, 0x02 and 0x82 the first two words, and 0x83 all four words. Other types set no
    // field.
    quint8 b[8] = {};
    readVariableBytes(byteAddress, b, 8);
    quint64 be = 0;
    for (int i = 0; i < 8; ++i)
        be = be << 8 | b[i];
    NumberValue v;
    const auto signedValue = [&v](qint64 s) {
        v.negative = s < 0;
        // The subtraction is done unsigned, so the most negative 64-bit value yields a magnitude
        // of 2^63 without overflow.
        v.magnitude = v.negative ? quint64(0) - quint64(s) : quint64(s);
    };
    switch (dataType) {
    case 0x00: v.magnitude = b[1]; break;
    case 0x01: v.magnitude = quint16(b[0] << 8 | b[1]); break;
    case 0x02: v.magnitude = quint32(be >> 32); break;
    case 0x80: signedValue(qint8(b[1])); break;
    case 0x81: signedValue(qint16(quint16(b[0] << 8 | b[1]))); break;
    case 0x82: signedValue(qint32(quint32(be >> 32))); break;
    case 0x83: signedValue(qint64(be)); break;
    default: break;
    }
    return v;
}

quint64 reduceToDigits(quint64 magnitude, int digits)
{
    // 10^20 does not fit in quint64, so more than 19 digits keep the value whole. For example,
    // 12345 reduced to 3 digits gives 345.
    if (digits > 19)
        return magnitude;
    quint64 power = 1;
    for (int i = 0; i < digits; ++i)
        power *= 10;
    return magnitude % power;
}

QByteArray formatDecimal3(quint64 value)
{
    return QByteArray::number(value);
}

QByteArray paddedDigits(quint64 magnitude, int digits, int limit)
{
    QByteArray text = formatDecimal3(reduceToDigits(magnitude, digits));
    // At most limit zeros are added: 7 with 3 digits and a limit of 1 becomes "07".
    if (text.size() < digits)
        text.prepend(QByteArray(qMin(digits - text.size(), limit), '0'));
    return text;
}

bool gifBackdropAt(int x, int y)
{
    return engine.modelIndex > 2 && engine.overlayGifAt && engine.overlayGifAt(x, y);
}

bool keyboardCoversRect(int x, int y, int w, int h)
{
    if (!elementRuntime.openKeyboardRect)
        return false;
    const std::optional<QRect> k = elementRuntime.openKeyboardRect();
    if (!k)
        return false;
    // Right and bottom lie one past the keyboard, and the comparisons are inclusive, so an element
    // that only touches its edge also counts as covered.
    const int left = k->x(), top = k->y(), right = k->x() + k->width(), bottom = k->y() + k->height();
    return x <= right && left <= x + w && y <= bottom && top <= y + h;
}

}  // namespace vimbrel::elements
