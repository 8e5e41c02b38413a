// The gauges: the straight bar and the ring of the progress kinds, the analogue clock at an
// injected time and the needle (swing, bounds, pre-rendered pictures), drawn from records
// written through the shared field lists and compared with pixels.

#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/clock.h"
#include "emulator/elements/elementstate.h"
#include "emulator/elements/needle.h"
#include "emulator/elements/progress.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/kindrecords.h"

#include <QtTest>

#include <initializer_list>
#include <utility>

using namespace vimbrel;
using namespace vimbrel::elements;
using namespace vimbrel::test;

namespace rec = pelmora::records;
namespace er = pelmora::elements;

namespace {

// Checks the gauge kinds by their pixels. Each test builds a record whose payload is filled
// through the shared field lists, calls the kind's show, load, tick or draw function directly, and
// reads the display layer back as RGB565 colours. start() must run first in each drawing test: it
// builds an element image from fixture icons on a screen of colour kPage and resets the clock and
// needle tables, so each test's loads begin from reset tables. The pure helpers for ring angle,
// value text, digit icons and clock hands are checked by data rows alone, and several drawing
// tests expect exactly the values those rows give.
constexpr quint16 kPage = 0x0010;  // page colour
// Variable address that the progress and ring records name as writeAddr; tests write the value
// there before calling show.
constexpr quint16 kValue = 0x0100;

using FieldValues = std::initializer_list<std::pair<rec::Field, quint32>>;

// A record of the kind whose payload is written through its field list.
QByteArray kindRecord(int code, const rec::Layout &layout, FieldValues values, quint16 parameterAddr = 0xFFFF)
{
    // The payload starts zeroed to the layout's length, so any field not listed reads 0; records
    // that need 0xFFFF, such as background or overlay, must list it.
    QByteArray payload(layout.payloadLength, '\0');
    for (const auto &v : values)
        rec::putField(reinterpret_cast<uchar *>(payload.data()), v.first, v.second);
    // parameterAddr is passed on to displayRecord; tests that place a parameter block with
    // placeBlock pass that block's address instead of 0xFFFF.
    return displayRecord(code, payload, parameterAddr);
}

// The payload's first `count` bytes as a parameter block at variable address `at`.
void placeBlock(quint16 at, const QByteArray &record, int count)
{
    // The block is one length byte followed by the payload's first count bytes, skipping the
    // kDisplayHeaderSize header bytes; with count equal to the layout's blockCount it mirrors the
    // record's own payload.
    putVariableBytes(at, QByteArray(1, char(count)) + record.mid(er::kDisplayHeaderSize, count));
}

QRgb pixel(int x, int y) { return engine.layers.displayLayer.pixel(x, y); }

// Defaults to a 120 x 80 screen with no vice list; the clock and needle tables are reset only
// after startElements has run.
void start(const QVector<FixtureIcon> &icons, int width = 120, int height = 80, const QByteArray &vice = {})
{
    ElementImageParts parts;
    parts.width = width;
    parts.height = height;
    parts.icons = icons;
    parts.viceList = vice;
    startElements(buildElementImage(parts), kPage);
    resetClockTable();
    resetNeedleTable();
}

}  // namespace

class TestElementsGauges : public QObject
{
    Q_OBJECT

private slots:
    void barGrowsFromItsEdge_data();
    void barGrowsFromItsEdge();
    void ringSectorByAngle_data();
    void ringSectorByAngle();
    void ringAngleOfValue_data();
    void ringAngleOfValue();
    void valueTexts_data();
    void valueTexts();
    void iconDigits_data();
    void iconDigits();
    void ringIconDigitsDrawn();
    void ringOwnerComesFromTheRecord();
    void ringPictureOutsideTheScreenOrItsDataIsNotDrawn_data();
    void ringPictureOutsideTheScreenOrItsDataIsNotDrawn();

    void clockHandAngles_data();
    void clockHandAngles();
    void clockAtHalfPastThree();
    void clockWithoutDialIsNeverDrawn();

