// Buttons and batVars on a page: the press, the host trigger of 0x700D and the release,
// what they report and write, and the hit test of the slide menu's content. Records are
// written through the shared field lists; the touch loops run as the frame loop runs them.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/kindrecords.h"
#include "tests/emulator/elements/kindpages.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;

namespace rec = pelmora::records;

namespace {

// Builds touch-list records for buttons, batVars and a slide menu and loads them onto page 0. It
// then drives the engine by setting the touch point and running the frame's first touch loops, or
// by writing the host trigger variable 0x700D. Each test reads back host reports, variables, the
// current page, touchBusy or shown pixels. Records come from payloadOf over the shared field
// layouts, with kNone in every field a test leaves unused. The engine tables and hostReports are
// shared globals, so each test calls startPage before it touches anything.
constexpr quint16 kNone = 0xFFFF;
constexpr int kIconCount = 4;

// Each of the kIconCount icons has its own colour, so i must be 0..3; tests tell icons apart on
// screen by these colours alone.
QRgb iconColour(int i)
{
    static const QRgb colours[kIconCount] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    return colours[i];
}

// Right and bottom are inclusive: the inclusive corner case hits a button ending at (59, 19)
// exactly there. A left of kNone marks a host-controlled element, and its top is the trigger
// number that the host writes to 0x700D.
struct Rect {
    int left, top, right, bottom;
};

// The type word decides the behaviour as these tests use it. 0xC001 reports to the host, 0x8001
// does not, and 0xC101 is a reporting button inside the slide menu. The overlay is always kNone.
QByteArray button(quint16 typeWord, Rect r, int returnValue, int pageGoto = kNone, int pressedIcon = kNone,
                  int unpressedIcon = kNone)
{
    namespace b = rec::button;
    return touchRecord(typeWord, payloadOf(b::layout, {{b::left, quint32(r.left)},
                                                       {b::top, quint32(r.top)},
                                                       {b::right, quint32(r.right)},
                                                       {b::bottom, quint32(r.bottom)},
                                                       {b::returnValue, quint32(returnValue)},
                                                       {b::unpressedIcon, quint32(unpressedIcon)},
                                                       {b::pressedIcon, quint32(pressedIcon)},
                                                       {b::pageGoto, quint32(pageGoto)},
                                                       {b::overlay, kNone}}));
}

// A batVar with the given pairs (the others empty).
QByteArray batVar(quint16 typeWord, Rect r, const QVector<QPair<int, int>> &pairs, int pageGoto = kNone)
{
    namespace bv = rec::batVar;
    // Fixed fields first; the write pairs are indexed fields, filled one slot at a time below.
    QByteArray p = payloadOf(bv::layout, {{bv::left, quint32(r.left)},
                                          {bv::top, quint32(r.top)},
                                          {bv::right, quint32(r.right)},
                                          {bv::bottom, quint32(r.bottom)},
                                          {bv::unpressedIcon, kNone},
                                          {bv::pressedIcon, kNone},
                                          {bv::pageGoto, quint32(pageGoto)},
                                          {bv::overlay, kNone}});
    auto *bytes = reinterpret_cast<uchar *>(p.data());
    // Every slot is written. Slots past the given pairs get address kNone and value 0, which is
    // the filler that batVarWritesReportsThenSwitchesPages expects in the report.
    for (int k = 0; k < bv::kWritePairs; ++k) {
        rec::putField(bytes, bv::writeAddr, k < pairs.size() ? quint32(pairs.at(k).first) : kNone, k);
        rec::putField(bytes, bv::writeValue, k < pairs.size() ? quint32(pairs.at(k).second) : 0, k);
    }
    return touchRecord(typeWord, p);
}

QByteArray slideMenu(Rect area, int direction)
{
    namespace s = rec::slidemenuPro;
    // The type word is always 0x800F and there is no write variable. In the hit-test rows,
    // direction 0 is vertical, 1 is horizontal, and the 0x80 bit makes the content loop.
    return touchRecord(0x800F, payloadOf(s::layout, {{s::writeAddr, kNone},
                                                    {s::left, quint32(area.left)},
                                                    {s::top, quint32(area.top)},
                                                    {s::right, quint32(area.right)},
                                                    {s::bottom, quint32(area.bottom)},
                                                    {s::direction, quint32(direction)}}));
}

// Page 0 holds the lists; pages 1 and 2 are empty. Icons 0..3: 10 x 10, one colour each.
void startPage(const QByteArray &touchList, const QByteArray &displayList = QByteArray())
{
    // Ten-by-ten icons, so a pixel five in from an icon's corner shows that icon's colour.
    QVector<PageIcon> icons;
    for (int i = 0; i < kIconCount; ++i)
        icons.append({10, 10, iconColour(i)});
    // Page 0 holds both lists; the empty pages 1 and 2 are pageGoto targets.
    startKindPages({{displayList, touchList, {}}, {}, {}}, icons);
}

void touchAt(int x, int y, bool down)
{
    // One call is one frame's touch pass, so a press, each step of a slide and the release are
    // separate calls.
    engineRuntime.touch.x = quint16(x);
    engineRuntime.touch.y = quint16(y);
    engineRuntime.touch.touchDown = down ? 1 : 0;
    frameHooks.firstTouchLoops();
}

void hostWrites(quint16 address, quint16 value)
{
    // The value is stored first, then systemVariableWrite reacts to the address. For 0x700D this
    // leaves a pending trigger that the next touch pass serves.
    writeVariable(address, value);
    systemVariableWrite(address);
}

QVector<int> reportedValues()
{
    QVector<int> values;
    // A five-byte report carries its value big-endian in bytes 3 and 4, so bytes ending 12 34 give
    // 0x1234. Any other length yields -1, which makes a report of an unexpected shape fail the
    // comparison.
    for (const HostReport &r : hostReports)
        values.append(r.bytes.size() == 5 ? quint8(r.bytes[3]) << 8 | quint8(r.bytes[4]) : -1);
    return values;
}

QRgb shown(int x, int y) { return shownAt(x, y); }

}  // namespace

