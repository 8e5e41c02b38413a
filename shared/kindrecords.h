#pragma once
// The payload layouts of the element records of the built kinds, one field list per kind.
// The designer's element compilers write the payload through these fields, the emulator's
// elements read it through the same fields, from the record or from the parameter block
// (which holds the first blockCount payload bytes at the same offsets). Every field is
// little-endian: u8, u16, a 3-byte colour or an i32; a repeated field holds `count` values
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

namespace gif {
constexpr int kWriteActions = 8;
constexpr Field controlAddr{"controlAddr", 0, 2};  // the variable that drives the animation
constexpr Field x{"x", 2, 2};
constexpr Field y{"y", 4, 2};
constexpr Field w{"w", 6, 2};
constexpr Field h{"h", 8, 2};
constexpr Field gifId{"gifId", 10, 2};
constexpr Field playAtStart{"playAtStart", 12, 1};
constexpr Field interval{"interval", 13, 1};  // 10 ms units
constexpr Field startCode{"startCode", 14, 2};
constexpr Field stopCode{"stopCode", 16, 2};
constexpr Field dataFormat{"dataFormat", 18, 1};
constexpr Field playOnceCode{"playOnceCode", 19, 2};
constexpr Field writeAddr{"writeAddr", 21, 2, kWriteActions, 4};
constexpr Field writeValue{"writeValue", 23, 2, kWriteActions, 4};
constexpr Field overlay{"overlay", 53, 2};  // the owner id of the widgets drawn over it
constexpr Field fields[] = {controlAddr, x, y, w, h, gifId, playAtStart, interval, startCode, stopCode,
                            dataFormat, playOnceCode, writeAddr, writeValue, overlay};
PELMORA_LAYOUT("gif", 55, 53, 53);
}  // namespace gif

namespace curve {
// x2 and y2 are the last column and row of the rectangle.
constexpr Field x1{"x1", 0, 2};
constexpr Field y1{"y1", 2, 2};
constexpr Field x2{"x2", 4, 2};
constexpr Field y2{"y2", 6, 2};
constexpr Field referenceLine{"y_ReferenceLine", 8, 2};  // pixels below y1
constexpr Field referenceValue{"y_ReferenceLine_referenceValue", 10, 2};
constexpr Field scale{"scale", 12, 2};  // pixels per sample unit x 256
constexpr Field lineColor{"lineColor", 14, 3};
constexpr Field channel{"channel", 17, 1};  // bits 0-6 the channel, bit 7: drawn from the left
constexpr Field spacing{"x_Spacing", 18, 1};
constexpr Field lineWidth{"lineWidth", 19, 1};
constexpr Field fields[] = {x1, y1, x2, y2, referenceLine, referenceValue, scale, lineColor, channel, spacing,
                            lineWidth};
PELMORA_LAYOUT("curve", 20, 20, -1);
}  // namespace curve

namespace autoVar {
constexpr int kWritePairs = 8;
constexpr Field targetAddr{"targetAddr", 0, 2};
constexpr Field dataType{"dataType", 2, 1};
constexpr Field presetAddr{"presetAddr", 3, 2};  // the control variable
constexpr Field loopCode{"loopCode", 5, 2};
constexpr Field onceCode{"onceCode", 7, 2};
constexpr Field stopCode{"stopCode", 9, 2};
// The range bounds are 8-byte big-endian numbers: one byte per value, most significant first.
constexpr Field minValue{"minValue", 11, 1, 8, 1};
constexpr Field maxValue{"maxValue", 19, 1, 8, 1};
constexpr Field stepValue{"stepValue", 27, 2};
constexpr Field interval{"interval", 29, 2};  // 10 ms units
constexpr Field writeAddr{"writeAddr", 31, 2, kWritePairs, 4};
constexpr Field writeValue{"writeAddr_value", 33, 2, kWritePairs, 4};
constexpr Field gradation{"gradation", 63, 1};  // 1 adds the step, 0 subtracts it
constexpr Field reportToHost{"reportToHost", 64, 1};
constexpr Field fields[] = {targetAddr, dataType, presetAddr, loopCode, onceCode, stopCode, minValue, maxValue,
                            stepValue, interval, writeAddr, writeValue, gradation, reportToHost};
PELMORA_LAYOUT("autoVar", 65, 65, -1);
}  // namespace autoVar

