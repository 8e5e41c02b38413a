// The calendar clock, the one-second tick and the timers it counts.

#include "emulator/engine/clock.h"
#include "emulator/engine/variables.h"

#include <QtTest>

using namespace vimbrel;

namespace {

struct Date {
    int year, month, day, hour, minute, second;
};

// Copies the six calendar fields out of rtcState and widens each to int, so a Date read from the
// clock compares field by field with a row's expected Date.
Date clockDate()
{
    return {rtcState.year, rtcState.month, rtcState.day, rtcState.hour, rtcState.minute, rtcState.second};
}

// Builds a timer record with preset, time and control variables at 0x10, 0x11 and 0x12. Its single
// action writes actionValue into actionAddress. The default 0xFFFF address is for tests that never
// look at the action.
UitimerRecord timer(quint8 mode, quint16 actionAddress = 0xFFFF, quint16 actionValue = 0)
{
    UitimerRecord record;
    record.presetAddress = 0x10;
    record.timeAddress = 0x11;
    record.controlAddress = 0x12;
    record.countMode = mode;
    record.actionAddresses[0] = actionAddress;
    record.actionValues[0] = actionValue;
    return record;
}

// Two counting-down timers carried over from the previous page, both running: the first
// at 0x11 with time first (action: 7 into 0x20), the second at 0x31 with time second
// (action: 8 into 0x21).
void carryOverTwoRunningTimers(quint16 first, quint16 second)
{
    // The second record gets its own time and control variables at 0x31 and 0x32, so the two
    // timers do not count or stop through the same variables.
    UitimerRecord later = timer(0, 0x21, 8);
    later.timeAddress = 0x31;
    later.controlAddress = 0x32;
    carryOverTable.append(timer(0, 0x20, 7));
    carryOverTable.append(later);
    writeVariable(0x11, first);
    // Control value 1 marks a timer as running; stoppedTimerDoesNotCount shows that 2 does not.
    writeVariable(0x12, 1);
    writeVariable(0x31, second);
    writeVariable(0x32, 1);
}

// Ticks until the control variable falls to 0; -1 when it does not within limit ticks.
int ticksUntilEnd(int limit = 20)
{
    // Counting starts at 1, so the result is the number of secondTick calls up to and including
    // the one that cleared 0x12. Only the control variable at 0x12 is watched, so only a timer
    // built with timer() ends the loop.
    for (int tick = 1; tick <= limit; ++tick) {
        secondTick();
        if (readVariable(0x12) == 0)
            return tick;
    }
    return -1;
}

}  // namespace

// Needed for QTest::addColumn<Date> and QFETCH to carry the struct through data rows.
Q_DECLARE_METATYPE(Date)