// Each _data slot feeds rows to the slot of the same name without the suffix.
class TestElementsTouch : public QObject
{
    Q_OBJECT

private slots:
    void hostTriggerGoesToTheFirstMatchingKind_data();
    void hostTriggerGoesToTheFirstMatchingKind();
    void pressesAndReleases_data();
    void pressesAndReleases();
    void pressedPictureOfTheEarlierButtonOnly();
    void reportOnlyFromAReportingButtonOutsideTheSlideMenu_data();
    void reportOnlyFromAReportingButtonOutsideTheSlideMenu();
    void batVarWritesReportsThenSwitchesPages();
    void batVarFiredByTheHostRefreshesAndReports();
    void hitTestOfTheSlideMenuContent_data();
    void hitTestOfTheSlideMenuContent();
};

void TestElementsTouch::hostTriggerGoesToTheFirstMatchingKind_data()
{
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QVector<int>>("reported");
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("stillPending");
    // Both host-controlled on trigger 5: the button runs first and consumes it.
    QTest::newRow("both on 5: only the button") << 5 << QVector<int>{0x1234} << 0 << false;
    // Only the second batVar listens on 6, so it writes its pair 0x20 = 7; its type word 0x800B
    // sends no report here.
    QTest::newRow("batVar alone on 6") << 6 << QVector<int>{} << 7 << false;
    // Nothing listens on 9, so the trigger is left pending, not dropped.
    QTest::newRow("no element on 9: stays pending") << 9 << QVector<int>{} << 0 << true;
}

