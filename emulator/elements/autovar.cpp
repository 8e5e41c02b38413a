/*
 * Emulates the autoVar element. Each autoVar record on a page becomes an entry in one
 * fixed-capacity table. Device ticks add to every entry's elapsed count and raise `tickFlag`.
 * `autoVar_tick` then runs each due entry whose control variable holds its loop or once code,
 * stepping the target variable by `stepValue` within `minValue` and `maxValue`. When a once run
 * reaches its end bound, it writes the stop code, may report the target to the host, and writes
 * its address/value pairs. `autoVar_clear` empties the table and bumps `pageGeneration`, which
 * stops any loop still walking the old table.
 */
#include "emulator/elements/autovar.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"

#include <limits>

namespace vimbrel::elements {

namespace rec = pelmora::records;
namespace av = pelmora::records::autoVar;

namespace {

// `autoVar_load` appends entries up to `kAutoVarCapacity` and `autoVar_refill` replaces them in
// place; only `autoVar_clear` empties the table.
AutoVarTable table;

// Data type codes the autoVar steps.
enum : quint8 {
    Uchar = 0x00, Ushort = 0x01, Uint = 0x02,
    Char = 0x80, Short = 0x81, Int = 0x82, LongLong = 0x83,
};

// Pair addresses above this value are skipped when a once run ends.
constexpr quint16 kLastPairAddress = 0x71FF;
// A pair that writes this address gets its system write only after all pairs are written.
constexpr quint16 kPageVariable = 0x7000;

// The value bytes a target of the type holds: 0 for the types the autoVar does not step.
int valueBytes(quint8 dataType)
{
    switch (dataType) {
    // The byte types still occupy one 16-bit variable, so they report 2 bytes.
    case Uchar: case Char: case Ushort: case Short: return 2;
    case Uint: case Int: return 4;
    case LongLong: return 8;
    default: return 0;
    }
}

qint64 signExtended32(quint32 v) { return qint64(qint32(v)); }

qint64 readTarget(const AutoVarEntry &e)
{
    const quint16 a = e.targetAddr;
    switch (e.dataType) {
    // Byte types live in the variable's low byte; Char reads it as signed, so 0xFF reads as -1.
    case Uchar: return variableLowByte(a);
    case Char: return qint8(variableLowByte(a));
    case Ushort: return readVariable(a);
    case Short: return qint16(readVariable(a));
    case Uint:
    // Two variables, the high word at a and the low word at a + 1, form 32 bits that
    // `signExtended32` widens to 64.
    case Int: return signExtended32(quint32(readVariable(a)) << 16 | readVariable(a + 1u));
    case LongLong: {
        quint8 bytes[8];
        // `readVariableBytes` takes a byte offset, hence 2 * a; the eight bytes are decoded by the
        // same rule as the bounds.
        readVariableBytes(2u * a, bytes, 8);
        return autoVarBound(bytes);
    }
    default: return 0;
    }
}

void writeTarget(const AutoVarEntry &e, qint64 value)
{
    const quint16 a = e.targetAddr;
    // The value is cut to the target's width when written.
    const quint64 u = quint64(value);
    switch (e.dataType) {
    case Uchar: case Char: setVariableLowByte(a, quint8(u)); return;
    case Ushort: case Short: writeVariable(a, quint16(u)); return;
    case Uint: case Int:
        writeVariable(a, quint16(u >> 16));
        writeVariable(a + 1u, quint16(u));
        return;
    case LongLong:
        for (int i = 0; i < 4; ++i)
            writeVariable(a + quint32(i), quint16(u >> (48 - 16 * i)));
        return;
    default: return;
    }
}

qint64 plus(qint64 v, quint16 s)
{
    // Saturates instead of overflowing: adding 5 to max - 1 gives max.
    return v > std::numeric_limits<qint64>::max() - s ? std::numeric_limits<qint64>::max() : v + s;
}

qint64 minus(qint64 v, quint16 s)
{
    // Saturates at the minimum the same way: subtracting 5 from min + 1 gives min.
    return v < std::numeric_limits<qint64>::min() + s ? std::numeric_limits<qint64>::min() : v - s;
}

// The next value; *ended is set when a once run reached its end bound.
qint64 nextValue(const AutoVarEntry &e, bool once, qint64 v, bool *ended)
{
    const qint64 lo = e.minValue;
    const qint64 hi = e.maxValue;
    const quint16 s = e.stepValue;
    *ended = false;
    // Gradation 1 steps up. As a loop with lo 0, hi 10 and step 3, v = 9 gives 10 (clamped) and v
    // = 10 wraps to 0.
    if (e.gradation == 1) {
        const qint64 n = plus(v, s);
        if (!once)
            return (n < lo || v >= hi) ? lo : n > hi ? hi : n;
        // A once run is clamped into [lo, hi] and ends when it lands on hi: v = 9 gives 10 and
        // sets ended.
        const qint64 r = qMax(lo, qMin(n, hi));
        *ended = r == hi;
        return r;
    }
    // Gradation 0 steps down. As a loop with lo 0, hi 10 and step 3, v = 2 gives 0 (clamped) and v
    // = 0 wraps to 10.
    if (e.gradation == 0) {
        const qint64 n = minus(v, s);
        if (!once)
            return (v > lo && n < lo) ? lo : (n > hi || v <= lo) ? hi : n;
        // A once run that would pass below lo ends at lo, and one that reaches lo exactly also
        // ends.
        if (n < lo) {
            *ended = true;
            return lo;
        }
        const qint64 r = qMin(n, hi);
        *ended = r == lo;
        return r;
    }
    // Any other gradation leaves the value unchanged and never ends.
    return v;
}

void report(const AutoVarEntry &e)
{
    const int bytes = valueBytes(e.dataType);
    // Types with no byte count are never sent, and nothing is sent while no host hook is set.
    if (bytes == 0 || !pageOps().sendToHost)
        return;
    // Bytes 0 to 2 stay zero, bytes 4 and 5 hold the target address high byte first, and the value
    // bytes start at byte 6.
    quint8 frame[3 + 3 + 8] = {};
    frame[3] = 0x41;
    frame[4] = quint8(e.targetAddr >> 8);
    frame[5] = quint8(e.targetAddr);
    readVariableBytes(2u * e.targetAddr, frame + 6, bytes);
    pageOps().sendToHost(frame, 3 + bytes);
}

// Incremented whenever the table is emptied: a write that changed the page ends the
// steps of the table that was left.
quint32 pageGeneration = 0;

AutoVarEntry entryOf(quint8 mode, const QByteArray &record)
{
    // The payload is read by the autoVar layout; mode is the element's `fromVariableMemory` flag
    // as `registerAutoVar` passes it.
    const Payload p = readPayload(mode, record, av::layout.payloadLength);
    AutoVarEntry e;
    e.targetAddr = quint16(payloadField(p, av::targetAddr));
    e.dataType = quint8(payloadField(p, av::dataType));
    e.presetAddr = quint16(payloadField(p, av::presetAddr));
    e.loopCode = quint16(payloadField(p, av::loopCode));
    e.onceCode = quint16(payloadField(p, av::onceCode));
    e.stopCode = quint16(payloadField(p, av::stopCode));
    // Each bound is eight single-byte fields, decoded by `autoVarBound`.
    quint8 bound[8];
    for (int i = 0; i < 8; ++i)
        bound[i] = quint8(payloadField(p, av::minValue, i));
    e.minValue = autoVarBound(bound);
    for (int i = 0; i < 8; ++i)
        bound[i] = quint8(payloadField(p, av::maxValue, i));
    e.maxValue = autoVarBound(bound);
    e.stepValue = quint16(payloadField(p, av::stepValue));
    e.interval = quint16(payloadField(p, av::interval));
    e.gradation = quint8(payloadField(p, av::gradation));
    e.reportToHost = quint8(payloadField(p, av::reportToHost));
    for (int i = 0; i < kAutoVarPairs; ++i) {
        e.address[i] = quint16(payloadField(p, av::writeAddr, i));
        e.value[i] = quint16(payloadField(p, av::writeValue, i));
    }
    return e;
}

}  // namespace

const AutoVarTable &autoVarTable() { return table; }

// Reads the eight bytes big-endian, but when the low word's top bit is set, the high word is
// forced to all ones. So 00 00 00 00 FF FF FF FE gives -2, while 00 00 00 01 00 00 00 05 gives
// 4294967301.
qint64 autoVarBound(const quint8 *b)
{
    quint32 high = quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
    const quint32 low = quint32(b[4]) << 24 | quint32(b[5]) << 16 | quint32(b[6]) << 8 | b[7];
    if (low & 0x80000000u)
        high = 0xFFFFFFFFu;
    return qint64(quint64(high) << 32 | low);
}

void autoVar_load(quint8 mode, const QByteArray &record)
{
    // Once the table is full, further records are dropped without notice.
    if (table.count >= kAutoVarCapacity)
        return;
    table.entries[table.count] = entryOf(mode, record);
    ++table.count;
}

void autoVar_refill(quint8 mode, const QByteArray &record, int index)
{
    if (index < 0 || index >= table.count)
        return;
    // `elapsed` is carried over, so refilling an entry does not restart its interval.
    const quint16 elapsed = table.entries[index].elapsed;
    table.entries[index] = entryOf(mode, record);
    table.entries[index].elapsed = elapsed;
}

void autoVar_deviceTick(int ticks)
{
    for (int i = 0; i < table.count; ++i) {
        AutoVarEntry &e = table.entries[i];
        // Negative tick counts add nothing, and `elapsed` stops at 0xFFFF rather than wrapping.
        e.elapsed = quint16(qMin(int(e.elapsed) + qMax(ticks, 0), 0xFFFF));
    }
    // `autoVar_tick` does its work only while this flag is set and clears it, so it works at most
    // once per batch of device ticks.
    table.tickFlag = 1;
}

void autoVar_tick()
{
    if (table.count == 0 || table.tickFlag == 0)
        return;
    table.tickFlag = 0;
    const quint32 generation = pageGeneration;
    // The loop stops as soon as a run changed the page, because the table it walks has been
    // cleared.
    for (int i = 0; i < table.count && generation == pageGeneration; ++i) {
        if (table.entries[i].elapsed < table.entries[i].interval)
            continue;
        const quint16 control = readVariable(table.entries[i].presetAddr);
        if (control == table.entries[i].loopCode || control == table.entries[i].onceCode)
            autoVar_run(i);
        // `elapsed` is reset for every due entry, whether it ran or not, unless the table was
        // replaced.
        if (generation == pageGeneration)
            table.entries[i].elapsed = 0;
    }
}

void autoVar_run(int index)
{
    if (index < 0 || index >= table.count)
        return;
    // A copy is taken because the writes below may clear the table, and the copy keeps the entry's
    // values.
    const AutoVarEntry e = table.entries[index];
    const quint16 control = readVariable(e.presetAddr);
    // When the loop and once codes are equal, the run counts as a loop, not a once.
    const bool once = control != e.loopCode && control == e.onceCode;
    if (control != e.loopCode && control != e.onceCode)
        return;
    bool ended = false;
    writeTarget(e, nextValue(e, once, readTarget(e), &ended));
    // The generation is captured before the calls that may clear the table, so a page change
    // during them is noticed below.
    const quint32 generation = pageGeneration;
    if (e.targetAddr >= kSystemVariableFirst)
        systemVariableWrite(e.targetAddr);
    refreshPageAfterWrite(engine.currentPage);
    // Loops and unfinished once runs stop here, as does a run whose writes replaced the page.
    if (!ended || generation != pageGeneration)
        return;
    // While the control holds the stop code, `autoVar_tick` skips this entry, unless the stop code
    // equals the loop or once code.
    writeVariable(e.presetAddr, e.stopCode);
    if (e.reportToHost == 1)
        report(e);
    bool pageWrite = false;
    // System addresses above the page variable get their write hook at once, while the page
    // variable waits until every pair has been written.
    for (int i = 0; i < kAutoVarPairs; ++i) {
        const quint16 address = e.address[i];
        if (address > kLastPairAddress)
            continue;
        writeVariable(address, e.value[i]);
        if (address == kPageVariable)
            pageWrite = true;
        else if (address > kPageVariable)
            systemVariableWrite(address);
    }
    if (pageWrite)
        systemVariableWrite(kPageVariable);
    refreshPageAfterWrite(engine.currentPage);
}

void autoVar_clear()
{
    // The entries, the count and `tickFlag` all return to their defaults.
    table = AutoVarTable();
    ++pageGeneration;
}

void registerAutoVar(DisplayKindOps base)
{
    // draw appends each autoVar record of the page, and refill replaces the entry at the given
    // index.
    base.draw = [](const ElementRecord &e, int) { autoVar_load(e.fromVariableMemory, recordBytes(e)); };
    base.refill = [](const ElementRecord &e, int index) {
        autoVar_refill(e.fromVariableMemory, recordBytes(e), index);
    };
    base.tick = autoVar_tick;
    registerDisplayKind(pelmora::elements::AutoVar, base);
    // Registration starts from an empty table and bumps the generation.
    autoVar_clear();
    // The previous hook is kept and passed to `callHook` before this element's own work, so other
    // elements' tick hooks keep running.
    frameHooks.deviceTicks = [previous = frameHooks.deviceTicks](int ticks) {
        callHook(previous, ticks);
        autoVar_deviceTick(ticks);
    };
    // A page reset clears the table, which also ends any run in progress through `pageGeneration`.
    frameHooks.resetPageRuntime = [previous = frameHooks.resetPageRuntime](PageChange change) {
        callHook(previous, change);
        autoVar_clear();
    };
}

}  // namespace vimbrel::elements
