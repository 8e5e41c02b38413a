#pragma once
// The module's calendar clock and the one-second tick. The clock is set from the host's
// clock when the engine starts, advanced by secondTick and set by the host through the
// clock variables. secondTick also counts the running timer elements of the page and the
// timers carried over from pages left, and performs the actions of a timer that ends.
// Engine thread only: the window's second tick reaches it through the request queue.

#include <QDateTime>
#include <QtGlobal>

#include <functional>

namespace vimbrel {

struct RtcState {
    quint16 year = 2010;
    quint8 month = 1;
    quint8 day = 1;
    quint8 hour = 0;
    quint8 minute = 0;
    quint8 second = 0;
    quint8 weekday = 5;      // 0 Sunday .. 6 Saturday; 1 January 2010 was a Friday
    quint64 dayCount = 0;    // days since 2010-01-01
    quint16 convertedDay = 0;
};

// Once-a-second flags, raised by secondTick, cleared by the element ticks that act on them.
struct SecondFlags {
    quint8 clockSecondFlag = 0;
    quint8 rtcSecondFlag = 0;
    quint8 uitimerSecondFlag = 0;
};

// A timer element as the one-second tick counts it (the uitimer kind fills the tables).
struct UitimerRecord {
    quint16 presetAddress = 0xFFFF;
    quint16 timeAddress = 0xFFFF;
    quint16 controlAddress = 0xFFFF;
    quint8 countMode = 0;       // 0 down, 1 up
    quint8 globalCounting = 0;  // kept on a page change in the carry-over table
    quint8 reportFlag = 0;
    quint16 actionAddresses[8] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    quint16 actionValues[8] = {};
};

// The designer places at most 8 timers on a page; each table holds 64, so a page's timers
// and those carried over from many pages fit. Records beyond a table's room are not taken.
struct UitimerTable {
    static constexpr int capacity = 64;
    quint8 count = 0;
    UitimerRecord records[capacity];
    bool append(const UitimerRecord &record);
};

extern RtcState rtcState;
extern SecondFlags secondFlags;
extern UitimerTable uitimerTable;    // the timers of the page
extern UitimerTable carryOverTable;  // global-counting timers of pages left
// Report of a timer's actions to the host: 36 bytes, bytes 0-2 left for the transport,
// command 0x41 at byte 3, the pairs from byte 4 on; length 33 (from byte 3 on). Empty:
// nothing is reported.
extern std::function<void(const quint8 *buffer, int length)> sendToHost;

// The clock at 2010-01-01 00:00:00, flags 0, both timer tables empty.
void resetClock();

int isLeapYearDiv4(int year);
// Weekday of a date of the years 2000-2099 by the month-key rule, 0 = Sunday.
quint8 weekdayOf(int year, int month, int day);

// Sets the clock from the given host time (the engine passes QDateTime::currentDateTime())
// and writes it into the clock variables.
void rtcFromHostClock(const QDateTime &now);
void rtcAddSecond();
void rtcSet(quint16 year, quint8 month, quint8 day, quint8 hour, quint8 minute, quint8 second);
void rtcFromSystemVariables();
// Copies the clock into the low bytes of 0x7002-0x7008 (year - 2000 ... weekday).
void copyClockToVariables();
void secondTick();

}  // namespace vimbrel