    void needleSwingsInSteps();
    void hostWriteBeyondFinalAngleIsBounded();
    void animationShowsThePictureOfTheAngle();
    void animationStepZeroKeepsThePicture();
    void needleUnderAnOpenKeyboardIsNotDrawn();
};

// --- progress ------------------------------------------------------------------------------

void TestElementsGauges::barGrowsFromItsEdge_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("bar");  // the uncovered part of the 20 x 10 bar at (10, 10)
    // With minimum 0 and maximum 100, the bar shows value / 100 of its side from the edge the
    // direction names: 50 of 20 is 10 pixels from the left, 25 from the right starts at x 25, 60
    // of 10 rows from the top is 6, and 30 from the bottom starts at y 17.
    QTest::newRow("L_to_R half") << 0 << 50 << QRect(10, 10, 10, 10);
    QTest::newRow("R_to_L quarter") << 1 << 25 << QRect(25, 10, 5, 10);
    QTest::newRow("U_to_D 60") << 2 << 60 << QRect(10, 10, 20, 6);
    QTest::newRow("D_to_U 30") << 3 << 30 << QRect(10, 17, 20, 3);
    QTest::newRow("at minimum: nothing") << 0 << -100 << QRect();
    QTest::newRow("above maximum: full") << 1 << 300 << QRect(10, 10, 20, 10);
    // The stored word is read as signed here: 0xFFFF is -1, below the minimum 0, so nothing is
    // drawn. The ring treats 0xFFFF differently, as ringAngleOfValue shows.
    QTest::newRow("0xFFFF is -1: below 0") << 0 << 0xFFFF << QRect();
    // Only direction codes 0 to 3 draw a bar.
    QTest::newRow("unknown direction: no bar") << 4 << 100 << QRect();
}

void TestElementsGauges::barGrowsFromItsEdge()
{
    QFETCH(int, direction);
    QFETCH(int, value);
    QFETCH(QRect, bar);
    // Icon 0 is the 20 x 10 green bar picture that barIcon 0 selects, and the checks accept no
    // other green.
    start({FixtureIcon{20, 10, 0x07E0}});
    namespace f = rec::progress;
    const QByteArray record = kindRecord(11, f::layout,
                                         {{f::writeAddr, kValue}, {f::barX, 10}, {f::barY, 10}, {f::barIcon, 0},
                                          {f::direction, quint32(direction)}, {f::maxValue, 100}, {f::minValue, 0},
                                          {f::x, 10}, {f::y, 10}, {f::background, 0xFFFF}});
    // Negative rows wrap here: -100 is stored as 0xFF9C and read back as -100.
    writeVariable(kValue, quint16(value));
    progress_show(0, record);
    // The scan runs two pixels past the bar on every side, so a pixel drawn outside the expected
    // rectangle fails, and so does page colour inside it.
    for (int y = 8; y < 22; ++y)
        for (int x = 8; x < 32; ++x)
            QCOMPARE(pixel(x, y), bar.contains(x, y) ? rgbOf565(0x07E0) : rgbOf565(kPage));
}

void TestElementsGauges::ringSectorByAngle_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QVector<bool>>("filled");  // lower left, upper left, upper right, lower right
    using V = QVector<bool>;
    // The four probed quadrants fill in the order lower left, upper left, upper right, lower right
    // as the angle grows, 90 degrees each; 400 lies past 360 and fills nothing.
    QTest::newRow("0") << 0 << V{false, false, false, false};
    QTest::newRow("45") << 45 << V{true, false, false, false};  // the lower left quadrant's lower half
    QTest::newRow("90") << 90 << V{true, false, false, false};
    QTest::newRow("180") << 180 << V{true, true, false, false};
    QTest::newRow("270") << 270 << V{true, true, true, false};
    QTest::newRow("315") << 315 << V{true, true, true, true};
    QTest::newRow("360") << 360 << V{true, true, true, true};
    QTest::newRow("above 360: none") << 400 << V{false, false, false, false};
}

