#pragma once
// The payload layouts of the element records of the built kinds, one field list per kind.
// The designer's element compilers write the payload through these fields, the emulator's
// elements read it through the same fields, from the record or from the parameter block
// (which holds the first blockCount payload bytes at the same offsets). Every field is
// little-endian: u8, u16 or a 3-byte colour; a repeated field holds `count` values
// `stride` bytes apart. A vice record leaves out the overlay pair: viceField() moves a
// field that follows it down by two bytes.

#include <QtGlobal>

#include <iterator>

namespace pelmora::records {

struct Field {
    const char *name;
    int offset;      // payload byte of the (first) value
    int width;       // 1, 2 or 3 bytes
    int count = 1;   // values of a repeated field
    int stride = 0;  // bytes from one value to the next
    constexpr int end() const { return offset + (count - 1) * stride + width; }
};

struct Layout {
    const char *kind;
    int payloadLength;  // L; number: the fixed part, without its unit
    int blockCount;     // payload bytes copied into the parameter block
    int overlayOffset;  // payload byte of the overlay pair, -1 when the kind has none
    const Field *fields;
    int fieldCount;
};

// Value `index` of a field; bytes at or past `available` read as 0.
quint32 getField(const uchar *payload, int available, const Field &field, int index = 0);
// Writes value `index` of a field (the value cut to the field's width).
void putField(uchar *payload, const Field &field, quint32 value, int index = 0);
// The field's place in the payload of a vice record of a kind whose overlay pair lies at
// overlayOffset.
Field viceField(const Field &field, int overlayOffset);

// Bit 7 of the alignment byte of number and pngNumber: leading zeros shown.
constexpr int kLeadingZeroBit = 0x80;
constexpr quint32 alignmentByte(int alignment, bool leadingZero)
{
    return quint32(alignment) | (leadingZero ? quint32(kLeadingZeroBit) : 0u);
}

#define PELMORA_LAYOUT(KIND, L, BLOCK, OVERLAY) \
    constexpr Layout layout{KIND, L, BLOCK, OVERLAY, fields, int(std::size(fields))}

namespace label {
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field wordLength{"wordLength", 2, 2};
constexpr Field left{"left", 4, 2};
constexpr Field top{"top", 6, 2};
constexpr Field right{"right", 8, 2};
constexpr Field bottom{"bottom", 10, 2};
constexpr Field fontWidth{"fontWidth", 12, 1};
constexpr Field fontHeight{"fontHeight", 13, 1};
constexpr Field fontID{"fontID", 14, 1};
constexpr Field encoding{"encoding", 15, 1};
constexpr Field alignment{"alignment", 16, 1};
constexpr Field background{"background", 17, 3};
constexpr Field foreground{"foreground", 20, 3};
constexpr Field flags{"flags", 23, 1};  // bit 0: background filled, bit 1: password
constexpr Field overlay{"overlay", 24, 2};
constexpr Field labelMode{"labelMode", 26, 1};  // 1: static text
constexpr Field constantNum{"constantNum", 27, 2};
constexpr Field fields[] = {writeAddr, wordLength, left, top, right, bottom, fontWidth, fontHeight, fontID,
                            encoding, alignment, background, foreground, flags, overlay, labelMode, constantNum};
PELMORA_LAYOUT("label", 29, 24, 24);
}  // namespace label

namespace number {
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field x{"x", 2, 2};
constexpr Field y{"y", 4, 2};
constexpr Field foreground{"foreground", 6, 3};
constexpr Field fontID{"fontID", 9, 1};
constexpr Field fontWidth{"fontWidth", 10, 1};
constexpr Field alignment{"alignment", 11, 1};  // bit 7: leading zeros
constexpr Field integerDigits{"integerDigits", 12, 1};
constexpr Field decimalDigits{"decimalDigits", 13, 1};
constexpr Field dataType{"dataType", 14, 1};
constexpr Field unitLength{"unitLength", 15, 1};
// The unit's bytes follow at unitOffset, the overlay pair after them.
constexpr int unitOffset = 16;
constexpr int overlayOffset(int unitLength) { return unitOffset + unitLength; }
constexpr Field overlayAfter(int unitLength) { return Field{"overlay", overlayOffset(unitLength), 2}; }
constexpr Field fields[] = {writeAddr, x, y, foreground, fontID, fontWidth, alignment, integerDigits,
                            decimalDigits, dataType, unitLength};
// Without a unit: 16 fixed bytes and the overlay pair.
PELMORA_LAYOUT("number", 18, 16, 16);
}  // namespace number

namespace pngNumber {
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field dataType{"dataType", 2, 1};
constexpr Field x{"x", 3, 2};
constexpr Field y{"y", 5, 2};
constexpr Field integerDigits{"integerDigits", 7, 1};
constexpr Field decimalDigits{"decimalDigits", 8, 1};
constexpr Field alignment{"alignment", 9, 1};  // bit 7: leading zeros
constexpr Field firstIcon{"firstIcon", 10, 2};
constexpr Field lastIcon{"lastIcon", 12, 2};
constexpr Field overlay{"overlay", 14, 2};
constexpr Field fields[] = {writeAddr, dataType, x, y, integerDigits, decimalDigits, alignment, firstIcon,
                            lastIcon, overlay};
PELMORA_LAYOUT("pngNumber", 16, 14, 14);
}  // namespace pngNumber

// The fields that number and pngNumber share, each at its kind's offset.
struct NumberFieldSet {
    Field writeAddr, dataType, x, y, integerDigits, decimalDigits, alignment;
};
constexpr NumberFieldSet kNumberFields{number::writeAddr, number::dataType, number::x, number::y,
                                       number::integerDigits, number::decimalDigits, number::alignment};
constexpr NumberFieldSet kPngNumberFields{pngNumber::writeAddr, pngNumber::dataType, pngNumber::x, pngNumber::y,
                                          pngNumber::integerDigits, pngNumber::decimalDigits,
                                          pngNumber::alignment};
struct NumberFields {
    quint16 writeAddr = 0;
    quint8 dataType = 0;
    int x = 0, y = 0;
    int integerDigits = 0, decimalDigits = 0;
    quint8 alignment = 0;  // without the leading-zero bit
    bool leadingZero = false;
};
NumberFields readNumberFields(const uchar *payload, int available, const NumberFieldSet &set);

namespace rtc {
constexpr Field x{"x", 0, 2};
constexpr Field y{"y", 2, 2};
constexpr Field firstIcon{"firstIcon", 4, 2};
constexpr Field lastIcon{"lastIcon", 6, 2};
constexpr Field displayFormat{"displayFormat", 8, 1};
constexpr Field overlay{"overlay", 9, 2};
constexpr Field fields[] = {x, y, firstIcon, lastIcon, displayFormat, overlay};
PELMORA_LAYOUT("RTC", 11, 9, 9);
}  // namespace rtc

namespace qrcode {
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field byteLength{"byteLength", 2, 2};
constexpr Field x{"x", 4, 2};
constexpr Field y{"y", 6, 2};
constexpr Field size{"size", 8, 1};
constexpr Field fields[] = {writeAddr, byteLength, x, y, size};
PELMORA_LAYOUT("qrcode", 9, 9, -1);
}  // namespace qrcode

namespace textroll {
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field left{"left", 2, 2};
constexpr Field top{"top", 4, 2};
constexpr Field right{"right", 6, 2};
constexpr Field bottom{"bottom", 8, 2};
constexpr Field wordLength{"wordLength", 10, 2};
constexpr Field fontID{"fontID", 12, 1};
constexpr Field fontWidth{"fontWidth", 13, 1};
constexpr Field fontHeight{"fontHeight", 14, 1};
constexpr Field encoding{"encoding", 15, 1};
constexpr Field alignment{"alignment", 16, 1};
constexpr Field scrollMode{"scrollMode", 17, 1};
constexpr Field fontColor{"fontColor", 18, 3};
constexpr Field interval{"interval", 21, 1};
constexpr Field backgroundColor{"backgroundColor", 22, 3};
constexpr Field trailingSpace{"trailingSpace", 25, 2};
constexpr Field opaque{"opaque", 27, 1};
constexpr Field fields[] = {writeAddr, left, top, right, bottom, wordLength, fontID, fontWidth, fontHeight,
                            encoding, alignment, scrollMode, fontColor, interval, backgroundColor,
                            trailingSpace, opaque};
PELMORA_LAYOUT("textroll", 28, 28, -1);
}  // namespace textroll

namespace uitimer {
constexpr int kWritePairs = 8;
constexpr Field presetAddr{"presetAddr", 0, 2};
constexpr Field countAddr{"countAddr", 2, 2};
constexpr Field controlAddr{"controlAddr", 4, 2};
constexpr Field x{"x", 6, 2};
constexpr Field y{"y", 8, 2};
constexpr Field firstIcon{"firstIcon", 10, 2};
constexpr Field displayFormat{"displayFormat", 12, 1};
constexpr Field countUp{"countUp", 13, 1};
constexpr Field globalCounting{"globalCounting", 14, 1};
constexpr Field reportToHost{"reportToHost", 15, 1};
constexpr Field writeAddr{"writeAddr", 16, 2, kWritePairs, 4};
constexpr Field writeValue{"writeValue", 18, 2, kWritePairs, 4};
constexpr Field fields[] = {presetAddr, countAddr, controlAddr, x, y, firstIcon, displayFormat, countUp,
                            globalCounting, reportToHost, writeAddr, writeValue};
PELMORA_LAYOUT("uitimer", 48, 48, -1);
}  // namespace uitimer

namespace icon {
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field x{"x", 2, 2};
constexpr Field y{"y", 4, 2};
constexpr Field firstIcon{"firstIcon", 6, 2};
constexpr Field lastIcon{"lastIcon", 8, 2};
constexpr Field minDisplayID{"minDisplayID", 10, 2};
constexpr Field maxDisplayID{"maxDisplayID", 12, 2};
constexpr Field overlay{"overlay", 14, 2};
constexpr Field fields[] = {writeAddr, x, y, firstIcon, lastIcon, minDisplayID, maxDisplayID, overlay};
PELMORA_LAYOUT("icon", 16, 14, 14);
}  // namespace icon

namespace bitIcon {
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field x{"x", 2, 2};
constexpr Field y{"y", 4, 2};
constexpr Field bitIndex{"bitIndex", 6, 1};  // bits 0-3: the bit of the variable that is tested
constexpr Field offStateIcon{"offStateIcon", 7, 2};
constexpr Field onStateIcon{"onStateIcon", 9, 2};
constexpr Field overlay{"overlay", 12, 2};
constexpr Field fields[] = {writeAddr, x, y, bitIndex, offStateIcon, onStateIcon, overlay};  // byte 11: 0
PELMORA_LAYOUT("bitIcon", 14, 12, 12);
}  // namespace bitIcon

namespace button {
constexpr Field left{"left", 0, 2};
constexpr Field top{"top", 2, 2};          // the key code when left is 0xFFFF (fired by the host)
constexpr Field right{"right", 4, 2};      // inclusive
constexpr Field bottom{"bottom", 6, 2};    // inclusive
constexpr Field returnValue{"returnValue", 8, 2};
constexpr Field unpressedIcon{"unpressedIcon", 10, 2};
constexpr Field pressedIcon{"pressedIcon", 12, 2};
constexpr Field pageGoto{"pageGoto", 14, 2};
constexpr Field overlay{"overlay", 16, 2};
constexpr Field fields[] = {left, top, right, bottom, returnValue, unpressedIcon, pressedIcon, pageGoto, overlay};
PELMORA_LAYOUT("button", 18, 0, 16);
}  // namespace button

namespace batVar {
constexpr int kWritePairs = 8;
constexpr Field left{"left", 0, 2};
constexpr Field top{"top", 2, 2};          // the key code when left is 0xFFFF
constexpr Field right{"right", 4, 2};      // inclusive
constexpr Field bottom{"bottom", 6, 2};    // inclusive
constexpr Field unpressedIcon{"unpressedIcon", 8, 2};
constexpr Field pressedIcon{"pressedIcon", 10, 2};
constexpr Field pageGoto{"pageGoto", 12, 2};
constexpr Field writeAddr{"writeAddr", 14, 2, kWritePairs, 4};   // 0xFFFF: pair not in use
constexpr Field writeValue{"writeValue", 16, 2, kWritePairs, 4};
constexpr Field overlay{"overlay", 46, 2};
constexpr Field fields[] = {left, top, right, bottom, unpressedIcon, pressedIcon, pageGoto, writeAddr, writeValue,
                            overlay};
PELMORA_LAYOUT("batVar", 48, 0, 46);
}  // namespace batVar

namespace popbox {
constexpr Field left{"left", 0, 2};
constexpr Field top{"top", 2, 2};          // the key code when left is 0xFFFF
constexpr Field right{"right", 4, 2};      // exclusive: left + width
constexpr Field bottom{"bottom", 6, 2};    // exclusive: top + height
constexpr Field returnValue{"returnValue", 8, 2};
constexpr Field unpressedIcon{"unpressedIcon", 10, 2};
constexpr Field pressedIcon{"pressedIcon", 12, 2};
constexpr Field pageGoto{"pageGoto", 14, 2};
constexpr Field boxX{"boxX", 16, 2};       // the pop-up page's corner on the panel
constexpr Field boxY{"boxY", 18, 2};
constexpr Field options{"options", 20, 1}; // bit 0: dimming, bit 1: clear the last box
constexpr Field fields[] = {left, top, right, bottom, returnValue, unpressedIcon, pressedIcon, pageGoto, boxX, boxY,
                            options};
PELMORA_LAYOUT("popbox", 21, 0, -1);
}  // namespace popbox

#undef PELMORA_LAYOUT

}  // namespace pelmora::records
