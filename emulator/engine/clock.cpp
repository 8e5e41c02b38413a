/*
 * Holds the calendar clock, both timer tables and the host report sink. The date is kept as
 * dayCount since 2010-01-01 plus the time of day, and year, month and day are derived from
 * dayCount only when the day changes. secondTick advances the clock, raises the second flags,
 * counts the page's timers and then the carried-over ones. When a timer ends, its control variable
 * goes to 0, its action pairs are written, and a report to the host follows if the timer asks for
 * one.
 */
#include "emulator/engine/clock.h"

#include "emulator/engine/variables.h"

namespace vimbrel {

RtcState rtcState;
SecondFlags secondFlags;
UitimerTable uitimerTable;
UitimerTable carryOverTable;
std::function<void(const quint8 *buffer, int length)> sendToHost;

namespace {

constexpr quint8 kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr quint8 kMonthKeys[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};

int monthLength(int year, int month)
{
    return month == 2 && isLeapYearDiv4(year) ? 29 : kMonthDays[month - 1];
}

// dayCount to year, month and day; skipped when the day did not change since the last call.
void convertDayCount()
{
    const quint16 low = quint16(rtcState.dayCount);
    if (low == rtcState.convertedDay)
        return;
    rtcState.convertedDay = low;
    quint64 rest = rtcState.dayCount;
    int year = 2010;
    // Example: dayCount 1095 leaves 365 for 2012, a leap year, so the loop breaks and the month
    // loop ends at December with rest 30, which gives 31 December 2012.
    while (rest > 364) {
        const int length = isLeapYearDiv4(year) ? 366 : 365;
        if (length == 366 && rest == 365)
            break;  // 31 December of a leap year
        rest -= quint64(length);
        ++year;
    }
    int month = 1;
    while (month < 12 && rest >= quint64(monthLength(year, month))) {
        rest -= quint64(monthLength(year, month));
        ++month;
    }
    rtcState.year = quint16(year);
    rtcState.month = quint8(month);
    rtcState.day = quint8(rest + 1);
}

// Year - 2000, month, day, hour, minute and second into the low bytes of 0x7002-0x7007.
void writeDateTimeVariables()
{
    const quint8 fields[6] = {quint8(rtcState.year - 2000), rtcState.month, rtcState.day,
                              rtcState.hour, rtcState.minute, rtcState.second};
    for (int i = 0; i < 6; ++i)
        setVariableLowByte(quint32(0x7002 + i), fields[i]);
}

// Up to eight pairs are written; those above 0x70FE are skipped, and those above 0x6FFF are also
// queued as system writes.
void performActions(const UitimerRecord &timer)
{
    for (int i = 0; i < 8; ++i) {
        const quint16 address = timer.actionAddresses[i];
        if (address > 0x70FE)
            continue;
        writeVariable(address, timer.actionValues[i]);
        if (address > 0x6FFF)
            queueSystemWrite(address);
    }
    if (timer.reportFlag != 1 || !sendToHost)
        return;
    quint8 buffer[36] = {};
    buffer[3] = 0x41;
    // All eight pairs are reported, including the ones skipped above.
    for (int i = 0; i < 8; ++i) {
        buffer[4 + 4 * i] = quint8(timer.actionAddresses[i] >> 8);
        buffer[5 + 4 * i] = quint8(timer.actionAddresses[i]);
        buffer[6 + 4 * i] = quint8(timer.actionValues[i] >> 8);
        buffer[7 + 4 * i] = quint8(timer.actionValues[i]);
    }
    sendToHost(buffer, 33);
}

void countPageTimers()
{
    for (int n = 0; n < uitimerTable.count; ++n) {
        const UitimerRecord &timer = uitimerTable.records[n];
        // Only control 1 counts; a countMode above 1 is never counted.
        if (readVariable(timer.controlAddress) != 1)
            continue;
        const quint16 time = readVariable(timer.timeAddress);
        // A down timer ends on the tick after it reaches 0, and an up timer on the tick after it
        // reaches its preset.
        if (timer.countMode == 0) {
            if (time != 0) {
                writeVariable(timer.timeAddress, quint16(time - 1));
                continue;
            }
        } else if (timer.countMode == 1) {
            if (time < readVariable(timer.presetAddress)) {
                writeVariable(timer.timeAddress, quint16(time + 1));
                continue;
            }
        } else {
            continue;
        }
        writeVariable(timer.controlAddress, 0);
        performActions(timer);
        // If an action set the control variable again, an up-counting timer is advanced one more
        // step in this same tick.
        if (timer.countMode == 1 && readVariable(timer.controlAddress) != 0)
            writeVariable(timer.timeAddress, quint16(readVariable(timer.timeAddress) + 1));
    }
}

void countCarriedOverTimers()
{
    int i = 0;
    while (i < carryOverTable.count) {
        const UitimerRecord &timer = carryOverTable.records[i];
        // Unlike a page timer, a carried timer ends in the same tick that its count reaches 0 or
        // its preset; a down timer already at 0 ends at once.
        if (readVariable(timer.controlAddress) != 1 || timer.countMode > 1) {
            ++i;
            continue;
        }
        bool ended = false;
        const quint16 time = readVariable(timer.timeAddress);
        if (timer.countMode == 0) {
            if (time == 0) {
                ended = true;
            } else {
                writeVariable(timer.timeAddress, quint16(time - 1));
                ended = time - 1 == 0;
            }
        } else {
            writeVariable(timer.timeAddress, quint16(time + 1));
            ended = quint16(time + 1) >= readVariable(timer.presetAddress);
        }
        if (!ended) {
            ++i;
            continue;
        }
        // Stopped like a page timer: a carried timer left running would fire a second
        // time as soon as its page is shown again.
        writeVariable(timer.controlAddress, 0);
        performActions(timer);
        const bool wasLast = i == carryOverTable.count - 1;
        // The last record moves into slot i and i is not advanced, so the moved record is still
        // counted in this tick.
        carryOverTable.records[i] = carryOverTable.records[carryOverTable.count - 1];
        --carryOverTable.count;
        if (wasLast)
            return;
    }
}

}  // namespace

bool UitimerTable::append(const UitimerRecord &record)
{
    if (count >= capacity)
        return false;
    records[count++] = record;
    return true;
}

void resetClock()
{
    rtcState = RtcState();
    secondFlags = SecondFlags();
    uitimerTable.count = 0;
    carryOverTable.count = 0;
    // sendToHost is cleared too, so nothing is reported until it is set again.
    sendToHost = nullptr;
}

int isLeapYearDiv4(int year)
{
    // Uses the full Gregorian rule (2000 is a leap year, 2100 is not) and returns 1 or 0.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

quint8 weekdayOf(int year, int month, int day)
{
    // Example: 2010-01-01 gives d 110 and k (110 + 27) % 7 = 4, so 0 + 1 + 4 = 5 (Friday). The
    // final + 7 keeps the result within 0-6.
    if (month < 1 || month > 12)
        month = 1;
    const int d = year % 100 + 100;
    const int k = (d + d / 4) % 7;
    const int januaryOrFebruaryOfLeap = d % 4 == 0 && month <= 2 ? 1 : 0;
    return quint8(((kMonthKeys[month - 1] + day + k - januaryOrFebruaryOfLeap) % 7 + 7) % 7);
}

void copyClockToVariables()
{
    writeDateTimeVariables();
    setVariableLowByte(0x7008, rtcState.weekday);
}

void rtcFromHostClock(const QDateTime &now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // For years outside 2010-2099, rtcSet returns early: these fields keep the host date while
    // dayCount stays as it was.
    rtcState.year = quint16(date.year());
    rtcState.month = quint8(date.month());
    rtcState.day = quint8(date.day());
    rtcState.hour = quint8(time.hour());
    rtcState.minute = quint8(time.minute());
    rtcState.second = quint8(time.second());
    rtcState.weekday = weekdayOf(date.year(), date.month(), date.day());
    writeDateTimeVariables();
    rtcSet(rtcState.year, rtcState.month, rtcState.day, rtcState.hour, rtcState.minute, rtcState.second);
}

// Only a day rollover touches the date, through dayCount; weekday is not changed here.
void rtcAddSecond()
{
    if (++rtcState.second < 60)
        return;
    rtcState.second = 0;
    if (++rtcState.minute < 60)
        return;
    rtcState.minute = 0;
    if (++rtcState.hour < 24)
        return;
    rtcState.hour = 0;
    ++rtcState.dayCount;
    convertDayCount();
}

void rtcSet(quint16 year, quint8 month, quint8 day, quint8 hour, quint8 minute, quint8 second)
{
    // A year outside the range leaves the clock unchanged.
    if (year < 2010 || year > 2099)
        return;
    // Months and days the host wrote outside the calendar are limited to it.
    month = quint8(qBound(1, int(month), 12));
    // The day is limited to 31, not to the month's length, so 31 February 2011 gives 61 days,
    // which converts to 3 March.
    day = quint8(qBound(1, int(day), 31));
    quint64 days = 0;
    for (int y = 2010; y < year; ++y)
        days += isLeapYearDiv4(y) ? 366 : 365;
    for (int m = 1; m < month; ++m)
        days += quint64(monthLength(year, m));
    days += quint64(day - 1);
    rtcState.dayCount = days;
    rtcState.convertedDay = quint16(~days);  // force the conversion
    convertDayCount();
    rtcState.hour = qMin<quint8>(hour, 23);
    rtcState.minute = qMin<quint8>(minute, 59);
    rtcState.second = qMin<quint8>(second, 59);
}

// No range checks are made and dayCount is not changed here; only rtcSet sets dayCount.
void rtcFromSystemVariables()
{
    rtcState.year = quint16(2000 + variableLowByte(0x7002));
    rtcState.month = variableLowByte(0x7003);
    rtcState.day = variableLowByte(0x7004);
    rtcState.hour = variableLowByte(0x7005);
    rtcState.minute = variableLowByte(0x7006);
    rtcState.second = variableLowByte(0x7007);
    rtcState.weekday = weekdayOf(rtcState.year, rtcState.month, rtcState.day);
}

void secondTick()
{
    rtcAddSecond();
    // uitimer_tick clears its own flag; the timers are counted after the clock has moved on.
    secondFlags.rtcSecondFlag = secondFlags.clockSecondFlag = secondFlags.uitimerSecondFlag = 1;
    countPageTimers();
    countCarriedOverTimers();
}

}  // namespace vimbrel