void TestElementsGauges::ringSectorByAngle()
{
    QFETCH(int, angle);
    QFETCH(QVector<bool>, filled);
    // Icon 0, a 20 x 20 red picture placed at (30, 20), is the ring that foreground 0 names.
    start({FixtureIcon{20, 20, 0xF800}});
    namespace f = rec::rProgress;
    const QByteArray record = kindRecord(
        12, f::layout,
        {{f::writeAddr, kValue}, {f::x, 30}, {f::y, 20}, {f::foreground, 0}, {f::background, 0xFFFF},
         {f::minValue, 0}, {f::maxValue, 1000}, {f::startAngle, quint32(angle)}, {f::finalAngle, quint32(angle)},
         {f::overlay, 0xFFFF}});
    // With the value at the minimum 0 and equal start and final angles, the angle drawn is the
    // row's angle.
    writeVariable(kValue, 0);
    rProgress_show(0, record);
    // Points well inside each quadrant, away from the sector's edge.
    const QPoint probes[4] = {QPoint(33, 36), QPoint(33, 23), QPoint(46, 23), QPoint(46, 36)};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(pixel(probes[i].x(), probes[i].y()), filled[i] ? rgbOf565(0xF800) : rgbOf565(kPage));
    if (angle == 45) {
        // The edge runs from the centre to the lower left corner: below it filled, above not.
        QCOMPARE(pixel(35, 37), rgbOf565(0xF800));
        QCOMPARE(pixel(31, 31), rgbOf565(kPage));
    }
}

void TestElementsGauges::ringAngleOfValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("angle");
    // rProgressAngle maps 10..110 onto 30..330 degrees, 3 degrees per unit: 60 gives 30 + (60 -
    // 10) * 300 / 100 = 180. A value at or below the minimum gives the start angle.
    QTest::newRow("at minimum") << 10 << 30;
    QTest::newRow("below minimum") << 0 << 30;
    QTest::newRow("middle") << 60 << 180;
    QTest::newRow("share truncated") << 11 << 33;
    QTest::newRow("at maximum") << 110 << 330;
    // Unlike the bar, which counted 0xFFFF as -1, the ring takes 0xFFFF as above the maximum and
    // clamps it to the final angle 330.
    QTest::newRow("0xFFFF above a positive maximum") << 0xFFFF << 330;
}

void TestElementsGauges::ringAngleOfValue()
{
    QFETCH(int, value);
    QFETCH(int, angle);
    QCOMPARE(int(rProgressAngle(quint16(value), 10, 110, 30, 330)), angle);
}

void TestElementsGauges::valueTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("integerDigits");
    QTest::addColumn<int>("decimalDigits");
    QTest::addColumn<QByteArray>("text");
    // For positive values gaugeFontText keeps only the last integerDigits digits of the integer
    // part: 1234 with one decimal is 123.4, cut to 23.4. The value 5 becomes 0.5, with a single 0
    // before the point, not 00.
    QTest::newRow("1234 in 2 + 1") << 1234 << 2 << 1 << QByteArray("23.4");
    QTest::newRow("5 in 2 + 1") << 5 << 2 << 1 << QByteArray("0.5");
    // A negative value keeps all of its integer digits, 123 here, although only two are asked for.
    QTest::newRow("-1234 keeps its magnitude") << -1234 << 2 << 1 << QByteArray("-123.4");
    QTest::newRow("no decimals") << 1234 << 3 << 0 << QByteArray("234");
    QTest::newRow("zeros after the point") << 7 << 1 << 3 << QByteArray("0.007");
    // Forty decimals do not fit: the text stops at 19 characters, '0.' and 17 zeros, before the 7
    // is reached.
    QTest::newRow("cut to the buffer") << 7 << 1 << 40 << QByteArray("0.00000000000000000");
}

void TestElementsGauges::valueTexts()
{
    QFETCH(int, value);
    QFETCH(int, integerDigits);
    QFETCH(int, decimalDigits);
    QFETCH(QByteArray, text);
    QCOMPARE(gaugeFontText(value, integerDigits, decimalDigits), text);
}

