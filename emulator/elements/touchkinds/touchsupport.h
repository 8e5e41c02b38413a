#pragma once
// What the touch kinds' units share: little-endian fields of their table records, the row
// of a kind pressed on its picture and the refresh of a kind whose pictures own vice
// elements; the hit test, the press phase, the host trigger and the report to the host.

#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"
#include "shared/kindrecords.h"

#include <QtGlobal>

namespace vimbrel {
struct TouchTable;
}

namespace vimbrel::elements {

inline quint16 recordU16(const quint8 *r, int at) { return quint16(r[at] | (r[at + 1] << 8)); }
inline void putRecordU16(quint8 *r, int at, quint16 v)
{
    r[at] = quint8(v);
    r[at + 1] = quint8(v >> 8);
}

// The payload's fields first to last (adjacent in the payload) copied to byte `at` of the
// kind's table record; u24: a colour, the record's fourth byte after it cleared.
constexpr TouchFieldCopy fieldSpan(int at, const pelmora::records::Field &first, const pelmora::records::Field &last,
                                   bool u24 = false)
{
    return TouchFieldCopy{quint8(at), quint8(first.offset), quint8(last.end() - first.offset), u24};
}

// Where the kind's table record keeps a payload field that `span` copies.
constexpr int recordPlace(const TouchFieldCopy &span, const pelmora::records::Field &field)
{
    return span.at + field.offset - span.from;
}

// Places of the nibble-header records (touchtables.h) that every pressed kind shares.
constexpr int kSlideFlagAt = 0;
constexpr int kTypeWordAt = 2;
constexpr int kX1At = 6;
constexpr int kY1At = 8;
constexpr int kX2At = 10;
constexpr int kY2At = 12;
constexpr quint16 kHostControlled = 0xFFFF;  // x1 of an element that only the host fires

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

// Redraws record `index` of a kind pressed on its picture with the vice elements of its
// owner when their variables changed: the pressed picture while the kind holds a press,
// else the unpressed one (the other when one is missing). Host-fired records are not shown.
void refreshOwnerPicture(const TouchTable &table, int index, quint16 page, int unpressedIconAt, int pressedIconAt,
                         int ownerAt);

// Whether the touch point lies in the inclusive rectangle (both x bounds first). A record
// of the slide menu's content (slideFlag non-zero) is relative to the slide area and is
// tested at its scrolled place, only inside the area; without a slide menu it is never hit.
bool touchHit(quint16 x1, quint16 x2, quint16 y1, quint16 y2, quint8 slideFlag);

// The press phase: while the finger is down, the first record of the table that is hit
// while the kind holds no press and no other element holds one becomes the pressed one
// (state 1, activeIndex) and takes the touch; its picture at pressedIconAt is drawn with
// the vice elements of the owner at ownerAt (-1: the kind has none).
void touchPressPhase(TouchTable &table, int pressedIconAt, int ownerAt);
// Whether a release of the kind's pressed record is due: the finger is up and the kind
// holds a press.
bool touchReleaseDue(const TouchTable &table);
// Ends the kind's press: the pressed flag and the global touch are free again.
void touchEndPress(TouchTable &table);
// The record that the pending host trigger names (x1 0xFFFF, y1 the trigger value),
// searched from index 0: its index, the trigger consumed; -1 and the trigger left pending
// when none matches or none is pending.
int takeHostTrigger(const TouchTable &table);

// Hands a report to the host: command 0x41 followed by `data`; the count passed is
// 1 + dataLength (three bytes are left in front for the transport).
void sendHostReport(const quint8 *data, int dataLength);
// Reports one word variable: its address and value, both high byte first.
void reportWordVariable(quint16 address, quint16 value);

}  // namespace vimbrel::elements