void TestElementsTouch::hostTriggerGoesToTheFirstMatchingKind()
{
    QFETCH(int, trigger);
    QFETCH(QVector<int>, reported);
    QFETCH(int, written);
    QFETCH(bool, stillPending);
    // The button and the first batVar share trigger 5, so their order in the list decides which
    // one acts.
    startPage(button(0xC001, {kNone, 5, 0, 0}, 0x1234) + batVar(0x800B, {kNone, 5, 0, 0}, {{0x20, 9}})
              + batVar(0x800B, {kNone, 6, 0, 0}, {{0x20, 7}}));
    hostWrites(0x700D, quint16(trigger));
    // Finger up at the origin: this pass only serves the pending trigger.
    touchAt(0, 0, false);
    QCOMPARE(reportedValues(), reported);
    QCOMPARE(int(readVariable(0x20)), written);
    QCOMPARE(hostTrigger.pending == 1, stillPending);
    // A host-controlled element is never touched.
    touchAt(0xFFFF, 5, true);
    QCOMPARE(int(touchTables.touchBusy), 0);
}

void TestElementsTouch::pressesAndReleases_data()
{
    QTest::addColumn<QVector<QPoint>>("path");
    QTest::addColumn<QVector<int>>("reported");
    // Button 1: 0..29 x 0..29; button 2: 10..59 x 0..19, listed after it.
    QTest::newRow("overlap: the earlier one") << QVector<QPoint>{{15, 5}} << QVector<int>{1};
    QTest::newRow("second alone") << QVector<QPoint>{{45, 5}} << QVector<int>{2};
    QTest::newRow("inclusive corner") << QVector<QPoint>{{59, 19}} << QVector<int>{2};
    // The press at (5, 25) is inside button 1 only, since button 2 ends at y 19. The button taken
    // at the press is reported even after the finger has left it.
    QTest::newRow("slid onto the other: the first at release")
        << QVector<QPoint>{{5, 25}, {45, 5}, {100, 70}} << QVector<int>{1};
    // A press that starts on nothing takes up the button it slides onto.
    QTest::newRow("from beside onto one") << QVector<QPoint>{{100, 70}, {45, 5}} << QVector<int>{2};
    // (60, 20) is one past button 2's right and bottom edges.
    QTest::newRow("beside all") << QVector<QPoint>{{100, 70}, {60, 20}} << QVector<int>{};
}

void TestElementsTouch::pressesAndReleases()
{
    QFETCH(QVector<QPoint>, path);
    QFETCH(QVector<int>, reported);
    startPage(button(0xC001, {0, 0, 29, 29}, 1) + button(0xC001, {10, 0, 59, 19}, 2));
    for (const QPoint &p : path)
        touchAt(p.x(), p.y(), true);
    QVERIFY(hostReports.isEmpty());  // nothing acts while the finger is down
    // touchBusy is 1 while a button is held and 0 when the finger found none.
    QCOMPARE(int(touchTables.touchBusy), reported.isEmpty() ? 0 : 1);
    touchAt(path.last().x(), path.last().y(), false);
    QCOMPARE(reportedValues(), reported);
    QCOMPARE(int(touchTables.touchBusy), 0);
    // Released once: a second pass without the finger does nothing more.
    touchAt(path.last().x(), path.last().y(), false);
    QCOMPARE(reportedValues(), reported);
}

void TestElementsTouch::pressedPictureOfTheEarlierButtonOnly()
{
    // Unpressed pictures 0 and 1 at their corners; pressed pictures 2 and 3.
    startPage(button(0x8001, {0, 0, 29, 29}, 1, kNone, 2, 0) + button(0x8001, {20, 0, 59, 19}, 2, kNone, 3, 1));
    // (25, 5) lies inside the second button's picture, five in from its corner at x 20.
    QCOMPARE(shown(5, 5), shownColour(iconColour(0)));
    QCOMPARE(shown(25, 5), shownColour(iconColour(1)));
    // (22, 5) is inside both buttons; only the earlier one takes the press, so only its picture
    // turns to icon 2.
    touchAt(22, 5, true);
    QCOMPARE(shown(5, 5), shownColour(iconColour(2)));
    QCOMPARE(shown(25, 5), shownColour(iconColour(1)));
    touchAt(22, 5, false);
    // The release puts back the unpressed picture.
    QCOMPARE(shown(5, 5), shownColour(iconColour(0)));
}

