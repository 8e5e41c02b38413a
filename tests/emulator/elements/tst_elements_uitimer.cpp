// The uitimer on a page: the digits of each format, the timer counting once a second and
// firing, the wipe of a cancelled timer, global-counting timers going on while another
// page is shown, and records the engine must not load. Times come from secondTick, called
// by the test as the window's second tick would.

#include "emulator/elements/elementstate.h"
#include "emulator/elements/uitimer.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "tests/emulator/elements/kindpages.h"

#include <QtTest>

#include <functional>

using namespace vimbrel;
using namespace vimbrel::test;

namespace rec = pelmora::records;
namespace ut = pelmora::records::uitimer;

namespace {

// Loads one uitimer display record on page 0 of a two-page project and sets its preset, count and
// control variables before the page is shown. Time then advances through oneSecond, which runs
// secondTick before the engine's element ticks. The shown digits are read back pixel by pixel by
// matching each icon's colour. They are checked along with uitimerDigits, the variables,
// uitimerTable, carryOverTable and host reports. A global-counting timer moves to carryOverTable
// when its page is left and back when the page returns.
constexpr quint16 kPreset = 0x10, kCount = 0x11, kControl = 0x12, kAction = 0x20;
// The timer is drawn from (10, 20); every icon is 4 high, so rows 20..23 hold it.
constexpr int kX = 10, kY = 20, kHeight = 4;

// Icons 0-9 the digits, 3 wide; 10 the colon, 2 wide; all 4 high, each its own colour.
QVector<PageIcon> digitIcons()
{
    QVector<PageIcon> icons;
    for (int i = 0; i <= 10; ++i)
        icons.append({i == 10 ? 2 : 3, kHeight, qRgb(i * 24, 40, 255 - i * 24)});
    return icons;
}

// Defaults are HH:MM:SS, counting down, not global and no report. The action pair writes 0x55 to
// 0x20.
struct Timer {
    int format = 1;
    int countUp = 0;
    int global = 0;
    int report = 0;
    quint16 preset = kPreset, count = kCount, control = kControl;
    quint16 action = kAction;
    quint16 actionValue = 0x55;
};

QByteArray timerRecord(const Timer &t)
{
    QByteArray p = payloadOf(ut::layout, {{ut::presetAddr, t.preset},
                                          {ut::countAddr, t.count},
                                          {ut::controlAddr, t.control},
                                          {ut::x, kX},
                                          {ut::y, kY},
                                          {ut::firstIcon, 0},
                                          {ut::displayFormat, quint32(t.format)},
                                          {ut::countUp, quint32(t.countUp)},
                                          {ut::globalCounting, quint32(t.global)},
                                          {ut::reportToHost, quint32(t.report)}});
    for (int k = 0; k < ut::kWritePairs; ++k) {
        // Only slot 0 holds the action pair; the other slots get address 0xFFFF and value 0.
        rec::putField(reinterpret_cast<uchar *>(p.data()), ut::writeAddr, k == 0 ? t.action : 0xFFFF, k);
        rec::putField(reinterpret_cast<uchar *>(p.data()), ut::writeValue, k == 0 ? t.actionValue : 0, k);
    }
    return displayRecord(pelmora::elements::Uitimer, p);
}

// Page 0 holds the timer, page 1 nothing; the variables are set before page 0 is shown.
void showTimerPage(const Timer &t, quint16 count, quint16 control, quint16 preset = 0,
                   const std::function<void()> &beforeShow = {})
{
    // Page 1 is empty; it gives the timer a page to be left for.
    startKindPages({{timerRecord(t), {}, {}}, {}}, digitIcons(), false);
    // beforeShow runs after the pages are loaded and before the first draw, so any hook it
    // installs applies to that draw.
    if (beforeShow)
        beforeShow();
    writeVariable(kPreset, preset);
    writeVariable(kCount, count);
    writeVariable(kControl, control);
    // The variables are written before the switch, so the first draw already shows them.
    switchPage(0);
}

// One second: the window's second tick, then the engine's element ticks of the next pass.
void oneSecond()
{
    // secondTick comes first, so the element ticks of the same pass see the new second.
    secondTick();
    frameHooks.animatedTicks();
}

// The icons shown from (kX, kY) on, read back by their colours, up to the first pixel that
// is no icon's.
QVector<int> shownCodes()
{
    const QVector<PageIcon> icons = digitIcons();
    QVector<int> codes;
    int x = kX;
    // Walks right from kX, sampling row kY + 1. Each matched icon advances x by its width, so
    // 01:02:05 is read at x 10, 13, 16, 18 and so on. The first pixel in no icon's colour ends the
    // walk.
    for (;;) {
        int found = -1;
        for (int i = 0; i < icons.size() && found < 0; ++i)
            if (shownAt(x, kY + 1) == shownColour(icons.at(i).colour))
                found = i;
        if (found < 0)
            return codes;
        codes.append(found);
        x += icons.at(found).width;
    }
}

}  // namespace

