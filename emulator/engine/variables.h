#pragma once
// The module's variable memory: 0x7100 16-bit variables (addresses 0x0000-0x70FF), each
// stored big-endian at byte 2A, with the shadow copy of the values last drawn, the queue of
// system writes that the one-second tick hands to the frame loop, and the host trigger.
// Element records and the window name any 16-bit address; every access here is bounded:
// a read outside the memory gives 0, a write outside it is dropped, so no address can
// reach other engine state. Engine thread only.

#include <QtGlobal>

namespace vimbrel {

constexpr quint32 kVariableCount = 0x7100;
constexpr quint32 kVariableBytes = 2 * kVariableCount;  // 0xE200
constexpr quint32 kUserVariableCount = 0x7000;            // 0x0000-0x6FFF
constexpr quint32 kSystemVariableFirst = 0x7000;
constexpr int kPendingSystemWriteRoom = 8;

struct VariableMemory {
    quint8 bytes[kVariableBytes];
};

struct PendingSystemWrites {
    quint8 count = 0;
    quint16 addresses[kPendingSystemWriteRoom] = {};
};

struct HostTrigger {
    quint8 pending = 0;
    quint16 value = 0;
};

extern VariableMemory variableMemory;
extern VariableMemory variableShadow;
extern PendingSystemWrites pendingSystemWrites;
extern HostTrigger hostTrigger;

// All variables and the shadow 0, the queue empty, no trigger (program start, tests).
void resetVariables();
// The queue empty and no trigger; the variables and their shadow keep their values (another
// image is loaded: one without initial variables runs on the values the last one left).
void clearVariableRequests();

quint16 readVariable(quint32 address);
void writeVariable(quint32 address, quint16 value);
quint8 variableLowByte(quint32 address);
void setVariableLowByte(quint32 address, quint8 value);
quint16 readShadowVariable(quint32 address);
void writeShadowVariable(quint32 address, quint16 value);

// Bytes of the memory from byte offset on (byte 2A is the high byte of variable A):
// bytes outside the memory read as 0 and are not written.
void readVariableBytes(quint32 byteOffset, void *destination, int length);
void writeVariableBytes(quint32 byteOffset, const void *source, int length);

// Appends a system address; false (nothing queued) when the queue is full.
bool queueSystemWrite(quint16 address);
// Takes the entry queued last; false when the queue is empty.
bool takeSystemWrite(quint16 *address);

}  // namespace vimbrel