void TestElementsTouch::reportOnlyFromAReportingButtonOutsideTheSlideMenu_data()
{
    QTest::addColumn<int>("typeWord");
    QTest::addColumn<int>("reports");
    QTest::newRow("reporting") << 0xC001 << 1;
    QTest::newRow("not reporting") << 0x8001 << 0;
    // The type word reports, but the button sits in the slide menu, so it sends nothing.
    QTest::newRow("reporting, in the slide menu") << 0xC101 << 0;
}

void TestElementsTouch::reportOnlyFromAReportingButtonOutsideTheSlideMenu()
{
    QFETCH(int, typeWord);
    QFETCH(int, reports);
    // The slide area starts at the screen's corner, so the content's rectangle is the screen's.
    startPage(slideMenu({0, 0, 99, 59}, 0) + button(quint16(typeWord), {0, 0, 29, 29}, 3, 1));
    touchAt(10, 10, true);
    touchAt(10, 10, false);
    QCOMPARE(hostReports.size(), reports);
    QCOMPARE(engine.currentPage, quint16(1));  // the button acted all the same
}

void TestElementsTouch::batVarWritesReportsThenSwitchesPages()
{
    // Pairs in order: variable 0x20 = 7, system variable 0x7001 = 30, 0x7000 = 1, then an empty
    // pair. The batVar's own pageGoto is 2.
    startPage(batVar(0xC00B, {0, 0, 29, 29}, {{0x20, 7}, {0x7001, 30}, {0x7000, 1}, {kNone, 0}}, 2));
    touchAt(5, 5, true);
    QCOMPARE(readVariable(0x20), quint16(0));  // written at the release
    touchAt(5, 5, false);
    QCOMPARE(readVariable(0x20), quint16(7));
    QCOMPARE(int(variableLowByte(0x7001)), 30);
    QCOMPARE(hostReports.size(), 1);
    // All eight pairs as stored, sent on the page of the batVar, before either switch.
    QCOMPARE(hostReports.first().page, quint16(0));
    // Each pair is four bytes, address then value, both big-endian, in stored order.
    const QByteArray pairs("\x00\x20\x00\x07\x70\x01\x00\x1E\x70\x00\x00\x01\xFF\xFF\x00\x00", 16);
    QByteArray empty;
    for (int k = 4; k < 8; ++k)
        empty += QByteArray("\xFF\xFF\x00\x00", 4);
    // One leading byte, then 16 bytes of the given pairs and 16 bytes of empty ones.
    QCOMPARE(hostReports.first().bytes, QByteArray(1, '\x41') + pairs + empty);
    // The page the pair wrote, then the batVar's own page.
    QCOMPARE(engine.currentPage, quint16(2));
}

void TestElementsTouch::batVarFiredByTheHostRefreshesAndReports()
{
    // An icon element at (50, 50) shows pictures 0..3 for the values 0..3 of variable 0x21.
    namespace ic = rec::icon;
    // Display-list icon element bound to variable 0x21, drawn at (50, 50).
    const QByteArray icon = displayRecord(pelmora::elements::Icon,
                                          payloadOf(ic::layout, {{ic::writeAddr, 0x21},
                                                                 {ic::x, 50},
                                                                 {ic::y, 50},
                                                                 {ic::firstIcon, 0},
                                                                 {ic::lastIcon, 3},
                                                                 {ic::minDisplayID, 0},
                                                                 {ic::maxDisplayID, 3},
                                                                 {ic::overlay, kNone}}));
    // The batVar is host-controlled on trigger 4, and its one pair writes 0x21 = 2.
    startPage(batVar(0xC00B, {kNone, 4, 0, 0}, {{0x21, 2}}), icon);
    // Before the trigger, 0x21 is 0, so picture 0 is shown.
    QCOMPARE(shown(55, 55), shownColour(iconColour(0)));
    hostWrites(0x700D, 4);
    touchAt(0, 0, false);
    QCOMPARE(readVariable(0x21), quint16(2));
    // Shown at once, in the same pass: the host road refreshes the page.
    QCOMPARE(shown(55, 55), shownColour(iconColour(2)));
    QCOMPARE(hostReports.size(), 1);
    // Bytes 1 to 4, after the leading byte, are the first pair, 0x21 = 2.
    QCOMPARE(hostReports.first().bytes.mid(1, 4), QByteArray("\x00\x21\x00\x02", 4));
    QCOMPARE(hostTrigger.pending, quint8(0));
}