class TestEngineClock : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so every case starts from a reset clock
    // and reset variable memory.
    void init()
    {
        resetClock();
        resetVariables();
    }

    // Each row starts one second before a boundary. 2024 is divisible by 4, so 28 February rolls
    // to the 29th, while 2023 goes to 1 March. The 2012 rows check that 30 December does not end a
    // 366-day year but 31 December does.
    void addSecondRollsTheCalendar_data()
    {
        QTest::addColumn<Date>("start");
        QTest::addColumn<Date>("expected");
        QTest::newRow("leap February") << Date{2024, 2, 28, 23, 59, 59} << Date{2024, 2, 29, 0, 0, 0};
        QTest::newRow("plain February") << Date{2023, 2, 28, 23, 59, 59} << Date{2023, 3, 1, 0, 0, 0};
        QTest::newRow("end of a leap year") << Date{2012, 12, 30, 23, 59, 59} << Date{2012, 12, 31, 0, 0, 0};
        QTest::newRow("new year after a leap year") << Date{2012, 12, 31, 23, 59, 59} << Date{2013, 1, 1, 0, 0, 0};
        QTest::newRow("minute") << Date{2030, 6, 15, 10, 20, 59} << Date{2030, 6, 15, 10, 21, 0};
        QTest::newRow("hour") << Date{2030, 6, 15, 10, 59, 59} << Date{2030, 6, 15, 11, 0, 0};
        QTest::newRow("month of 30 days") << Date{2025, 4, 30, 23, 59, 59} << Date{2025, 5, 1, 0, 0, 0};
    }

    void addSecondRollsTheCalendar()
    {
        QFETCH(Date, start);
        QFETCH(Date, expected);
        // rtcSet takes the year as quint16 and the other fields as quint8, so the row's ints are
        // narrowed here.
        rtcSet(quint16(start.year), quint8(start.month), quint8(start.day), quint8(start.hour),
               quint8(start.minute), quint8(start.second));
        rtcAddSecond();
        const Date got = clockDate();
        // All six fields go into one vector, so a single assertion checks the whole moment.
        QCOMPARE(QVector<int>({got.year, got.month, got.day, got.hour, got.minute, got.second}),
                 QVector<int>({expected.year, expected.month, expected.day, expected.hour, expected.minute,
                               expected.second}));
    }

    // One year on each side of the range, chosen because the test below expects rtcSet to leave
    // the clock untouched for both.
    void setOutsideTheYearsChangesNothing_data()
    {
        QTest::addColumn<int>("year");
        QTest::newRow("2100") << 2100;
        QTest::newRow("2009") << 2009;
    }

    void setOutsideTheYearsChangesNothing()
    {
        QFETCH(int, year);
        rtcSet(2020, 5, 6, 7, 8, 9);
        const quint64 days = rtcState.dayCount;
        rtcSet(quint16(year), 1, 2, 3, 4, 5);
        QCOMPARE(rtcState.year, quint16(2020));
        QCOMPARE(rtcState.day, quint8(6));
        QCOMPARE(rtcState.second, quint8(9));
        QCOMPARE(rtcState.dayCount, days);
    }

    void setLimitsTimeAndCalendar()
    {
        // Each out-of-range field is clamped rather than refused: month 0 becomes 1, day 40
        // becomes 31, hour 30 becomes 23, minute 70 becomes 59 and second 99 becomes 59.
        rtcSet(2011, 0, 40, 30, 70, 99);
        QCOMPARE(rtcState.month, quint8(1));
        QCOMPARE(rtcState.day, quint8(31));
        QCOMPARE(rtcState.hour, quint8(23));
        QCOMPARE(rtcState.minute, quint8(59));
        QCOMPARE(rtcState.second, quint8(59));
        // 365 + 30 = 395 is the number of days from 1 January 2010 to 31 January 2011: all of
        // 2010, plus 30 days into January.
        QCOMPARE(rtcState.dayCount, quint64(365 + 30));
    }

    // Weekdays run from Sunday 0 to Saturday 6; 1 January 2024 was a Monday, so it gives 1. The
    // rows span 2010 to 2099.
    void weekdays_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("weekday");
        QTest::newRow("29 February 2024") << 2024 << 2 << 29 << 4;
        QTest::newRow("1 January 2010") << 2010 << 1 << 1 << 5;
        QTest::newRow("1 January 2024") << 2024 << 1 << 1 << 1;
        QTest::newRow("14 December 2026") << 2026 << 12 << 14 << 1;
        QTest::newRow("31 December 2099") << 2099 << 12 << 31 << 4;
    }

    void weekdays()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, weekday);
        QCOMPARE(int(weekdayOf(year, month, day)), weekday);
        // QDate numbers Monday 1 to Sunday 7; taking it % 7 turns Sunday into 0, which matches
        // weekdayOf's numbering.
        QCOMPARE(int(weekdayOf(year, month, day)), QDate(year, month, day).dayOfWeek() % 7);
    }

    // 29 February 2024 was a Thursday (4). After one tick the date is 1 March, but the weekday
    // still reads 4: the second tick rolls the date without working the weekday out again.
    void weekdayStaysOverMidnight()
    {
        rtcFromHostClock(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
        QCOMPARE(rtcState.weekday, quint8(4));
        secondTick();
        QCOMPARE(rtcState.day, quint8(1));
        QCOMPARE(rtcState.month, quint8(3));
        QCOMPARE(rtcState.weekday, quint8(4));
    }

    void hostClockSetsTheVariables()
    {
        // The host time lands in the low bytes of 0x7002..0x7007 as year minus 2000, month, day,
        // hour, minute and second. 14 December 2026 was a Monday, so the weekday is 1.
        rtcFromHostClock(QDateTime(QDate(2026, 12, 14), QTime(4, 45, 30)));
        QCOMPARE(variableLowByte(0x7002), quint8(26));
        QCOMPARE(variableLowByte(0x7003), quint8(12));
        QCOMPARE(variableLowByte(0x7004), quint8(14));
        QCOMPARE(variableLowByte(0x7005), quint8(4));
        QCOMPARE(variableLowByte(0x7006), quint8(45));
        QCOMPARE(variableLowByte(0x7007), quint8(30));
        QCOMPARE(rtcState.weekday, quint8(1));
    }

    void hostClockOutsideTheYearsKeepsTheDayCount()
    {
        rtcSet(2020, 1, 1, 0, 0, 0);
        const quint64 days = rtcState.dayCount;
        // 2105 is outside the range that rtcSet accepts. The host clock still copies the fields,
        // and 0x7002 gets 2105 - 2000 = 105, but the day count stays the value from the 2020 set.
        rtcFromHostClock(QDateTime(QDate(2105, 3, 4), QTime(1, 2, 3)));
        QCOMPARE(rtcState.year, quint16(2105));
        QCOMPARE(rtcState.day, quint8(4));
        QCOMPARE(variableLowByte(0x7002), quint8(105));
        QCOMPARE(rtcState.dayCount, days);
    }

    void systemVariablesLoadTheClock()
    {
        // The bytes spell 29 February 2024 13:14:15 in the layout that rtcFromHostClock writes.
        // The year byte 24 is read back as 2024, and the weekday is worked out as Thursday (4).
        const quint8 values[] = {24, 2, 29, 13, 14, 15};
        for (int i = 0; i < 6; ++i)
            writeVariable(quint32(0x7002 + i), values[i]);
        rtcFromSystemVariables();
        QCOMPARE(rtcState.year, quint16(2024));
        QCOMPARE(rtcState.hour, quint8(13));
        QCOMPARE(rtcState.weekday, quint8(4));
        // copyClockToVariables puts the weekday into 0x7008, the byte just after the seconds.
        copyClockToVariables();
        QCOMPARE(variableLowByte(0x7008), quint8(4));
    }

    void secondTickRaisesTheFlags()
    {
        // After resetClock the second is 0. One tick raises all three per-second flags and
        // advances the second to 1.
        secondTick();
        QCOMPARE(secondFlags.clockSecondFlag, quint8(1));
        QCOMPARE(secondFlags.rtcSecondFlag, quint8(1));
        QCOMPARE(secondFlags.uitimerSecondFlag, quint8(1));
        QCOMPARE(rtcState.second, quint8(1));
    }

    // Mode 0 counts down, mode 1 counts up to the preset, and mode 2 never ends. For "down from 3"
    // the time reaches 0 on tick 3, but the timer ends only on tick 4. For "up from 0 to 5" it
    // reaches 5 on tick 5 and ends on tick 6. "down from 0" ends on the first tick.
    void pageTimersEnd_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("endTick");
        QTest::newRow("down from 3") << 0 << 3 << 0 << 4;
        QTest::newRow("up from 0 to 5") << 1 << 0 << 5 << 6;
        QTest::newRow("down from 0") << 0 << 0 << 0 << 1;
        QTest::newRow("other mode never") << 2 << 3 << 5 << -1;
    }

    void pageTimersEnd()
    {
        QFETCH(int, mode);
        QFETCH(int, start);
        QFETCH(int, preset);
        QFETCH(int, endTick);
        uitimerTable.append(timer(quint8(mode), 0x20, 0x55));
        writeVariable(0x10, quint16(preset));
        writeVariable(0x11, quint16(start));
        writeVariable(0x12, 1);
        QCOMPARE(ticksUntilEnd(), endTick);
        // The action writes 0x55 into 0x20 only when the timer ends; a timer that never ends
        // leaves 0x20 at 0.
        QCOMPARE(readVariable(0x20), quint16(endTick < 0 ? 0 : 0x55));
    }

    void stoppedTimerDoesNotCount()
    {
        uitimerTable.append(timer(0));
        writeVariable(0x11, 3);
        // Control 2 is not the running value 1, so the time stays at 3 through the tick.
        writeVariable(0x12, 2);
        secondTick();
        QCOMPARE(readVariable(0x11), quint16(3));
    }

    void upTimerRestartedByItsActionCountsOn()
    {
        // The action sets the control variable again: the time goes past the preset.
        uitimerTable.append(timer(1, 0x12, 1));
        // Preset 1 and time 1: the tick counts the time to 2 and ends the timer. The action's
        // write of 1 into 0x12 then leaves the control reading 1, so the timer runs on past its
        // preset.
        writeVariable(0x10, 1);
        writeVariable(0x11, 1);
        writeVariable(0x12, 1);
        secondTick();
        QCOMPARE(readVariable(0x12), quint16(1));
        QCOMPARE(readVariable(0x11), quint16(2));
    }

    void carriedOverTimersEndOneTickEarlierAndLeave()
    {
        // Carried-over timers end one tick sooner than page timers. The second timer, starting at
        // 1, ends on the first tick: it writes 8 into 0x21, clears its control and leaves the
        // table. The first timer goes 3, 2, 1, 0, so 0x20 is still 0 after tick 2 and gets 7 on
        // tick 3.
        carryOverTwoRunningTimers(3, 1);
        secondTick();
        // The second ended at once and left; the first counts on.
        QCOMPARE(carryOverTable.count, quint8(1));
        QCOMPARE(readVariable(0x21), quint16(8));
        QCOMPARE(readVariable(0x32), quint16(0));  // stopped, as a page timer that ends
        QCOMPARE(readVariable(0x12), quint16(1));
        secondTick();
        QCOMPARE(readVariable(0x20), quint16(0));
        secondTick();
        QCOMPARE(readVariable(0x20), quint16(7));
        QCOMPARE(carryOverTable.count, quint8(0));
    }

    void carriedOverRecordMovedIntoPlaceIsCountedInTheSameTick()
    {
        // The first timer, starting at 1, ends on tick 1 and is removed. The record behind it
        // moves into slot 0 and is still counted in the same tick, 5 → 4, so no timer skips a
        // second when another leaves.
        carryOverTwoRunningTimers(1, 5);
        secondTick();
        QCOMPARE(carryOverTable.count, quint8(1));
        QCOMPARE(readVariable(0x31), quint16(4));
        QCOMPARE(carryOverTable.records[0].timeAddress, quint16(0x31));
    }

    void systemActionsAreQueuedAndReported()
    {
        // Three actions. 0x7001 ← 20 is written and queued as a system write. 0x70FF ← 9 is
        // neither written nor queued. 0x30 ← 0x1234 is a plain write. The time at 0x11 is 0 after
        // reset, so this down-counter ends on the first tick. reportFlag makes the tick hand a
        // report to sendToHost.
        UitimerRecord record = timer(0, 0x7001, 20);
        record.actionAddresses[1] = 0x70FF;
        record.actionValues[1] = 9;
        record.actionAddresses[2] = 0x30;
        record.actionValues[2] = 0x1234;
        record.reportFlag = 1;
        uitimerTable.append(record);
        writeVariable(0x12, 1);
        QByteArray report;
        sendToHost = [&report](const quint8 *buffer, int length) {
            report = QByteArray(reinterpret_cast<const char *>(buffer), 36);
            QCOMPARE(length, 33);
        };
        secondTick();
        QCOMPARE(readVariable(0x7001), quint16(20));
        QCOMPARE(readVariable(0x30), quint16(0x1234));
        quint16 queued = 0;
        QVERIFY(takeSystemWrite(&queued));
        QCOMPARE(queued, quint16(0x7001));
        QVERIFY(!takeSystemWrite(&queued));  // 0x70FF lies above the action range
        QCOMPARE(readVariable(0x70FF), quint16(0));
        // Report bytes 4..15 list each action as a big-endian address followed by a big-endian
        // value, in action order. The 0x70FF pair is listed too, even though it was not applied.
        QCOMPARE(report.mid(4, 12), QByteArray("\x70\x01\x00\x14\x70\xFF\x00\x09\x00\x30\x12\x34", 12));
        // The first four bytes are compared as a fixed header.
        QCOMPARE(report.left(4), QByteArray("\0\0\0\x41", 4));
    }
};

// Builds main on QCoreApplication, since these tests draw nothing on screen.
QTEST_GUILESS_MAIN(TestEngineClock)
#include "tst_engine_clock.moc"