class TestElementsUitimer : public QObject
{
    Q_OBJECT

private slots:
    void digitsOfEachFormat_data();
    void digitsOfEachFormat();
    void shownWhereTheRecordPlacesIt_data();
    void shownWhereTheRecordPlacesIt();
    void countingDownFromThree();
    void cancelledTimerIsWipedOnceAndComesBack();
    void globalTimerFiresWhileAnotherPageIsShown();
    void returningToThePageTakesTheTimerBack();
    void recordsWithVariablesOutOfRangeAreNotLoaded_data();
    void recordsWithVariablesOutOfRangeAreNotLoaded();
    void notDrawnUnderAnOpenKeyboard();
};

void TestElementsUitimer::digitsOfEachFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QVector<int>>("codes");
    using V = QVector<int>;
    // 3725 s is 1 h 2 min 5 s.
    QTest::newRow("HH:MM:SS") << 1 << 3725 << 0 << V{0, 1, 10, 0, 2, 10, 0, 5};
    QTest::newRow("HH:MM") << 2 << 3725 << 0 << V{0, 1, 10, 0, 2};
    // MM:SS shows minutes within the hour: 62 minutes become 02.
    QTest::newRow("MM:SS") << 3 << 3725 << 0 << V{0, 2, 10, 0, 5};
    // 40000 s is 11 h 6 min 40 s; 65535 s below is 18 h 12 min 15 s.
    QTest::newRow("ten hours and more") << 1 << 40000 << 0 << V{1, 1, 10, 0, 6, 10, 4, 0};
    QTest::newRow("largest count") << 1 << 65535 << 0 << V{1, 8, 10, 1, 2, 10, 1, 5};
    // In format 4 the digit count is that of preset − 1: 499 has three digits, 9 one, 10 two, 49
    // two (the last two of 12345) and 10000 five.
    QTest::newRow("number, preset 500") << 4 << 7 << 500 << V{0, 0, 7};
    QTest::newRow("number, preset 10: one digit") << 4 << 7 << 10 << V{7};
    QTest::newRow("number, preset 11: two") << 4 << 7 << 11 << V{0, 7};
    QTest::newRow("number, the last digits") << 4 << 12345 << 50 << V{4, 5};
    QTest::newRow("number, five digits") << 4 << 65535 << 10001 << V{6, 5, 5, 3, 5};
    // Format 0 and the unknown format 5 both yield no digits.
    QTest::newRow("nothing shown") << 0 << 3725 << 0 << V{};
    QTest::newRow("no such format") << 5 << 3725 << 0 << V{};
}

void TestElementsUitimer::digitsOfEachFormat()
{
    QFETCH(int, format);
    QFETCH(int, count);
    QFETCH(int, preset);
    QFETCH(QVector<int>, codes);
    QCOMPARE(elements::uitimerDigits(format, quint16(count), quint16(preset)), codes);
}

void TestElementsUitimer::shownWhereTheRecordPlacesIt_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QVector<int>>("codes");
    using V = QVector<int>;
    QTest::newRow("01:02:05") << 1 << 3725 << 0 << V{0, 1, 10, 0, 2, 10, 0, 5};
    QTest::newRow("02:05") << 3 << 3725 << 0 << V{0, 2, 10, 0, 5};
    QTest::newRow("007") << 4 << 7 << 500 << V{0, 0, 7};
}