void TestElementsTouch::hitTestOfTheSlideMenuContent_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("contentSize");
    QTest::addColumn<QPoint>("touch");
    QTest::addColumn<bool>("hit");
    // Area 10..109 x 20..119 (100 x 100); element 0..30 x 0..20 of the content.
    QTest::newRow("vertical, at rest") << 0 << 0 << 400 << QPoint(15, 25) << true;
    QTest::newRow("vertical, below it") << 0 << 0 << 400 << QPoint(15, 41) << false;
    QTest::newRow("outside the area") << 0 << 0 << 400 << QPoint(9, 25) << false;
    // Offset 30 moves touch y 25, which is 5 into the area, to content y 35, past the element's
    // bottom at 20.
    QTest::newRow("vertical, scrolled past") << 0 << 30 << 400 << QPoint(15, 25) << false;
    // 70 is 50 into the area; 50 + 350 = 400 wraps to 0 in content 400 high. For y 90, 70 + 350 =
    // 420 wraps to 20.
    QTest::newRow("looping: wrapped top") << 0x80 << 350 << 400 << QPoint(15, 70) << true;
    QTest::newRow("looping: wrapped bottom") << 0x80 << 350 << 400 << QPoint(15, 90) << true;
    // 69 gives 399 and 91 gives 21, each just outside 0..20.
    QTest::newRow("looping: above the wrap") << 0x80 << 350 << 400 << QPoint(15, 69) << false;
    QTest::newRow("looping: below the wrap") << 0x80 << 350 << 400 << QPoint(15, 91) << false;
    // x 35 is 25 into the area; 25 + 5 = 30 is the element's inclusive right edge. x 36 gives 31.
    QTest::newRow("horizontal, scrolled") << 1 << 5 << 400 << QPoint(35, 25) << true;
    QTest::newRow("horizontal, scrolled, past") << 1 << 5 << 400 << QPoint(36, 25) << false;
    QTest::newRow("horizontal looping: wrapped") << 0x81 << 350 << 400 << QPoint(60, 25) << true;
    // x 91 is 81 into the area; 81 + 350 = 431 wraps to 31, one past the element.
    QTest::newRow("horizontal looping: past the wrap") << 0x81 << 350 << 400 << QPoint(91, 25) << false;
}

void TestElementsTouch::hitTestOfTheSlideMenuContent()
{
    QFETCH(int, direction);
    QFETCH(int, offset);
    QFETCH(int, contentSize);
    QFETCH(QPoint, touch);
    QFETCH(bool, hit);
    startPage(slideMenu({10, 20, 109, 119}, direction));
    // The loaded record is edited in place to set the size and scroll offset without any sliding.
    SlidemenuProRecord &menu = touchTables.slidemenuPro;
    QVERIFY(menu.present);
    // Both sizes are set, so one value serves the vertical and the horizontal rows.
    menu.contentWidth = menu.contentHeight = quint16(contentSize);
    menu.shownOffset = qint16(offset);
    engineRuntime.touch.x = quint16(touch.x());
    engineRuntime.touch.y = quint16(touch.y());
    // The element spans 0..30 across and 0..20 down in content coordinates, offset from the area's
    // corner at (10, 20).
    QCOMPARE(elements::touchHit(0, 30, 0, 20, 1), hit);
    // Without a slide menu no content element is hit.
    menu.present = 0;
    QVERIFY(!elements::touchHit(0, 30, 0, 20, 1));
}

QTEST_GUILESS_MAIN(TestElementsTouch)
#include "tst_elements_touch.moc"