void TestElementsGauges::iconDigits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("integerDigits");
    QTest::addColumn<int>("decimalDigits");
    QTest::addColumn<bool>("leadingZero");
    QTest::addColumn<QVector<int>>("offsets");
    using V = QVector<int>;
    // Offsets 0 to 9 are digit icons, 10 is the point and 11 the minus sign. The value 5 in 3 + 2
    // is 0.05, with one 0 before the point; leadingZero instead pads the integer part to
    // integerDigits, so 7 becomes 00.7.
    QTest::newRow("5 in 3 + 2") << 5 << 3 << 2 << false << V{0, 10, 0, 5};
    QTest::newRow("7 in 2 + 1, leading zeros") << 7 << 2 << 1 << true << V{0, 0, 10, 7};
    QTest::newRow("7 in 2 + 1") << 7 << 2 << 1 << false << V{0, 10, 7};
    // -42 cut to one integer digit keeps the minus icon 11 and the last digit 2.
    QTest::newRow("-42 reduced to 1 digit") << -42 << 1 << 0 << false << V{11, 2};
    QTest::newRow("1234 in 3 + 0") << 1234 << 3 << 0 << false << V{2, 3, 4};
}

void TestElementsGauges::iconDigits()
{
    QFETCH(int, value);
    QFETCH(int, integerDigits);
    QFETCH(int, decimalDigits);
    QFETCH(bool, leadingZero);
    QFETCH(QVector<int>, offsets);
    // The sign goes in as a flag and the magnitude as an unsigned 64-bit number, so the helper
    // never receives a negative value.
    QCOMPARE(gaugeIconDigits(value < 0, quint64(qAbs(value)), integerDigits, decimalDigits, leadingZero), offsets);
}

// Ring (icon 12) and digit icons 0-11, each 3 wide in its own colour.
QVector<FixtureIcon> ringAndDigits()
{
    QVector<FixtureIcon> icons;
    // Icon i is 3 x 5 in colour 0x0841 * (i + 1), a different colour for each offset, so a pixel's
    // colour tells which digit icon was drawn there.
    for (int i = 0; i < 12; ++i)
        icons << FixtureIcon{3, 5, quint16(0x0841 * (i + 1))};
    icons << FixtureIcon{40, 40, 0x001F};
    return icons;
}

void TestElementsGauges::ringIconDigitsDrawn()
{
    start(ringAndDigits());
    namespace f = rec::rProgress;
    // Ring icon 12 at (10, 10) is drawn full with start and final 360. numberMode 2 draws the
    // value 5 with icons from firstIcon 0 at (20, 25), with three integer and two decimal digits,
    // which gaugeIconDigits gives as offsets 0, 10, 0, 5.
    const QByteArray record = kindRecord(
        12, f::layout,
        {{f::writeAddr, kValue}, {f::x, 10}, {f::y, 10}, {f::foreground, 12}, {f::background, 0xFFFF},
         {f::minValue, 0}, {f::maxValue, 100}, {f::startAngle, 360}, {f::finalAngle, 360}, {f::numberX, 20},
         {f::numberY, 25}, {f::integerDigits, 3}, {f::decimalDigits, 2}, {f::alignment, 0}, {f::firstIcon, 0},
         {f::numberMode, 2}, {f::overlay, 0xFFFF}});
    writeVariable(kValue, 5);
    rProgress_show(0, record);
    const int shown[] = {0, 10, 0, 5};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(pixel(20 + 3 * i + 1, 27), rgbOf565(quint16(0x0841 * (shown[i] + 1))));
    QCOMPARE(pixel(20 + 12 + 1, 27), rgbOf565(0x001F));  // the ring after the fourth icon
}

