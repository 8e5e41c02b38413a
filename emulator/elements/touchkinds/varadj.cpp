// varAdj: a key that adds a step to a variable or takes it away, keeping it between its
// limits (stopping there or wrapping round). It steps at the release of a tap, again and
// again while held when it repeats, and once for each host trigger.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"

#include <cstring>

#include <iterator>

namespace vimbrel::elements {

namespace {

// Record places (touchtables.h: nibble header, fields from byte 6).
constexpr int kWriteAddrAt = 14;
constexpr int kDataTypeAt = 16;
constexpr int kAddingAt = 17;
constexpr int kWrapAt = 18;
constexpr int kStepAt = 20;
constexpr int kSignedMinAt = 22;
constexpr int kSignedMaxAt = 24;
constexpr int kUnsignedMinAt = 26;
constexpr int kUnsignedMaxAt = 28;
constexpr int kRepeatAt = 30;
constexpr int kUnpressedIconAt = 32;
constexpr int kPressedIconAt = 34;
constexpr int kRecordSize = 36;
constexpr quint16 kReportingVarAdj = 0xC003;
// The highest variable a varAdj adjusts; above it a key only takes and frees the touch.
constexpr quint16 kHighestAdjusted = 0x70FE;

// Ticks of 10 ms a held key waits for its first repeat and then between repeats: the step
// comes when the count passes them.
constexpr int kFirstRepeatTicks = 50;
constexpr int kNextRepeatTicks = 10;

// The repeat state lives in the table's activeFlag (0 none, 1 waiting for the first repeat,
// 2 repeating), so the page change and a drag clear it with the press; the counter counts
// the device ticks while it is not 0.
constexpr quint8 kNoRepeat = 0;
constexpr quint8 kFirstRepeat = 1;
constexpr quint8 kRepeating = 2;
quint8 repeatTicks = 0;

enum DataType : quint8 {
    UChar = 0x00, UShort = 0x01, UInt = 0x02, Char = 0x80, Short = 0x81, Int = 0x82, LongLong = 0x83,
    FirstBit = 0x40, LastBit = 0x4F,
};

namespace vf = pelmora::records::varAdj;
const TouchFieldCopy kFields[] = {fieldSpan(6, vf::left, vf::wrap),     fieldSpan(20, vf::adjStep, vf::adjStep),
                                  fieldSpan(30, vf::repeat, vf::repeat), fieldSpan(32, vf::unpressedIcon, vf::unpressedIcon),
                                  fieldSpan(34, vf::pressedIcon, vf::pressedIcon)};

void fill(const quint8 *p, quint8 *r, bool offscreen)
{
    copyTouchFields(kFields, int(std::size(kFields)), p, r);
    // Signed and unsigned types keep their limits in different slots.
    const bool signedType = (p[10] & 0x80) || offscreen;
    std::memcpy(r + (signedType ? kSignedMaxAt : kUnsignedMaxAt), p + 15, 2);
    std::memcpy(r + (signedType ? kSignedMinAt : kUnsignedMinAt), p + 17, 2);
}

void load(int, quint8 *r, bool offscreen)
{
    addPopupToCorners(r, false);
    drawTouchIcon(r, kUnpressedIconAt, -1, offscreen);
}

qint64 bounded(qint64 n, qint64 low, qint64 high, bool adding, bool wrap)
{
    if (adding) {
        if (n > high)
            return wrap ? low : high;
        return n < low ? low : n;
    }
    if (n < low)
        return wrap ? high : low;
    return n > high ? high : n;
}

quint32 readU32(quint16 a) { return quint32(readVariable(a)) << 16 | readVariable(quint32(a) + 1); }
void writeU32(quint16 a, quint32 v)
{
    writeVariable(a, quint16(v >> 16));
    writeVariable(quint32(a) + 1, quint16(v));
}

// The value of the variable by its type (reading a uint with its top bit set first puts
// 0x40 in its top byte); false for a type the key does not adjust.
bool readValue(quint8 type, quint16 a, qint64 *v)
{
    switch (type) {
    case UChar: *v = variableLowByte(a); return true;
    case Char: *v = qint8(variableLowByte(a)); return true;
    case UShort: *v = readVariable(a); return true;
    case Short: *v = qint16(readVariable(a)); return true;
    case UInt:
        if (readVariable(a) & 0x8000)
            writeVariable(a, quint16((readVariable(a) & 0x00FF) | 0x4000));
        *v = qint32(readU32(a));
        return true;
    case Int: *v = qint32(readU32(a)); return true;
    case LongLong: {
        const bool negative = readVariable(a) & 0x8000;
        *v = qint32(quint32(readVariable(quint32(a) + 3)) | (negative ? 0x80000000u : 0u));
        return true;
    }
    default: return false;
    }
}

void writeValue(quint8 type, quint16 a, qint64 n)
{
    switch (type) {
    case UChar:
    case Char: setVariableLowByte(a, quint8(n)); return;
    case UShort:
    case Short: writeVariable(a, quint16(n)); return;
    case UInt:
    case Int: writeU32(a, quint32(qint32(n))); return;
    case LongLong: {
        const quint16 fill = n < 0 ? 0xFFFF : 0;
        for (quint32 k = 0; k < 3; ++k)
            writeVariable(quint32(a) + k, fill);
        writeVariable(quint32(a) + 3, quint16(n));
        return;
    }
    default: return;
    }
}

// One step of the record's variable; a bit type inverts its bit whatever the direction.
void step(const quint8 *r)
{
    const quint16 a = recordU16(r, kWriteAddrAt);
    const quint8 type = r[kDataTypeAt];
    if (type >= FirstBit && type <= LastBit) {
        writeVariable(a, readVariable(a) ^ quint16(1u << (type - FirstBit)));
        return;
    }
    qint64 v = 0;
    if (!readValue(type, a, &v))
        return;
    const bool isSigned = type & 0x80;
    const qint64 low = isSigned ? qint16(recordU16(r, kSignedMinAt)) : recordU16(r, kUnsignedMinAt);
    const qint64 high = isSigned ? qint16(recordU16(r, kSignedMaxAt)) : recordU16(r, kUnsignedMaxAt);
    const bool adding = r[kAddingAt] == 1;
    const qint64 n = adding ? v + recordU16(r, kStepAt) : v - recordU16(r, kStepAt);
    writeValue(type, a, bounded(n, low, high, adding, r[kWrapAt] != 0));
}

// The address and the variable's bytes as they now stand: one word, two for uint and int,
// four for longlong; nothing for the types the key does not adjust.
void report(const quint8 *r)
{
    if (recordU16(r, kTypeWordAt) != kReportingVarAdj)
        return;
    const quint16 a = recordU16(r, kWriteAddrAt);
    const quint8 type = r[kDataTypeAt];
    int words = 0;
    if (type == UChar || type == Char || type == UShort || type == Short || (type >= FirstBit && type <= LastBit))
        words = 1;
    else if (type == UInt || type == Int)
        words = 2;
    else if (type == LongLong)
        words = 4;
    if (words == 0)
        return;
    quint8 data[2 + 8] = {quint8(a >> 8), quint8(a)};
    for (int k = 0; k < words; ++k) {
        const quint16 w = readVariable(quint32(a) + quint32(k));
        data[2 + 2 * k] = quint8(w >> 8);
        data[3 + 2 * k] = quint8(w);
    }
    sendHostReport(data, 2 + 2 * words);
}

void afterWrite(quint16 a)
{
    if (a > 0x6FFF)
        systemVariableWrite(a);
    refreshPageAfterWrite(engine.currentPage);
}

void varAdj_touch()
{
    TouchTable &t = *touchTable(TouchVarAdj);
    const bool wasPressed = t.state != 0;
    touchPressPhase(t, kPressedIconAt, -1);
    if (!wasPressed && t.state != 0) {
        const quint8 *pressed = t.record(t.activeIndex);
        t.activeFlag = pressed && pressed[kRepeatAt] == 1 ? kFirstRepeat : kNoRepeat;
        repeatTicks = 0;
    }

    // A copy: a write of 0x7000 refills the table.
    quint8 r[kRecordSize];
    const bool repeatDue = (t.activeFlag == kFirstRepeat && repeatTicks > kFirstRepeatTicks)
        || (t.activeFlag == kRepeating && repeatTicks > kNextRepeatTicks);
    if (repeatDue && engineRuntime.touch.touchDown == 1 && t.state != 0 && t.record(t.activeIndex)) {
        t.activeFlag = kRepeating;
        repeatTicks = 0;
        std::memcpy(r, t.record(t.activeIndex), sizeof r);
        const quint16 a = recordU16(r, kWriteAddrAt);
        if (a <= kHighestAdjusted) {
            step(r);
            afterWrite(a);
        }
    }

    const int fired = takeHostTrigger(t);
    if (fired >= 0) {
        std::memcpy(r, t.record(fired), sizeof r);
        const quint16 a = recordU16(r, kWriteAddrAt);
        if (a <= kHighestAdjusted) {
            step(r);
            report(r);
            drawTouchIcon(r, kUnpressedIconAt, -1, false);
            afterWrite(a);
        }
    }

    if (!touchReleaseDue(t) || !t.record(t.activeIndex))
        return;
    std::memcpy(r, t.record(t.activeIndex), sizeof r);
    const quint16 a = recordU16(r, kWriteAddrAt);
    const bool adjusted = a <= kHighestAdjusted;
    if (adjusted) {
        step(r);
        report(r);
    }
    // A key above the adjusted range changes nothing but is let go like any other.
    drawTouchIcon(r, kUnpressedIconAt, -1, false);
    touchEndPress(t);
    t.activeFlag = kNoRepeat;
    repeatTicks = 0;
    if (adjusted)
        afterWrite(a);
}

void deviceTicks(int ticks)
{
    if (touchTable(TouchVarAdj)->activeFlag != kNoRepeat)
        repeatTicks = quint8(qMin(255, repeatTicks + ticks));
}

}  // namespace

void registerVarAdj()
{
    TouchKindOps o = pressedPictureKind(kRecordSize, fill, load, 2);
    o.touch = varAdj_touch;
    o.drawReleased = [](int index) {
        if (const quint8 *r = touchTable(TouchVarAdj)->record(index))
            drawTouchIcon(r, kUnpressedIconAt, -1, false);
    };
    registerTouchKind(TouchVarAdj, o);
    repeatTicks = 0;
    frameHooks.deviceTicks = [previous = frameHooks.deviceTicks](int ticks) {
        callHook(previous, ticks);
        deviceTicks(ticks);
    };
}

}  // namespace vimbrel::elements