namespace camera {
// right and bottom are the last column and row of the window.
constexpr Field writeAddr{"writeAddr", 0, 2};  // the control variable: non-zero shows the picture
constexpr Field left{"left", 2, 2};
constexpr Field top{"top", 4, 2};
constexpr Field right{"right", 6, 2};
constexpr Field bottom{"bottom", 8, 2};
constexpr Field direction{"direction", 10, 1};  // 2 mirrored, 4 turned, other codes flipped
constexpr Field system{"system", 11, 1};
constexpr Field channel{"channel", 12, 1};
constexpr Field contrast{"contrast", 13, 1};
constexpr Field bright{"bright", 14, 1};
constexpr Field saturation{"saturation", 15, 1};
constexpr Field hue{"hue", 16, 1};
constexpr Field blueMode{"blueMode", 17, 1};
constexpr Field fields[] = {writeAddr, left, top, right, bottom, direction, system, channel, contrast, bright,
                            saturation, hue, blueMode};
PELMORA_LAYOUT("camera", 18, 18, -1);
}  // namespace camera

namespace video {
constexpr int kWritePairs = 8;
// The payload is the 22 words of the module's video control variables, in their order.
constexpr Field videoNumber{"videoNumber", 0, 2};  // 0xFFFF: no video file
constexpr Field left{"left", 2, 2};
constexpr Field top{"top", 4, 2};
constexpr Field right{"right", 6, 2};
constexpr Field bottom{"bottom", 8, 2};
constexpr Field mode{"mode", 10, 1};  // playModeCode
constexpr Field progress{"progress", 11, 1};
constexpr Field writeAddr{"writeAddr", 12, 2, kWritePairs, 4};  // written when a single play ends
constexpr Field writeValue{"writeAddr_value", 14, 2, kWritePairs, 4};
constexpr Field fields[] = {videoNumber, left, top, right, bottom, mode, progress, writeAddr, writeValue};
PELMORA_LAYOUT("video", 44, 44, -1);
}  // namespace video

namespace wav {
// The sound word: the sound's number + 1 (0: none), bit 15 set for a repeating sound. The
// element has no parameter block.
constexpr quint16 kRepeatBit = 0x8000;
constexpr Field sound{"sound", 0, 2};
constexpr Field fields[] = {sound};
PELMORA_LAYOUT("wav", 2, 0, -1);
}  // namespace wav

namespace analogClock {
constexpr Field x{"x", 0, 2};
constexpr Field y{"y", 2, 2};
constexpr Field background{"background", 4, 2};
constexpr Field hourLong{"hourHand_L", 6, 1};
constexpr Field hourShort{"hourHand_S", 7, 1};
constexpr Field hourWidth{"hourHand_W", 8, 1};
constexpr Field hourColour{"hourHandColor", 9, 3};
constexpr Field minuteLong{"minuteHand_L", 12, 1};
constexpr Field minuteShort{"minuteHand_S", 13, 1};
constexpr Field minuteWidth{"minuteHand_W", 14, 1};
constexpr Field minuteColour{"minuteHandColor", 15, 3};
constexpr Field secondLong{"secondHand_L", 18, 1};
constexpr Field secondShort{"secondHand_S", 19, 1};
constexpr Field secondWidth{"secondHand_W", 20, 1};
constexpr Field secondColour{"secondHandColor", 21, 3};
constexpr Field centerIcon{"centerIcon", 24, 2};
constexpr Field fields[] = {x, y, background, hourLong, hourShort, hourWidth, hourColour, minuteLong,
                            minuteShort, minuteWidth, minuteColour, secondLong, secondShort, secondWidth,
                            secondColour, centerIcon};
PELMORA_LAYOUT("Clock", 26, 26, -1);
}  // namespace analogClock