void TestElementsGauges::ringOwnerComesFromTheRecord()
{
    // A vice icon of owner 7 covers (12, 12)-(15, 15) of the screen.
    const QByteArray icon = PayloadWriter().u16(0x0200).u16(12).u16(12).u16(0).u16(0).u16(0).u16(0).data();
    // Icon 0 is the green 4 x 4 vice picture and icon 1 is the blue 20 x 20 ring.
    start({FixtureIcon{4, 4, 0x07E0}, FixtureIcon{20, 20, 0x001F}}, 120, 80, viceRecord(7, 3, icon, 14));
    namespace f = rec::rProgress;
    const quint16 block = 0x0300;
    const QByteArray record = kindRecord(
        12, f::layout,
        {{f::writeAddr, kValue}, {f::x, 10}, {f::y, 10}, {f::foreground, 1}, {f::background, 0xFFFF},
         {f::minValue, 0}, {f::maxValue, 100}, {f::startAngle, 360}, {f::finalAngle, 360}, {f::overlay, 7}},
        block);
    // The record's payload, overlay 7 included, is copied into the block at 0x0300, which the
    // record header names.
    placeBlock(block, record, f::layout.blockCount);
    // The words after the block are no owner id.
    writeVariable(block + 18, 0x0009);
    writeVariable(kValue, 0);
    engine.currentPage = 0;
    readViceList(0);
    registerTextPictureKinds();
    rProgress_show(1, record);
    // Green at (13, 13) is the owner-7 vice icon over the ring, and blue at (20, 20) is the ring
    // itself. So the ring was shown with the record's owner 7, not with the 9 written after the
    // block.
    QCOMPARE(pixel(13, 13), rgbOf565(0x07E0));
    QCOMPARE(pixel(20, 20), rgbOf565(0x001F));
}

void TestElementsGauges::ringPictureOutsideTheScreenOrItsDataIsNotDrawn_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("missingBytes");  // taken off the descriptor's data length
    QTest::addColumn<bool>("drawn");
    QTest::newRow("fits") << 20 << 20 << 0 << true;
    QTest::newRow("as wide as the screen") << 120 << 20 << 0 << true;
    QTest::newRow("wider than the screen") << 121 << 20 << 0 << false;
    QTest::newRow("taller than the screen") << 20 << 81 << 0 << false;
    QTest::newRow("data one byte short") << 20 << 20 << 1 << false;
}

// The ring picture is checked before a picture of its size is made: sides within the
// screen (120 x 80), data covering its pixels. One that fails draws nothing at all.
void TestElementsGauges::ringPictureOutsideTheScreenOrItsDataIsNotDrawn()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, missingBytes);
    QFETCH(bool, drawn);
    // One red icon of the row's size is the ring; the screen stays 120 x 80, so only a side above
    // 120 or 80 is out.
    start({FixtureIcon{width, height, 0xF800}});
    if (missingBytes > 0) {
        namespace fl = pelmora::flash;
        // Rewrites the first icon descriptor's data length as three little-endian bytes at offset
        // 8: a 20 x 20 picture has 800 bytes, and one byte short gives 799, written as 0x1F, 0x03,
        // 0x00.
        const int at = int(engine.directory[fl::IconPartStart]) + 8;
        const quint32 length = quint32(width * height * 2 - missingBytes);
        engine.flashImage[at] = char(length & 0xFF);
        engine.flashImage[at + 1] = char((length >> 8) & 0xFF);
        engine.flashImage[at + 2] = char((length >> 16) & 0xFF);
    }
    namespace f = rec::rProgress;
    const QByteArray record = kindRecord(
        12, f::layout,
        {{f::writeAddr, kValue}, {f::x, 0}, {f::y, 0}, {f::foreground, 0}, {f::background, 0xFFFF},
         {f::minValue, 0}, {f::maxValue, 100}, {f::startAngle, 360}, {f::finalAngle, 360}, {f::overlay, 0xFFFF}});
    // Value 100 is the maximum, with start and final 360, so a drawn ring covers (5, 5) inside the
    // picture placed at (0, 0).
    writeVariable(kValue, 100);
    rProgress_show(0, record);
    QCOMPARE(pixel(5, 5), drawn ? rgbOf565(0xF800) : rgbOf565(kPage));
}

// --- Clock ---------------------------------------------------------------------------------

void TestElementsGauges::clockHandAngles_data()
{
    QTest::addColumn<QVector<int>>("time");
    QTest::addColumn<QVector<int>>("angles");
    using V = QVector<int>;
    // The rows fit hour = (h mod 12) * 30 + m / 2, minute = m * 6 + s / 10 and second = s * 6, all
    // truncated. For example, 10:59:59 gives 300 + 29 = 329, 354 + 5 = 359 and 354, and 15:00:30
    // gives 90, 3 and 180.
    QTest::newRow("3:30:00") << V{3, 30, 0} << V{105, 180, 0};
    QTest::newRow("10:59:59") << V{10, 59, 59} << V{329, 359, 354};
    QTest::newRow("15:00:30 is 3 o'clock") << V{15, 0, 30} << V{90, 3, 180};
}

