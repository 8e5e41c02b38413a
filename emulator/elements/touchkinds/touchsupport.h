#pragma once
// What the touch kinds' units share: little-endian fields of their table records, the row
// of a kind pressed on its picture and the refresh of a kind whose pictures own vice elements.

#include "emulator/engine/elementdispatch.h"

#include <QtGlobal>

namespace vimbrel::elements {

inline quint16 recordU16(const quint8 *r, int at) { return quint16(r[at] | (r[at + 1] << 8)); }
inline void putRecordU16(quint8 *r, int at, quint16 v)
{
    r[at] = quint8(v);
    r[at + 1] = quint8(v >> 8);
}

// The row of a kind pressed on its picture (button, varAdj, batVar): drawn off screen too,
// its press state kept and cleared by a sliding-page drag, polled in the first round at
// pollRank.
inline TouchKindOps pressedPictureKind(int recordSize, void (*fill)(const quint8 *, quint8 *, bool),
                                       void (*load)(int, quint8 *, bool), quint8 pollRank)
{
    TouchKindOps o;
    o.recordSize = recordSize;
    o.fill = fill;
    o.load = load;
    o.drawnOffscreen = true;
    o.dragClearsState = true;
    o.pressState = true;
    o.poll = TouchPoll::First;
    o.pollRank = pollRank;
    return o;
}

// Runs the row's refreshOwned for every record of table `code` (button, batVar).
void refreshOwnedRecords(int code, quint16 page);

}  // namespace vimbrel::elements
