#pragma once
// The RTC element (display type 6): the module's date and time as a row of numbered icons
// in one of twelve formats, redrawn once a second. Its table, tick flag and clock source
// are in elementstate.h; the date and time and the second flag are the engine's (clock.h).

#include "emulator/elements/elementstate.h"

#include <QByteArray>
#include <QVector>

namespace vimbrel::elements {

// Icon offsets (from firstIcon) that a format shows: 0-9 digits, 10 time separator, 11
// after the year, 12 after the month, 13 after the day, 14 + weekday. -1 marks the gap
// between date and time (formats 0 and 8). fourDigitYear: the year always in four digits.
QVector<int> rtcIconOffsets(int displayFormat, const RtcTime &time, bool fourDigitYear = false);

void RTC_load(quint8 mode, const QByteArray &record);
// Reads entry index's position, first icon and format again from a changed block.
void RTC_refill(quint8 mode, const QByteArray &record, int index);
void RTC_tick();
void RTC_draw(int entry, bool clearTail);
void RTC_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth);

}  // namespace vimbrel::elements