void TestElementsGauges::clockHandAngles()
{
    QFETCH(QVector<int>, time);
    QFETCH(QVector<int>, angles);
    const HandAngles a = vimbrel::elements::clockHandAngles(time[0], time[1], time[2]);
    QCOMPARE((QVector<int>{a.hour, a.minute, a.second}), angles);
}

namespace {

constexpr quint16 kDial = 0x4208, kHour = 0xF800, kMinute = 0x07E0, kSecond = 0x001F;

// The dial is the icon that background numbers, 41 x 41 at (10, 10), so the pivot is (30, 30).
// Hand lengths of 15, 18 and 19 keep every hand inside the dial.
QByteArray clockRecord(int background)
{
    namespace f = rec::analogClock;
    return kindRecord(8, f::layout,
                      {{f::x, 10}, {f::y, 10}, {f::background, quint32(background)}, {f::hourLong, 15},
                       {f::hourWidth, 4}, {f::hourColour, kHour}, {f::minuteLong, 18}, {f::minuteWidth, 4},
                       {f::minuteColour, kMinute}, {f::secondLong, 19}, {f::secondWidth, 4},
                       {f::secondColour, kSecond}, {f::centerIcon, 0xFFFF}});
}

void setTime(int hour, int minute, int second)
{
    // Writes the clock state directly, so the elements see this time without any clock running.
    rtcState.hour = quint8(hour);
    rtcState.minute = quint8(minute);
    rtcState.second = quint8(second);
}

}  // namespace

void TestElementsGauges::clockAtHalfPastThree()
{
    start({FixtureIcon{41, 41, kDial}});
    // Loaded at 9:00:15, the hour hand points left along row 30; the check at (20, 30) later
    // confirms it is gone after the redraw.
    setTime(9, 0, 15);
    Clock_load(0, clockRecord(0));
    // The pivot is (30, 30). The second tick redraws the dial at the new time.
    setTime(3, 30, 0);
    // Clock_tick redraws only while secondFlags.clockSecondFlag is set, and it clears the flag, as
    // the checks after the second tick show.
    Clock_tick();
    QCOMPARE(pixel(30, 45), rgbOf565(kDial));  // no flag: not redrawn, the hand of 9:00:15 stays
    secondFlags.clockSecondFlag = 1;
    Clock_tick();
    QCOMPARE(int(secondFlags.clockSecondFlag), 0);
    // The hour hand at 3:30 is 90 + 30 / 2 = 105 degrees; 10 pixels out from (30, 30) is x 30 +
    // 9.7 and y 30 + 2.6, which is pixel (40, 33).
    QCOMPARE(pixel(40, 33), rgbOf565(kHour));    // 105 degrees, 10 from the pivot
    QCOMPARE(pixel(40, 30), rgbOf565(kDial));    // 90 degrees: the hour would stand there without m / 2
    QCOMPARE(pixel(30, 45), rgbOf565(kMinute));  // 180 degrees: straight down
    QCOMPARE(pixel(30, 14), rgbOf565(kSecond));  // 0 degrees: straight up
    QCOMPARE(pixel(20, 30), rgbOf565(kDial));    // the hand of 9 o'clock is gone
    QCOMPARE(pixel(50, 50), rgbOf565(kDial));
}

void TestElementsGauges::clockWithoutDialIsNeverDrawn()
{
    start({FixtureIcon{41, 41, kDial}});
    setTime(3, 30, 0);
    // Background 5 names no icon in this one-icon image, so neither load nor tick draws, and page
    // colour stays at every hand's place.
    Clock_load(0, clockRecord(5));  // no icon 5
    secondFlags.clockSecondFlag = 1;
    Clock_tick();
    for (const QPoint p : {QPoint(30, 45), QPoint(30, 14), QPoint(20, 20)})
        QCOMPARE(pixel(p.x(), p.y()), rgbOf565(kPage));
}

