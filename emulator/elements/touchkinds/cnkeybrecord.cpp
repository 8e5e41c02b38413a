/*
 * Owns the single cnkeyB state as a function-local static and reads fields from its copied record.
 * 16-bit words are read through recordU16, 32-bit values in host byte order, and colours as three
 * little-endian bytes, so 0x10 0x20 0x30 gives 0x302010.
 */
#include "emulator/elements/touchkinds/cnkeybrecord.h"

#include "emulator/elements/touchkinds/touchsupport.h"

#include <cstring>

namespace vimbrel::elements {

CnkeyBState &cnkeyBState()
{
    static CnkeyBState state;
    return state;
}

const quint8 *cnkeyBRecord() { return cnkeyBState().record; }
quint16 cnkeyBField16(int at) { return recordU16(cnkeyBState().record, at); }
quint32 cnkeyBField32(int at)
{
    quint32 v = 0;
    std::memcpy(&v, cnkeyBState().record + at, 4);
    return v;
}
quint32 cnkeyBColour(int at)
{
    const quint8 *r = cnkeyBState().record;
    return quint32(r[at]) | quint32(r[at + 1]) << 8 | quint32(r[at + 2]) << 16;
}

}  // namespace vimbrel::elements
