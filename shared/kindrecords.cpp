/*
 * Reads and writes the little-endian fields of element payloads by their Field descriptions, finds
 * a field's place in a vice record, and reads the fields shared by number and pngNumber through a
 * NumberFieldSet.
 */
#include "shared/kindrecords.h"

namespace pelmora::records {

quint32 getField(const uchar *payload, int available, const Field &field, int index)
{
    // Value index of a repeated field: uitimer's writeValue index 2 lies at 18 + 2 × 4 = 26.
    const int at = field.offset + index * field.stride;
    quint32 value = 0;
    for (int k = 0; k < field.width; ++k)
        if (at + k >= 0 && at + k < available)
            value |= quint32(payload[at + k]) << (8 * k);
    return value;
}

void putField(uchar *payload, const Field &field, quint32 value, int index)
{
    // No length is passed: the payload must hold every byte the field's value `index` covers.
    uchar *p = payload + field.offset + index * field.stride;
    for (int k = 0; k < field.width; ++k)
        p[k] = uchar((value >> (8 * k)) & 0xFF);
}

Field viceField(const Field &field, int overlayOffset)
{
    Field moved = field;
    // A field after the overlay pair moves down by 2 (label's labelMode 26 becomes 24); the pair's
    // own field and those before it stay, and a kind with no pair (-1) changes nothing.
    if (overlayOffset >= 0 && field.offset > overlayOffset)
        moved.offset -= 2;
    return moved;
}

NumberFields readNumberFields(const uchar *payload, int available, const NumberFieldSet &set)
{
    NumberFields f;
    f.writeAddr = quint16(getField(payload, available, set.writeAddr));
    f.dataType = quint8(getField(payload, available, set.dataType));
    f.x = int(getField(payload, available, set.x));
    f.y = int(getField(payload, available, set.y));
    f.integerDigits = int(getField(payload, available, set.integerDigits));
    f.decimalDigits = int(getField(payload, available, set.decimalDigits));
    const quint32 alignment = getField(payload, available, set.alignment);
    // Bit 7 is split off as the leading-zero flag.
    f.alignment = quint8(alignment & ~quint32(kLeadingZeroBit));
    f.leadingZero = (alignment & kLeadingZeroBit) != 0;
    return f;
}

}  // namespace pelmora::records