// --- needle --------------------------------------------------------------------------------

namespace {

// kReferenceAngle feeds only the reference needles, so drawing a reference never changes the
// needle under test at kAngle.
constexpr quint16 kAngle = 0x0120, kReferenceAngle = 0x0122;

// The needle area is 60 x 60 at (10, 10), with the pivot at (40, 40). Part one is 28 pixels of red
// and part two is 6 of green, both 4 wide. firstFrame is the first pointer picture that the
// Animation type uses.
QByteArray needleRecord(quint16 writeAddr, int type, int swing, int start, int final, int step,
                        quint16 parameterAddr = 0xFFFF, int firstFrame = 0xFFFF)
{
    namespace f = rec::needle;
    return kindRecord(18, f::layout,
                      {{f::writeAddr, writeAddr}, {f::background, 0xFFFF}, {f::x, 10}, {f::y, 10}, {f::w, 60},
                       {f::h, 60}, {f::pivotX, 40}, {f::pivotY, 40}, {f::startAngle, quint32(start)},
                       {f::finalAngle, quint32(final)}, {f::step, quint32(step)}, {f::swing, quint32(swing)},
                       {f::pivotIcon, 0xFFFF}, {f::needleType, quint32(type)}, {f::needleW, 4}, {f::needleL1, 28},
                       {f::needleC1, 0xF800}, {f::needleL2, 6}, {f::needleC2, 0x07E0},
                       {f::firstFrame, quint32(firstFrame)}},
                      parameterAddr);
}

// Copies the needle's 60 x 60 area from the display layer so that frames can be compared as whole
// images.
QImage needleArea() { return layerRect(engine.layers.displayLayer, 10, 10, 60, 60); }

// The needle drawn without swing at an angle, as the expected frame.
QImage referenceAt(int type, int angle)
{
    // Restoring the count after needle_load removes the reference entry again, so the needle under
    // test stays entry 0. The reference is drawn into the same area, which is left showing it.
    const int count = needleTable.count;
    writeVariable(kReferenceAngle, quint16(angle));
    needle_load(0, needleRecord(kReferenceAngle, type, 0, 0, 359, 5));
    const QImage frame = needleArea();
    needleTable.count = count;
    return frame;
}

}  // namespace

void TestElementsGauges::needleSwingsInSteps()
{
    start({});
    writeVariable(kAngle, 10);
    // Swing 1 moves the needle toward a new value in steps of 5 degrees rather than at once: from
    // 10 to 32 it shows 15, 20, 25, 30 and then 32, the last step shorter, after which it stays.
    needle_load(0, needleRecord(kAngle, Smooth2D, 1, 0, 359, 5));
    writeVariable(kAngle, 32);
    QImage previous = needleArea();
    for (const int angle : {15, 20, 25, 30, 32, 32}) {
        // One device tick short of kNeedleTickPeriod the needle must not move; the single tick
        // after completes the period and moves it one step.
        needle_deviceTick(kNeedleTickPeriod - 1);
        needle_tick();
        QCOMPARE(needleArea(), previous);  // five ticks: not drawn yet
        needle_deviceTick(1);
        needle_tick();
        QCOMPARE(needleTable.entries[0].currentAngle, angle);
        const QImage frame = needleArea();
        QCOMPARE(frame, referenceAt(Smooth2D, angle));
        previous = frame;
    }
    // The final 2-degree step must change the picture, or the match at 32 would prove nothing.
    QVERIFY(referenceAt(Smooth2D, 30) != referenceAt(Smooth2D, 32));
    // The host's value stays 32 in the shadow variable while the needle swings toward it.
    QCOMPARE(readShadowVariable(kAngle), quint16(32));
}

