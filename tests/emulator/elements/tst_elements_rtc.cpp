// The RTC element: the icons of each format for a date set on the engine's clock, the row
// drawn on the screen, the tail restored after a narrower row, and the keyboard test.

#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/rtc.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::elements;
using namespace vimbrel::test;

namespace {

// The page colour given to startElements; a pixel that still shows it was never drawn on or was
// restored.
constexpr quint16 kPage = 0x0010;

// Gives each icon its own RGB565 colour, so a sampled pixel tells which icon was drawn there: i =
// 0 gives 0x0840 and i = 10 gives 0x5840.
quint16 iconColour(int i)
{
    return quint16(0x0800 * (i + 1) + 0x40);
}

// Digits 3 wide, marks 2 wide, weekdays 5 wide; all 4 high.
void start()
{
    // Icons 0-9 are the digits (3 wide), 10-13 the marks (2 wide) and 14-20 the weekdays (5 wide),
    // matching the widths the tests add up.
    ElementImageParts parts;
    for (int i = 0; i < 21; ++i)
        parts.icons.append(FixtureIcon{i < 10 ? 3 : i < 14 ? 2 : 5, 4, iconColour(i)});
    startElements(buildElementImage(parts), kPage);
}

// Writes straight into the engine's rtcState, which RTC_load and RTC_tick read when they draw.
void setClock(int year, int month, int day, int hour, int minute, int second, int weekday)
{
    rtcState.year = quint16(year);
    rtcState.month = quint8(month);
    rtcState.day = quint8(day);
    rtcState.hour = quint8(hour);
    rtcState.minute = quint8(minute);
    rtcState.second = quint8(second);
    rtcState.weekday = quint8(weekday);
}

// A display record of kind 6 whose payload carries x, y and the format byte that picks the layout.
QByteArray rtcRecord(int x, int y, int format)
{
    return displayRecord(6, PayloadWriter().u16(x).u16(y).u16(0).u16(20).u8(format).u16(0xFFFF).data());
}

QRgb pixel(int x, int y)
{
    return engine.layers.displayLayer.pixel(x, y);
}

}  // namespace

class TestElementsRtc : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts on a fresh image with no RTC entries.
    void init() { start(); }

    void iconsOfEachFormat_data();
    void iconsOfEachFormat();
    void rowDrawnFromTheEngineClock();
    void narrowerRowRestoresTheTail();
    void rowUnderAnOpenKeyboardIsNotDrawn();
    void formatBeyondElevenShowsNothing();
};

void TestElementsRtc::iconsOfEachFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("fourDigits");
    QTest::addColumn<QVector<int>>("icons");
    using V = QVector<int>;
    // The icon offsets for 2024-05-06 09:05:03: digits map to icons 0-9, then 11 separates year
    // and month, 12 separates month and day, 13 ends the date in formats 8-11, 10 separates the
    // time fields, and -1 marks the gap between date and time.
    QTest::newRow("YY/MM/DD") << 1 << 2024 << false << V{2, 0, 2, 4, 11, 0, 5, 12, 0, 6};
    QTest::newRow("YY/MM/DD/") << 9 << 2024 << false << V{2, 0, 2, 4, 11, 0, 5, 12, 0, 6, 13};
    QTest::newRow("date and time") << 0 << 2024 << false
                                   << V{2, 0, 2, 4, 11, 0, 5, 12, 0, 6, -1, 0, 9, 10, 0, 5, 10, 0, 3};
    QTest::newRow("date/time") << 8 << 2024 << false
                               << V{2, 0, 2, 4, 11, 0, 5, 12, 0, 6, 13, -1, 0, 9, 10, 0, 5, 10, 0, 3};
    QTest::newRow("YY/MM") << 2 << 2024 << false << V{2, 0, 2, 4, 11, 0, 5};
    QTest::newRow("YY/MM/") << 10 << 2024 << false << V{2, 0, 2, 4, 11, 0, 5, 12};
    QTest::newRow("MM/DD") << 3 << 2024 << false << V{0, 5, 12, 0, 6};
    QTest::newRow("MM/DD/") << 11 << 2024 << false << V{0, 5, 12, 0, 6, 13};
    QTest::newRow("HH:MM:SS") << 4 << 2024 << false << V{0, 9, 10, 0, 5, 10, 0, 3};
    QTest::newRow("HH:MM") << 5 << 2024 << false << V{0, 9, 10, 0, 5};
    QTest::newRow("MM:SS") << 6 << 2024 << false << V{0, 5, 10, 0, 3};
    // The week format shows only the weekday icon, 14 + weekday, so weekday 1 gives 15.
    QTest::newRow("week") << 7 << 2024 << false << V{15};
    // Year 987 drops to three digits unless fourDigits pads it to 0 9 8 7.
    QTest::newRow("short year dropped zeros") << 2 << 987 << false << V{9, 8, 7, 11, 0, 5};
    QTest::newRow("short year in four digits") << 2 << 987 << true << V{0, 9, 8, 7, 11, 0, 5};
    QTest::newRow("no such format") << 12 << 2024 << false << V{};
}

void TestElementsRtc::iconsOfEachFormat()
{
    QFETCH(int, format);
    QFETCH(int, year);
    QFETCH(bool, fourDigits);
    QFETCH(QVector<int>, icons);
    // Every field but the year is fixed, so each row differs only by format, year and fourDigits.
    RtcTime t;
    t.year = year;
    t.month = 5;
    t.day = 6;
    t.hour = 9;
    t.minute = 5;
    t.second = 3;
    t.weekday = 1;
    QCOMPARE(rtcIconOffsets(format, t, fourDigits), icons);
}