namespace needle {
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field background{"background", 2, 2};
constexpr Field x{"x", 4, 2};
constexpr Field y{"y", 6, 2};
constexpr Field w{"w", 8, 2};
constexpr Field h{"h", 10, 2};
constexpr Field pivotX{"pivotX", 12, 2};
constexpr Field pivotY{"pivotY", 14, 2};
constexpr Field startAngle{"startAngle", 16, 2};
constexpr Field finalAngle{"finalAngle", 18, 2};
constexpr Field step{"step", 20, 2};
constexpr Field swing{"swing", 22, 1};
constexpr Field pivotIcon{"pivotIcon", 23, 2};
constexpr Field showNumber{"showNumber", 25, 1};
constexpr Field numberAddr{"numberAddr", 26, 2};
constexpr Field dataType{"dataType", 28, 1};
constexpr Field numberX{"numberX", 29, 2};
constexpr Field numberY{"numberY", 31, 2};
constexpr Field firstIcon{"firstIcon", 33, 2};
constexpr Field lastIcon{"lastIcon", 35, 2};
constexpr Field alignment{"alignment", 37, 1};  // bit 7: leading zeros
constexpr Field integerDigits{"integerDigits", 38, 1};
constexpr Field decimalDigits{"decimalDigits", 39, 1};
constexpr Field needleType{"needleType", 40, 1};
constexpr Field needleW{"needleW", 41, 2};
constexpr Field needleL1{"needleL1", 43, 2};
constexpr Field needleC1{"needleC1", 45, 3};
constexpr Field needleL2{"needleL2", 48, 2};
constexpr Field needleC2{"needleC2", 50, 3};
constexpr Field firstFrame{"firstFrame", 53, 2};
constexpr Field lastFrame{"lastFrame", 55, 2};
constexpr Field needleIcon{"needleIcon", 57, 2};
constexpr Field fields[] = {writeAddr,  background,    x,          y,          w,          h,
                            pivotX,     pivotY,        startAngle, finalAngle, step,       swing,
                            pivotIcon,  showNumber,    numberAddr, dataType,   numberX,    numberY,
                            firstIcon,  lastIcon,      alignment,  integerDigits, decimalDigits, needleType,
                            needleW,    needleL1,      needleC1,   needleL2,   needleC2,   firstFrame,
                            lastFrame,  needleIcon};
PELMORA_LAYOUT("needle", 59, 59, -1);
}  // namespace needle

namespace progress {
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field barX{"barX", 2, 2};  // the bar picture's corner, turned for the screen
constexpr Field barY{"barY", 4, 2};
constexpr Field barIcon{"barIcon", 6, 2};
constexpr Field direction{"direction", 8, 1};  // the growing side after the screen's turn
constexpr Field maxValue{"maxValue", 9, 2};
constexpr Field minValue{"minValue", 11, 2};
constexpr Field x{"x", 13, 2};  // the widget's corner, turned for the screen
constexpr Field y{"y", 15, 2};
constexpr Field background{"background", 17, 2};
constexpr Field fields[] = {writeAddr, barX, barY, barIcon, direction, maxValue, minValue, x, y, background};
PELMORA_LAYOUT("progress", 19, 19, -1);
}  // namespace progress

namespace rProgress {
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field x{"x", 2, 2};
constexpr Field y{"y", 4, 2};
constexpr Field foreground{"foreground", 6, 2};
constexpr Field background{"background", 8, 2};
constexpr Field minValue{"minValue", 10, 2};
constexpr Field maxValue{"maxValue", 12, 2};
constexpr Field startAngle{"startAngle", 14, 2};
constexpr Field finalAngle{"finalAngle", 16, 2};
constexpr Field numberX{"numberX", 18, 2};  // the prompt number's anchor, turned for the screen
constexpr Field numberY{"numberY", 20, 2};
constexpr Field integerDigits{"integerDigits", 22, 1};
constexpr Field decimalDigits{"decimalDigits", 23, 1};
constexpr Field alignment{"alignment", 24, 1};
constexpr Field fontID{"fontID", 25, 1};
constexpr Field fontColor{"fontColor", 26, 3};
constexpr Field firstIcon{"firstIcon", 29, 2};
constexpr Field lastIcon{"lastIcon", 31, 2};
constexpr Field numberMode{"numberMode", 33, 1};  // 0 none, 1 font, 2 icons
constexpr Field overlay{"overlay", 34, 2};
constexpr Field fields[] = {writeAddr, x, y, foreground, background, minValue, maxValue, startAngle, finalAngle,
                            numberX, numberY, integerDigits, decimalDigits, alignment, fontID, fontColor,
                            firstIcon, lastIcon, numberMode, overlay};
// The parameter block is the 34 bytes before the overlay pair.
PELMORA_LAYOUT("rProgress", 36, 34, 34);
}  // namespace rProgress