void TestElementsUitimer::shownWhereTheRecordPlacesIt()
{
    QFETCH(int, format);
    QFETCH(int, count);
    QFETCH(int, preset);
    QFETCH(QVector<int>, codes);
    Timer t;
    t.format = format;
    showTimerPage(t, quint16(count), 0, quint16(preset));
    QCOMPARE(int(uitimerTable.count), 1);
    QCOMPARE(shownCodes(), codes);
    // 3 per digit and 2 per colon, so 01:02:05 is 6 × 3 + 2 × 2 = 22.
    int width = 0;
    for (const int code : codes)
        width += code == 10 ? 2 : 3;
    QCOMPARE(int(elements::uitimerView(0)->drawnWidth), width);
}

void TestElementsUitimer::countingDownFromThree()
{
    Timer t;
    t.format = 4;
    // Count 3 with preset 9 gives one digit; control 1 makes the timer count.
    showTimerPage(t, 3, 1, 9);
    QCOMPARE(shownCodes(), QVector<int>{3});
    for (const int expected : {2, 1, 0}) {
        oneSecond();
        QCOMPARE(int(readVariable(kCount)), expected);
        QCOMPARE(shownCodes(), QVector<int>{expected});
        QCOMPARE(readVariable(kAction), quint16(0));
        QCOMPARE(readVariable(kControl), quint16(1));
    }
    // The second after the count reaches 0 fires: 0x20 becomes 0x55 and control drops to 0.
    oneSecond();
    QCOMPARE(readVariable(kAction), quint16(0x55));
    QCOMPARE(readVariable(kControl), quint16(0));
    QCOMPARE(readVariable(kCount), quint16(0));
    // Stopped: it fires once.
    writeVariable(kAction, 0);
    oneSecond();
    QCOMPARE(readVariable(kAction), quint16(0));
}

void TestElementsUitimer::cancelledTimerIsWipedOnceAndComesBack()
{
    Timer t;
    t.format = 3;
    showTimerPage(t, 65, 1);
    // The page background, sampled away from the timer.
    const QRgb background = shownAt(100, 70);
    QCOMPARE(background, shownColour(qRgb(0, 255, 0)));
    QCOMPARE(shownCodes(), (QVector<int>{0, 1, 10, 0, 5}));
    // Control 2 cancels the timer.
    writeVariable(kControl, 2);
    oneSecond();
    QCOMPARE(int(elements::uitimerView(0)->drawnWidth), 0);
    // 01:05 took 3 + 3 + 2 + 3 + 3 = 14 pixels from kX, and every one must be background again.
    for (int x = kX; x < kX + 14; ++x)
        QCOMPARE(shownAt(x, kY + 1), background);
    QCOMPARE(readVariable(kCount), quint16(65));  // a cancelled timer does not count
    // Running again, 65 steps to 64 and shows 01:04.
    writeVariable(kControl, 1);
    oneSecond();
    QCOMPARE(shownCodes(), (QVector<int>{0, 1, 10, 0, 4}));
}

void TestElementsUitimer::globalTimerFiresWhileAnotherPageIsShown()
{
    Timer t;
    t.global = 1;
    t.report = 1;
    t.actionValue = 9;
    showTimerPage(t, 2, 1);
    // Leaving the page moves the global timer from uitimerTable to carryOverTable.
    switchPage(1);
    QCOMPARE(int(uitimerTable.count), 0);
    QCOMPARE(int(carryOverTable.count), 1);
    oneSecond();
    QCOMPARE(readVariable(kCount), quint16(1));
    QCOMPARE(readVariable(kAction), quint16(0));
    oneSecond();
    // Fired in the second its count reached 0, on page 1, and reported from there.
    QCOMPARE(readVariable(kCount), quint16(0));
    // The timer of countingDownFromThree fires one second after reaching 0; this carried timer
    // does not wait that extra second.
    QCOMPARE(readVariable(kAction), quint16(9));
    QCOMPARE(readVariable(kControl), quint16(0));
    QCOMPARE(int(carryOverTable.count), 0);
    QCOMPARE(hostReports.size(), 1);
    QCOMPARE(hostReports.first().page, quint16(1));
    // The leading byte, then address 0x0020 and value 0x0009, both big-endian.
    QCOMPARE(hostReports.first().bytes.left(5), QByteArray("\x41\x00\x20\x00\x09", 5));
    // Back on its page the stopped timer does not fire a second time.
    writeVariable(kAction, 0);
    switchPage(0);
    oneSecond();
    oneSecond();
    QCOMPARE(readVariable(kAction), quint16(0));
}

