/*
 * Holds the variable memory, its shadow copy, the system-write queue and the host trigger as
 * globals. Variables are read and written as big-endian words through two bounded helpers. Word
 * access checks the address against kVariableCount and byte access is clipped to kVariableBytes,
 * so an out-of-range read gives 0 and an out-of-range write is dropped. resetVariables zeroes both
 * memories and then clears the requests, while clearVariableRequests alone leaves the values in
 * place. The eight-entry system-write queue is used last in, first out.
 */
#include "emulator/engine/variables.h"

#include <cstring>

namespace vimbrel {

VariableMemory variableMemory;
VariableMemory variableShadow;
PendingSystemWrites pendingSystemWrites;
HostTrigger hostTrigger;

namespace {

quint16 wordAt(const VariableMemory &memory, quint32 address)
{
    if (address >= kVariableCount)
        return 0;
    // Variable A's high byte sits at byte 2A and its low byte at 2A+1: variable 0x7000 is the word
    // made of bytes 0xE000 (high) and 0xE001.
    return quint16(memory.bytes[2 * address] << 8 | memory.bytes[2 * address + 1]);
}

void putWord(VariableMemory &memory, quint32 address, quint16 value)
{
    if (address >= kVariableCount)
        return;
    memory.bytes[2 * address] = quint8(value >> 8);
    memory.bytes[2 * address + 1] = quint8(value);
}

}  // namespace

void resetVariables()
{
    std::memset(variableMemory.bytes, 0, sizeof variableMemory.bytes);
    std::memset(variableShadow.bytes, 0, sizeof variableShadow.bytes);
    clearVariableRequests();
}

void clearVariableRequests()
{
    pendingSystemWrites = PendingSystemWrites();
    hostTrigger = HostTrigger();
}

quint16 readVariable(quint32 address) { return wordAt(variableMemory, address); }
void writeVariable(quint32 address, quint16 value) { putWord(variableMemory, address, value); }
quint16 readShadowVariable(quint32 address) { return wordAt(variableShadow, address); }
void writeShadowVariable(quint32 address, quint16 value) { putWord(variableShadow, address, value); }

quint8 variableLowByte(quint32 address)
{
    return address < kVariableCount ? variableMemory.bytes[2 * address + 1] : 0;
}

void setVariableLowByte(quint32 address, quint8 value)
{
    if (address < kVariableCount)
        variableMemory.bytes[2 * address + 1] = value;
}

void readVariableBytes(quint32 byteOffset, void *destination, int length)
{
    if (length <= 0)
        return;
    auto *out = static_cast<quint8 *>(destination);
    // The destination is zeroed first so bytes past the memory end read as 0. With byteOffset
    // 0xE1FF and length 4, one byte is copied and three stay 0.
    std::memset(out, 0, size_t(length));
    if (byteOffset >= kVariableBytes)
        return;
    const quint32 available = kVariableBytes - byteOffset;
    std::memcpy(out, variableMemory.bytes + byteOffset, qMin<quint32>(available, quint32(length)));
}

void writeVariableBytes(quint32 byteOffset, const void *source, int length)
{
    if (length <= 0 || byteOffset >= kVariableBytes)
        return;
    const quint32 available = kVariableBytes - byteOffset;
    // Only the part inside the memory is written; the rest of the source is ignored.
    std::memcpy(variableMemory.bytes + byteOffset, source, qMin<quint32>(available, quint32(length)));
}

bool queueSystemWrite(quint16 address)
{
    // A full queue refuses the address and leaves the queue unchanged.
    if (pendingSystemWrites.count >= kPendingSystemWriteRoom)
        return false;
    pendingSystemWrites.addresses[pendingSystemWrites.count] = address;
    ++pendingSystemWrites.count;
    return true;
}

bool takeSystemWrite(quint16 *address)
{
    if (pendingSystemWrites.count == 0)
        return false;
    // The newest entry comes out first: after queueing 0x7001 and then 0x7002, the first take
    // gives 0x7002.
    --pendingSystemWrites.count;
    *address = pendingSystemWrites.addresses[pendingSystemWrites.count];
    return true;
}

}  // namespace vimbrel