namespace slmenu {
// Touch element payload; right and bottom lie one past the rectangle.
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field left{"left", 2, 2};
constexpr Field top{"top", 4, 2};
constexpr Field right{"right", 6, 2};
constexpr Field bottom{"bottom", 8, 2};
constexpr Field L1{"L1", 10, 2};
constexpr Field L2{"L2", 12, 2};
constexpr Field direction{"direction", 14, 1};  // bit 0: horizontal on the panel, bit 7: stops at its ends
constexpr Field foreground{"foreground", 15, 2};
constexpr Field background{"background", 17, 2};
constexpr Field minValue{"minValue", 19, 2};
constexpr Field maxValue{"maxValue", 21, 2};
constexpr Field adjStep{"adjStep", 23, 2};
constexpr Field fields[] = {writeAddr, left, top, right, bottom, L1, L2, direction, foreground, background,
                            minValue, maxValue, adjStep};
PELMORA_LAYOUT("slmenu", 25, 0, -1);
}  // namespace slmenu

namespace slidemenuPro {
// Touch element payload; right and bottom are the last pixels of the window.
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field left{"left", 2, 2};
constexpr Field top{"top", 4, 2};
constexpr Field right{"right", 6, 2};
constexpr Field bottom{"bottom", 8, 2};
constexpr Field ID{"ID", 10, 1};
constexpr Field pageGoto{"pageGoto", 11, 2};
constexpr Field direction{"direction", 13, 1};  // bit 0: horizontal on the panel, bit 7: wraps
constexpr Field stop{"stop", 14, 1};
constexpr Field frameWidth{"frameWidth", 15, 2};
constexpr Field frameHeight{"frameHeight", 17, 2};
constexpr Field sIcon{"sIcon", 19, 2};
constexpr Field eIcon{"eIcon", 21, 2};
constexpr Field intervalV{"Interval_V", 23, 2};
constexpr Field intervalH{"Interval_H", 25, 2};
constexpr Field fields[] = {writeAddr, left,  top,   right, bottom,    intervalV, intervalH, ID,
                            pageGoto,  direction, stop, frameWidth, frameHeight, sIcon, eIcon};
PELMORA_LAYOUT("slidemenuPro", 27, 0, -1);
}  // namespace slidemenuPro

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

// The varAdj and slider payloads follow the 3-byte touch header (type word, length); they
// have no parameter block and no overlay pair.
namespace varAdj {
constexpr Field left{"left", 0, 2};      // 0xFFFF for a key triggered by the host's key code
constexpr Field top{"top", 2, 2};        // the key code for a key triggered by the host
constexpr Field right{"right", 4, 2};    // inclusive
constexpr Field bottom{"bottom", 6, 2};  // inclusive
constexpr Field writeAddr{"writeAddr", 8, 2};
constexpr Field dataType{"dataType", 10, 1};
constexpr Field direction{"direction", 11, 1};  // 1 steps up, 0 down
constexpr Field wrap{"wrap", 12, 1};            // 1 wraps at a limit, 0 stops there
constexpr Field adjStep{"adjStep", 13, 2};
constexpr Field maxValue{"maxValue", 15, 2};  // the upper limit before the lower one
constexpr Field minValue{"minValue", 17, 2};
constexpr Field unpressedIcon{"unpressedIcon", 19, 2};
constexpr Field pressedIcon{"pressedIcon", 21, 2};
constexpr Field repeat{"repeat", 23, 1};  // 1 repeats the step while the key is held
constexpr Field fields[] = {left, top, right, bottom, writeAddr, dataType, direction, wrap, adjStep, maxValue,
                            minValue, unpressedIcon, pressedIcon, repeat};
PELMORA_LAYOUT("varAdj", 24, 0, -1);
}  // namespace varAdj

