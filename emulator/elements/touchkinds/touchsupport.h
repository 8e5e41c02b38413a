#pragma once
// What the touch kinds' units share: little-endian fields of their table records and the
// refresh of a kind whose pictures own vice elements.

#include "emulator/engine/elementdispatch.h"

#include <QtGlobal>

namespace vimbrel::elements {

inline quint16 recordU16(const quint8 *r, int at) { return quint16(r[at] | (r[at + 1] << 8)); }
inline void putRecordU16(quint8 *r, int at, quint16 v)
{
    r[at] = quint8(v);
    r[at + 1] = quint8(v >> 8);
}

// Runs the row's refreshOwned for every record of table `code` (button, batVar).
void refreshOwnedRecords(int code, quint16 page);

}  // namespace vimbrel::elements
