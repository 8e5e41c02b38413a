#pragma once
// The autoVar (display type 17): an invisible element that steps a target variable at a
// fixed interval while its control variable holds the loop or the once code. A loop runs
// between the bounds and wraps; a once run stops at its end bound, then writes the stop
// code into the control variable, reports the target to the host when asked and performs
// its eight (address, value) writes. Engine thread only.

#include "emulator/engine/elementdispatch.h"

#include <QByteArray>
#include <QtGlobal>

namespace vimbrel::elements {

constexpr int kAutoVarCapacity = 64;
constexpr int kAutoVarPairs = 8;

struct AutoVarEntry {
    quint16 targetAddr = 0;
    quint8 dataType = 0;
    quint16 presetAddr = 0;  // the control variable
    quint16 loopCode = 0;
    quint16 onceCode = 0;
    quint16 stopCode = 0;
    qint64 minValue = 0;
    qint64 maxValue = 0;
    quint16 stepValue = 0;
    quint16 interval = 0;  // device ticks
    quint16 elapsed = 0;   // device ticks since the last check
    quint8 gradation = 0;  // 1 adds the step, 0 subtracts it, others keep the value
    quint8 reportToHost = 0;
    quint16 address[kAutoVarPairs] = {};
    quint16 value[kAutoVarPairs] = {};
};

struct AutoVarTable {
    AutoVarEntry entries[kAutoVarCapacity];
    quint8 count = 0;
    quint8 tickFlag = 0;
};

const AutoVarTable &autoVarTable();

// Appends the element (mode 0 from the record, 1 from its parameter block); an element
// beyond the table's room is skipped.
void autoVar_load(quint8 mode, const QByteArray &record);
// Rewrites entry `index` from its changed parameter block, keeping its elapsed count.
void autoVar_refill(quint8 mode, const QByteArray &record, int index);
// Device ticks of 10 ms passed: every entry counts them and the tick flag is set.
void autoVar_deviceTick(int ticks);
void autoVar_tick();
void autoVar_run(int index);
// The table empty (page changes, tests).
void autoVar_clear();

// A bound as the payload stores it: 8 bytes big-endian, the low half's sign bit copied
// into the high half.
qint64 autoVarBound(const quint8 *bigEndian8);

// Registers the kind's row from the refresh row `base` and joins its device tick and its
// page reset to the frame loop.
void registerAutoVar(DisplayKindOps base);

}  // namespace vimbrel::elements