namespace slider {
constexpr Field barX{"barX", 0, 2};
constexpr Field barY{"barY", 2, 2};
constexpr Field barIcon{"barIcon", 4, 2};
constexpr Field writeAddr{"writeAddr", 6, 2};
constexpr Field touchLeft{"touchLeft", 8, 2};
constexpr Field touchTop{"touchTop", 10, 2};
constexpr Field touchRight{"touchRight", 12, 2};    // inclusive
constexpr Field touchBottom{"touchBottom", 14, 2};  // inclusive
constexpr Field slideButton{"slideButton", 16, 2};
constexpr Field direction{"direction", 18, 1};  // turned with the screen
constexpr Field maxValue{"maxValue", 19, 2};    // the upper limit before the lower one
constexpr Field minValue{"minValue", 21, 2};
constexpr Field x{"x", 23, 2};
constexpr Field y{"y", 25, 2};
constexpr Field background{"background", 27, 2};
constexpr Field fields[] = {barX, barY, barIcon, writeAddr, touchLeft, touchTop, touchRight, touchBottom,
                            slideButton, direction, maxValue, minValue, x, y, background};
PELMORA_LAYOUT("slider", 29, 0, -1);
}  // namespace slider

namespace rtouch {
// Touch element payload. The corner and the prompt number's anchor are turned in the page
// frame in every pass; touch_R keeps its low 8 bits only.
constexpr Field writeAddr{"writeAddr", 0, 2};
constexpr Field x{"x", 2, 2};
constexpr Field y{"y", 4, 2};
constexpr Field foreground{"foreground", 6, 2};
constexpr Field background{"background", 8, 2};
constexpr Field slideButton{"slideButton", 10, 2};
constexpr Field slideR{"slide_R", 12, 2};
constexpr Field touchR{"touch_R", 14, 1};
constexpr Field minValue{"minValue", 15, 2};
constexpr Field maxValue{"maxValue", 17, 2};
constexpr Field startAngle{"startAngle", 19, 2};
constexpr Field finalAngle{"finalAngle", 21, 2};
constexpr Field numberX{"numberX", 23, 2};
constexpr Field numberY{"numberY", 25, 2};
constexpr Field integerDigits{"integerDigits", 27, 1};
constexpr Field decimalDigits{"decimalDigits", 28, 1};
constexpr Field alignment{"alignment", 29, 1};
constexpr Field fontID{"fontID", 30, 1};
constexpr Field fontColor{"fontColor", 31, 3};
constexpr Field firstIcon{"firstIcon", 34, 2};
constexpr Field lastIcon{"lastIcon", 36, 2};
constexpr Field numberMode{"numberMode", 38, 1};  // 0 none, 1 font, 2 icons
constexpr Field touch{"touch", 39, 1};            // 1: the ring takes touches
constexpr Field overlay{"overlay", 40, 2};
constexpr Field fields[] = {writeAddr, x, y, foreground, background, slideButton, slideR, touchR, minValue,
                            maxValue, startAngle, finalAngle, numberX, numberY, integerDigits, decimalDigits,
                            alignment, fontID, fontColor, firstIcon, lastIcon, numberMode, touch, overlay};
PELMORA_LAYOUT("rtouch", 42, 0, 40);
}  // namespace rtouch

namespace kbkey {
// Touch element payload of a key of a keyboard page. The rectangle is the key's place on its
// keyboard page (the open keyboard moves it to where the page is shown), turned in the frame
// of the current pass; right and bottom are inclusive.
constexpr Field left{"left", 0, 2};
constexpr Field top{"top", 2, 2};
constexpr Field right{"right", 4, 2};
constexpr Field bottom{"bottom", 6, 2};
constexpr Field keyCode{"keyCode", 8, 2};
constexpr Field pressPage{"pressPage", 10, 2};  // 0xFFFF: no pressed look
constexpr Field fields[] = {left, top, right, bottom, keyCode, pressPage};
PELMORA_LAYOUT("kbkey", 12, 0, -1);
}  // namespace kbkey