void TestElementsRtc::rowDrawnFromTheEngineClock()
{
    // Format 5 is HH:MM, so 12:34 draws icons 1 2 10 3 4 from x 10 at 10, 13, 16, 18 and 21; the
    // last ink is at 23, and lastWidth is 3+3+2+3+3 = 14.
    setClock(2024, 5, 6, 12, 34, 56, 1);
    RTC_load(0, rtcRecord(10, 20, 5));
    QCOMPARE(elementRuntime.rtcCount, quint8(1));
    // 1 2 : 3 4 -> widths 3 3 2 3 3
    QCOMPARE(pixel(10, 21), rgbOf565(iconColour(1)));
    QCOMPARE(pixel(13, 21), rgbOf565(iconColour(2)));
    QCOMPARE(pixel(16, 21), rgbOf565(iconColour(10)));
    QCOMPARE(pixel(18, 21), rgbOf565(iconColour(3)));
    QCOMPARE(pixel(23, 21), rgbOf565(iconColour(4)));
    QCOMPARE(pixel(24, 21), rgbOf565(kPage));
    QCOMPARE(elementRuntime.rtcs[0].lastWidth, quint16(14));

    // Format 0 leaves a 20-pixel gap after the date.
    RTC_load(0, rtcRecord(0, 40, 0));
    // The eight digits of 2024/05/06 and its two marks give 28, so x 33 lies in the gap and x 48
    // holds the hour's '1'; the total adds the six time digits and two colons: 28+20+18+4 = 70.
    const int dateWidth = 8 * 3 + 2 * 2;
    QCOMPARE(pixel(dateWidth + 5, 41), rgbOf565(kPage));
    QCOMPARE(pixel(dateWidth + 20, 41), rgbOf565(iconColour(1)));
    QCOMPARE(elementRuntime.rtcs[1].lastWidth, quint16(dateWidth + 20 + 6 * 3 + 2 * 2));

    // The second tick redraws every entry with the new time.
    setClock(2024, 5, 6, 7, 34, 56, 1);
    // RTC_tick redraws only while this flag is set, and it clears the flag; hour 7 turns "12" into
    // "07".
    secondFlags.rtcSecondFlag = 1;
    RTC_tick();
    QCOMPARE(secondFlags.rtcSecondFlag, quint8(0));
    QCOMPARE(pixel(10, 21), rgbOf565(iconColour(0)));
    QCOMPARE(pixel(13, 21), rgbOf565(iconColour(7)));
}

void TestElementsRtc::narrowerRowRestoresTheTail()
{
    setClock(2024, 5, 6, 0, 0, 0, 1);
    RTC_load(0, rtcRecord(10, 20, 2));
    // 2024/05: six digits and a mark, 20 pixels; 999/05: five digits, 17 pixels.
    QCOMPARE(pixel(29, 21), rgbOf565(iconColour(5)));
    setClock(999, 5, 6, 0, 0, 0, 1);
    secondFlags.rtcSecondFlag = 1;
    RTC_tick();
    QCOMPARE(elementRuntime.rtcs[0].lastWidth, quint16(17));
    // The five icons of 999/05 now end at x 26, so the old tail at 27..29 is filled back with the
    // page.
    QCOMPARE(pixel(26, 21), rgbOf565(iconColour(5)));
    QCOMPARE(pixel(27, 21), rgbOf565(kPage));
    QCOMPARE(pixel(29, 21), rgbOf565(kPage));
}

void TestElementsRtc::rowUnderAnOpenKeyboardIsNotDrawn()
{
    setClock(2024, 5, 6, 12, 34, 56, 1);
    // The keyboard rectangle covers x 0..11 and y 0..20, which overlaps the row at (10, 20); the
    // load draws nothing and records a width of 0.
    elementRuntime.openKeyboardRect = [] { return std::optional<QRect>(QRect(0, 0, 12, 21)); };
    RTC_load(0, rtcRecord(10, 20, 5));
    QCOMPARE(pixel(10, 21), rgbOf565(kPage));
    QCOMPARE(elementRuntime.rtcs[0].lastWidth, quint16(0));
    // An empty optional means no keyboard is open, so the next tick draws the row.
    elementRuntime.openKeyboardRect = [] { return std::optional<QRect>(); };
    secondFlags.rtcSecondFlag = 1;
    RTC_tick();
    QCOMPARE(pixel(10, 21), rgbOf565(iconColour(1)));
}

void TestElementsRtc::formatBeyondElevenShowsNothing()
{
    setClock(2024, 5, 6, 12, 34, 56, 1);
    // Formats 12 and 255 both lie outside 0-11 and leave the page untouched.
    RTC_load(0, rtcRecord(10, 20, 12));
    RTC_load(0, rtcRecord(10, 30, 255));
    QCOMPARE(pixel(10, 21), rgbOf565(kPage));
    QCOMPARE(pixel(10, 31), rgbOf565(kPage));
    // More RTCs than the table holds: the first six are kept.
    for (int i = 0; i < 10; ++i)
        RTC_load(0, rtcRecord(0, 0, 5));
    QCOMPARE(elementRuntime.rtcCount, quint8(kRtcCapacity));
}

QTEST_GUILESS_MAIN(TestElementsRtc)
#include "tst_elements_rtc.moc"