void TestElementsGauges::hostWriteBeyondFinalAngleIsBounded()
{
    start({});
    writeVariable(kAngle, 40);
    // A Line needle bounded to 20..120 without swing, so needle_draw applies a new value at once.
    needle_load(0, needleRecord(kAngle, Line, 0, 20, 120, 5));
    writeVariable(kAngle, 200);
    needle_draw(0);
    // The out-of-range 200 is written back as the final angle 120 and drawn there; the 3 below
    // likewise becomes the start angle 20.
    QCOMPARE(readVariable(kAngle), quint16(120));
    QCOMPARE(needleArea(), referenceAt(Line, 120));
    writeVariable(kAngle, 3);
    needle_draw(0);
    QCOMPARE(readVariable(kAngle), quint16(20));
    QCOMPARE(needleArea(), referenceAt(Line, 20));
}

namespace {

// Pointer pictures 0-7: picture i is 4 x 4 in colour i + 1, so that its leading offsets
// (dx, dy) are both i + 1: the picture's place and colour tell which one is shown.
QVector<FixtureIcon> pointerPictures()
{
    QVector<FixtureIcon> icons;
    for (int i = 0; i < 8; ++i)
        icons << FixtureIcon{4, 4, quint16(i + 1)};
    return icons;
}

// Picture i's corner: pivot - L1 + (i + 1) on both axes.
void verifyPictureShown(int i)
{
    // The pivot 40 less L1 28 gives 12, plus i + 1: picture 6 has its corner at (19, 19). The
    // pixel inside shows its colour, and the pixel diagonally before it shows the page.
    const int corner = 40 - 28 + i + 1;
    QCOMPARE(pixel(corner + 1, corner + 1), rgbOf565(quint16(i + 1)));
    QCOMPARE(pixel(corner - 1, corner - 1), rgbOf565(kPage));
}

}  // namespace

void TestElementsGauges::animationShowsThePictureOfTheAngle()
{
    start(pointerPictures());
    writeVariable(kAngle, 45);
    // Animation runs from 30 to 60 in steps of 3 with firstFrame 1: angle 45 is (45 - 30) / 3 = 5
    // steps on, so picture 1 + 5 = 6 is shown.
    needle_load(0, needleRecord(kAngle, Animation, 0, 30, 60, 3, 0xFFFF, 1));
    verifyPictureShown(1 + 5);
}

void TestElementsGauges::animationStepZeroKeepsThePicture()
{
    start(pointerPictures());
    const quint16 block = 0x0300;
    namespace f = rec::needle;
    // The same needle with firstFrame 0 and a parameter block at 0x0300, so angle 45 shows picture
    // 5.
    QByteArray record = needleRecord(kAngle, Animation, 0, 30, 60, 3, block, 0);
    placeBlock(block, record, f::layout.blockCount);
    writeVariable(kAngle, 45);
    needle_load(1, record);
    verifyPictureShown(5);
    const QImage before = needleArea();
    // The host sets step 0 and another angle: the pointer picture stays.
    rec::putField(reinterpret_cast<uchar *>(record.data()) + er::kDisplayHeaderSize, f::step, 0);
    placeBlock(block, record, f::layout.blockCount);
    writeVariable(kAngle, 57);
    needle_refill(1, record, 0);
    needle_draw(0);
    // The new angle 57 is taken up, yet with step 0 the pointer picture is not changed.
    QCOMPARE(needleTable.entries[0].currentAngle, 57);
    QCOMPARE(needleArea(), before);
}

void TestElementsGauges::needleUnderAnOpenKeyboardIsNotDrawn()
{
    start({});
    writeVariable(kAngle, 40);
    needle_load(0, needleRecord(kAngle, Line, 0, 0, 359, 5));
    const QImage before = needleArea();
    // While openKeyboardRect returns a rectangle, needle_draw leaves the area as it was, even
    // after the new value 200 is written.
    elementRuntime.openKeyboardRect = [] { return std::optional<QRect>(QRect(70, 0, 20, 20)); };
    writeVariable(kAngle, 200);
    needle_draw(0);
    QCOMPARE(needleArea(), before);
    // Clearing the hook lets the same draw show 200, and keeps the hook in elementRuntime from
    // reaching later tests.
    elementRuntime.openKeyboardRect = nullptr;
    needle_draw(0);
    QCOMPARE(needleArea(), referenceAt(Line, 200));
}

QTEST_GUILESS_MAIN(TestElementsGauges)
#include "tst_elements_gauges.moc"