void TestElementsUitimer::returningToThePageTakesTheTimerBack()
{
    Timer t;
    t.global = 1;
    showTimerPage(t, 3, 1);
    switchPage(1);
    oneSecond();
    // One step is counted while page 1 is shown.
    QCOMPARE(readVariable(kCount), quint16(2));
    switchPage(0);
    QCOMPARE(int(carryOverTable.count), 0);
    QCOMPARE(int(uitimerTable.count), 1);
    // Counted by the page's element alone: one step a second, firing after 0.
    oneSecond();
    oneSecond();
    QCOMPARE(readVariable(kCount), quint16(0));
    QCOMPARE(readVariable(kAction), quint16(0));
    oneSecond();
    // The third second on the page, after 0 was reached, fires.
    QCOMPARE(readVariable(kAction), quint16(0x55));
    // Leaving the page again does not carry a timer twice.
    writeVariable(kControl, 1);
    writeVariable(kCount, 5);
    switchPage(1);
    switchPage(0);
    switchPage(1);
    // Two departures from page 0 still leave one carried timer.
    QCOMPARE(int(carryOverTable.count), 1);
}

void TestElementsUitimer::recordsWithVariablesOutOfRangeAreNotLoaded_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("loaded");
    // 0x70FE loads and 0x70FF does not, so 0x70FE is the highest address accepted here.
    QTest::newRow("preset at the last usable") << 0 << 0x70FE << 1;
    QTest::newRow("preset above") << 0 << 0x70FF << 0;
    QTest::newRow("count above") << 1 << 0xFFFF << 0;
    QTest::newRow("control above") << 2 << 0x7100 << 0;
}

void TestElementsUitimer::recordsWithVariablesOutOfRangeAreNotLoaded()
{
    QFETCH(int, which);
    QFETCH(int, address);
    QFETCH(int, loaded);
    Timer t;
    (which == 0 ? t.preset : which == 1 ? t.count : t.control) = quint16(address);
    showTimerPage(t, 3725, 1);
    QCOMPARE(int(uitimerTable.count), loaded);
    QCOMPARE(shownCodes().isEmpty(), loaded == 0);
}

void TestElementsUitimer::notDrawnUnderAnOpenKeyboard()
{
    Timer t;
    showTimerPage(t, 3725, 0, 0, [] {
        // QRect(0, 22, 50, 30) covers rows 22..51, which overlap the timer's rows 20..23, so
        // nothing is drawn.
        elements::elementRuntime.openKeyboardRect = [] { return std::optional<QRect>(QRect(0, 22, 50, 30)); };
    });
    QCOMPARE(int(uitimerTable.count), 1);
    QVERIFY(shownCodes().isEmpty());
    // Now the keyboard starts at row 25, below the timer's last row 23.
    elements::elementRuntime.openKeyboardRect = [] { return std::optional<QRect>(QRect(0, 25, 50, 30)); };
    // Control is 0, so the timer does not count; the written 3726 shows as 01:02:06 after the next
    // tick.
    writeVariable(kCount, 3726);
    oneSecond();
    QCOMPARE(shownCodes(), (QVector<int>{0, 1, 10, 0, 2, 10, 0, 6}));
    // elementRuntime outlives this slot, so the hook is cleared.
    elements::elementRuntime.openKeyboardRect = nullptr;
}

QTEST_GUILESS_MAIN(TestElementsUitimer)
#include "tst_elements_uitimer.moc"
