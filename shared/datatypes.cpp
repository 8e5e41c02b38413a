/*
 * Maps a data type name to its element-record code by a linear search of a fixed table.
 */
#include "shared/datatypes.h"

#include <QLatin1String>

namespace pelmora {

quint8 dataTypeCode(const QString &name)
{
    struct Entry {
        const char *name;
        quint8 code;
    };
    static const Entry table[] = {
        {"char", 0x80},    {"short", 0x81},    {"int", 0x82},      {"uchar", 0x00},    {"ushort", 0x01},
        {"uint", 0x02},    {"longlong", 0x83}, {"char_H8", 0x84},  {"uchar_H8", 0x04}, {"bit0", 0x40},
        {"bit1", 0x41},    {"bit2", 0x42},     {"bit3", 0x43},     {"bit4", 0x44},     {"bit5", 0x45},
        {"bit6", 0x46},    {"bit7", 0x47},     {"bit8", 0x48},     {"bit9", 0x49},     {"bit10", 0x4A},
        {"bit11", 0x4B},   {"bit12", 0x4C},    {"bit13", 0x4D},    {"bit14", 0x4E},    {"bit15", 0x4F},
    };
    for (const Entry &entry : table) {
        // The match is exact and case-sensitive: "bit10" gives 0x4A (0x40 + 10), while "Int"
        // matches nothing.
        if (name == QLatin1String(entry.name))
            return entry.code;
    }
    // Unknown names share 0x01 with "ushort", so the code alone cannot tell them apart.
    return 0x01;
}

}  // namespace pelmora