// The encoder's display record: the 6-byte header (0E 00, FF FF, u16 length = size - 6), then
// writeAddr and the set items in place order. Every reader steps the record by length + 6.
namespace encoder {
constexpr Field writeAddr{"writeAddr", 0, 2};  // the variable holding the current item
constexpr int kItemsOffset = 2;                // payload byte of the first item
constexpr int kMaxItems = 16;
constexpr Field fields[] = {writeAddr};
PELMORA_LAYOUT("encoder", 2, 0, -1);

// Every item: its mode byte (mode in bits 0-3, report bits above) and the count of the bytes
// after these two. Offsets below are from the item's first byte.
constexpr Field itemMode{"itemMode", 0, 1};
constexpr Field itemLength{"itemLength", 1, 1};
constexpr int kModeMask = 0x0F;
constexpr int kReportBit = 0x80;        // modes 1-3; the single press of mode 4
constexpr int kDoubleReportBit = 0x40;  // mode 4
constexpr int kLongReportBit = 0x20;    // mode 4
// Bytes after the mode and length bytes, by mode (index 0 unused).
constexpr int kItemLength[5] = {0, 0x22, 0x0A, 0x08, 0x68};

// An action: a page (0xFFFF: none) and eight (address, value) pairs; an address of 0xFFFF
// writes nothing. Mode 1 holds one at byte 2, mode 4 three at 2, 37 and 72.
constexpr int kActionPairs = 8;
constexpr Field actionPage{"page", 0, 2};
constexpr Field actionAddr{"addr", 2, 2, kActionPairs, 4};
constexpr Field actionValue{"value", 4, 2, kActionPairs, 4};
constexpr int kActionSize = 34;
constexpr int kSingleAction = 2;
constexpr Field doubleClickTimeGap{"doubleClickTimeGap", 36, 1};  // 50 ms units
constexpr int kDoubleAction = 37;
constexpr Field longPressDuration{"longPressDuration", 71, 1};    // 50 ms units
constexpr int kLongAction = 72;

// Modes 2 and 3: one signed 16-bit variable, its limits (maximum first) and step.
constexpr Field adjWriteAddr{"writeAddr", 2, 2};
constexpr Field adjMaxValue{"maxValue", 4, 2};
constexpr Field adjMinValue{"minValue", 6, 2};
constexpr Field adjStep{"adjStep", 8, 2};
constexpr Field gradation{"gradation", 10, 1};  // mode 2: 1 steps up
constexpr Field loop{"loop", 11, 1};            // mode 2: 1 wraps to the other limit
}  // namespace encoder
// The keypad and the two keyboard entries: a touch area that opens a keyboard page at a
// corner of the panel; the points inside that page are turned within the page.
namespace keypad {
constexpr Field left{"left", 0, 2};      // 0xFFFF for a keypad opened by the host's key code
constexpr Field top{"top", 2, 2};        // the key code for a keypad opened by the host
constexpr Field right{"right", 4, 2};    // inclusive
constexpr Field bottom{"bottom", 6, 2};  // inclusive
constexpr Field writeAddr{"writeAddr", 8, 2};
constexpr Field dataType{"dataType", 10, 1};
constexpr Field integerDigit{"integerDigit", 11, 1};
constexpr Field decimalDigit{"decimalDigit", 12, 1};
constexpr Field keypadX{"keypadX", 13, 2};  // the keypad page's corner on the panel
constexpr Field keypadY{"keypadY", 15, 2};
constexpr Field inputX{"inputX", 17, 2};    // the typed text inside the keypad page
constexpr Field inputY{"inputY", 19, 2};
constexpr Field fontID{"fontID", 21, 1};
constexpr Field fontWidth{"fontWidth", 22, 1};
constexpr Field cursorColour{"cursorColour", 23, 1};  // 0 black, 1 white
constexpr Field pageID{"pageID", 24, 2};
constexpr Field inputLimit{"inputLimit", 26, 1};
constexpr Field inputMax{"inputMax", 27, 4};  // i32; the upper limit before the lower one
constexpr Field inputMin{"inputMin", 31, 4};  // i32
constexpr Field alignment{"alignment", 35, 1};
constexpr Field fontColor{"fontColor", 36, 3};
constexpr Field fields[] = {left, top, right, bottom, writeAddr, dataType, integerDigit, decimalDigit, keypadX,
                            keypadY, inputX, inputY, fontID, fontWidth, cursorColour, pageID, inputLimit, inputMax,
                            inputMin, alignment, fontColor};
PELMORA_LAYOUT("keypad", 39, 0, -1);
}  // namespace keypad

namespace enkeyB {
constexpr Field left{"left", 0, 2};
constexpr Field top{"top", 2, 2};
constexpr Field right{"right", 4, 2};    // inclusive
constexpr Field bottom{"bottom", 6, 2};  // inclusive
constexpr Field writeAddr{"writeAddr", 8, 2};
constexpr Field wordLength{"wordLength", 10, 2};
constexpr Field inputMode{"inputMode", 12, 1};  // 0 starts empty, 1 with the variable's text
constexpr Field fontID{"fontID", 13, 1};
constexpr Field fontWidth{"fontWidth", 14, 1};
constexpr Field fontHeight{"fontHeight", 15, 1};
constexpr Field cursorColour{"cursorColour", 16, 1};
constexpr Field fontColor{"fontColor", 17, 3};
constexpr Field entryX{"entryX", 20, 2};  // the entry box inside the keyboard page
constexpr Field entryY{"entryY", 22, 2};
constexpr Field pageID{"pageID", 24, 2};
constexpr Field keyboardX{"keyboardX", 26, 2};  // the keyboard page's corner on the panel
constexpr Field keyboardY{"keyboardY", 28, 2};
constexpr Field displayFormat{"displayFormat", 30, 1};  // 1 masks the text
constexpr Field fields[] = {left, top, right, bottom, writeAddr, wordLength, inputMode, fontID, fontWidth,
                            fontHeight, cursorColour, fontColor, entryX, entryY, pageID, keyboardX, keyboardY,
                            displayFormat};
PELMORA_LAYOUT("enkeyB", 31, 0, -1);
}  // namespace enkeyB

namespace cnkeyB {
constexpr Field left{"left", 0, 2};
constexpr Field top{"top", 2, 2};
constexpr Field right{"right", 4, 2};    // inclusive
constexpr Field bottom{"bottom", 6, 2};  // inclusive
constexpr Field writeAddr{"writeAddr", 8, 2};
constexpr Field wordLength{"wordLength", 10, 2};
constexpr Field displayMode{"displayMode", 12, 1};  // 0 starts empty, 1 with the variable's text
constexpr Field textFont{"textFont", 13, 1};
constexpr Field textWidth{"textWidth", 14, 1};
constexpr Field textHeight{"textHeight", 15, 1};
constexpr Field pinyinFont{"pinyinFont", 16, 1};
constexpr Field pinyinWidth{"pinyinWidth", 17, 1};
constexpr Field pinyinHeight{"pinyinHeight", 18, 1};
constexpr Field cursorColour{"cursorColour", 19, 1};
constexpr Field inputTextColor{"inputTextColor", 20, 3};
constexpr Field inputTextX{"inputTextX", 23, 2};  // points inside the keyboard page
constexpr Field inputTextY{"inputTextY", 25, 2};
constexpr Field hintColor{"hintColor", 27, 3};
constexpr Field pinyinHintX{"pinyinHintX", 30, 2};
constexpr Field pinyinHintY{"pinyinHintY", 32, 2};
constexpr Field charHintX{"charHintX", 34, 2};
constexpr Field charHintY{"charHintY", 36, 2};
constexpr Field textSpacing{"textSpacing", 38, 1};
constexpr Field pageID{"pageID", 39, 2};
constexpr Field keyboardX{"keyboardX", 41, 2};  // the keyboard page's corner on the panel
constexpr Field keyboardY{"keyboardY", 43, 2};
constexpr Field fields[] = {left, top, right, bottom, writeAddr, wordLength, displayMode, textFont, textWidth,
                            textHeight, pinyinFont, pinyinWidth, pinyinHeight, cursorColour, inputTextColor,
                            inputTextX, inputTextY, hintColor, pinyinHintX, pinyinHintY, charHintX, charHintY,
                            textSpacing, pageID, keyboardX, keyboardY};
PELMORA_LAYOUT("cnkeyB", 45, 0, -1);
}  // namespace cnkeyB

#undef PELMORA_LAYOUT

}  // namespace pelmora::records
