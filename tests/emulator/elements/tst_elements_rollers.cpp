// The roller menu (slmenu), the page swipe and the slide menu, driven through the engine's
// request queue one frame at a time: touches as presses, moves and releases. The rollers are
// compiled by the designer's kind; the swipe record by the shared record writer; the slide menu
// and its content button through the shared field lists.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/slmenu/slmenu.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginerequests.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/frameloop.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/kindrecords.h"
#include "shared/swiperecord.h"
#include "tests/emulator/elements/kindpages.h"

#include <QtTest>

#include <vector>

using namespace vimbrel;
using namespace vimbrel::test;

namespace rec = pelmora::records;

namespace {

constexpr quint16 kNone = 0xFFFF;

// --- rollers ---------------------------------------------------------------------------------

// Icons: 0 the band (red), 1 the margins (blue); both 30 x stripLength.
constexpr QRgb kBandColour = qRgb(255, 0, 0);
constexpr QRgb kMarginColour = qRgb(0, 0, 255);

struct Roller {
    quint16 writeAddr = 0x20;
    int x = 10, y = 0, w = 30, h = 60;
    int L1 = 20, L2 = 20;
    QString direction = QStringLiteral("Vertical");
    int minimum = 0, maximum = 10, step = 1;
    bool report = false;
};

QByteArray slmenuElement(const Roller &roller)
{
    kestrune::SlmenuRecord r;
    r.objectName = QStringLiteral("slmenu_0");
    r.writeAddr = roller.writeAddr;
    r.x = qint16(roller.x);
    r.y = qint16(roller.y);
    r.w = qint16(roller.w);
    r.h = qint16(roller.h);
    r.L1 = quint16(roller.L1);
    r.L2 = quint16(roller.L2);
    r.direction = roller.direction;
    r.foreground = QStringLiteral("0000_band.png");
    r.background = QStringLiteral("0001_strip.png");
    r.minValue = quint16(roller.minimum);
    r.maxValue = quint16(roller.maximum);
    r.defaultValue = quint16(roller.minimum);
    r.adjStep = quint16(roller.step);
    r.reportToHost = roller.report ? QStringLiteral("Enable") : QStringLiteral("Disable");
    QString line;
    kestrune::slmenu_toCfgLine(line, r);
    uchar out[kestrune::slmenuElementSize] = {};
    kestrune::CompileContext context;
    context.pagePictureWidth = 120;
    context.pagePictureHeight = 80;
    const int n = kestrune::slmenu_compilePage(out, line, context);
    return QByteArray(reinterpret_cast<const char *>(out), n);
}

// The roller on page 0; its strip holds one band per item. Showing a page writes the clock's
// date into 0x7002-0x7004: with clockDay the clock stands on that day of January 2025.
void startRollerPage(const Roller &roller, const Values &before, int clockDay = 0)
{
    const int items = roller.step > 0 ? (roller.maximum - roller.minimum) / roller.step + 1 : 1;
    const int band = qMax(1, roller.h - roller.L1 - roller.L2);
    const int strip = items * band;
    startKindPages({{{}, slmenuElement(roller), {}}, {}}, {{30, strip, kBandColour}, {30, strip, kMarginColour}},
                   false);
    for (auto it = before.begin(); it != before.end(); ++it)
        writeVariable(quint32(it.key()), quint16(it.value()));
    if (clockDay > 0)
        rtcSet(2025, 1, quint8(clockDay), 0, 0, 0);
    switchPage(0);
}

// A press in the roller at (20, y), the finger moved along y by each step (up is negative),
// a release.
void dragRoller(int y, const QVector<int> &moves)
{
    const int x = 20;
    press(x, y);
    for (int m : moves) {
        y += m;
        frame({EngineRequest::touchDown(x, y)});
    }
    release();
}

// --- the slide menu -------------------------------------------------------------------------

QByteArray slideMenu(QRect area, int direction, int contentPage)
{
    namespace s = rec::slidemenuPro;
    return touchRecord(0x800F, payloadOf(s::layout, {{s::writeAddr, kNone},
                                                    {s::left, quint32(area.left())},
                                                    {s::top, quint32(area.top())},
                                                    {s::right, quint32(area.right())},
                                                    {s::bottom, quint32(area.bottom())},
                                                    {s::pageGoto, quint32(contentPage)},
                                                    {s::direction, quint32(direction)}}));
}

// A button of the slide menu's content (slideFlag 1), or of the page itself, that goes to
// pageGoto at its release.
QByteArray contentButton(QRect r, int pageGoto, int icon = kNone, int pressedIcon = kNone, bool content = true)
{
    namespace b = rec::button;
    return touchRecord(content ? 0x8101 : 0x8001, payloadOf(b::layout, {{b::left, quint32(r.left())},
                                                     {b::top, quint32(r.top())},
                                                     {b::right, quint32(r.right())},
                                                     {b::bottom, quint32(r.bottom())},
                                                     {b::unpressedIcon, quint32(icon)},
                                                     {b::pressedIcon, quint32(pressedIcon)},
                                                     {b::pageGoto, quint32(pageGoto)},
                                                     {b::overlay, kNone}}));
}

QByteArray swipeRecord(const pelmora::PageSwipe &swipe)
{
    uchar out[pelmora::swiperecord::kMaxSize] = {};
    const int n = pelmora::writeSwipeRecord(out, swipe, 0);
    return QByteArray(reinterpret_cast<const char *>(out), n);
}

}  // namespace

class TestElementsRollers : public QObject
{
    Q_OBJECT

private slots:
    void rollerValueAtLoad_data();
    void rollerValueAtLoad();
    void rollerDragAndSnap_data();
    void rollerDragAndSnap();
    void dayRollerFollowsTheMonth_data();
    void dayRollerFollowsTheMonth();
    void rollerWithoutStepOrBandIsNotRun_data();
    void rollerWithoutStepOrBandIsNotRun();

    void pageSwipe_data();
    void pageSwipe();
    void slideMenuTakesThePressAfter25Pixels_data();
    void slideMenuTakesThePressAfter25Pixels();
    void slideMenuDragShowsThePressReleased();
    void slideMenuScrollLimits_data();
    void slideMenuScrollLimits();
    void slideMenuContentIsAPageOfTheImage_data();
    void slideMenuContentIsAPageOfTheImage();
    void slideMenuShowsItsContentScrolled_data();
    void slideMenuShowsItsContentScrolled();
    void sliderOfTheSlideMenuIsDrawnIntoItsContent();
};

void TestElementsRollers::rollerValueAtLoad_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("tapped");  // the value of the item shown, written by a tap
    QTest::newRow("below minValue: minValue") << 3 << 13 << 1 << 1 << 3 << 3;
    QTest::newRow("above maxValue: maxValue") << 3 << 13 << 1 << 20 << 13 << 13;
    QTest::newRow("inside: kept") << 3 << 13 << 1 << 7 << 7 << 7;
    QTest::newRow("step 2, value 5: kept, item of 4 shown") << 0 << 10 << 2 << 5 << 5 << 4;
}

void TestElementsRollers::rollerValueAtLoad()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, value);
    QFETCH(int, loaded);
    QFETCH(int, tapped);
    Roller r;
    r.minimum = minimum;
    r.maximum = maximum;
    r.step = step;
    startRollerPage(r, {{0x20, value}});
    QCOMPARE(int(readVariable(0x20)), loaded);
    // The band in the middle from the foreground, the margins from the background.
    QCOMPARE(shownAt(20, 5), shownColour(kMarginColour));
    QCOMPARE(shownAt(20, 30), shownColour(kBandColour));
    QCOMPARE(shownAt(20, 55), shownColour(kMarginColour));
    QCOMPARE(shownAt(5, 30), shownColour(qRgb(0, 255, 0)));  // beside it: the page
    press(20, 30);
    QCOMPARE(int(touchTables.touchBusy), 1);
    release();
    QCOMPARE(int(readVariable(0x20)), tapped);
    QCOMPARE(int(touchTables.touchBusy), 0);
}

void TestElementsRollers::rollerDragAndSnap_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("from");
    QTest::addColumn<QVector<int>>("moves");  // finger moves along y (up negative); band 20
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("snapped");
    // Values 0..10, strip 220 pixels; the band stands at (value - 0) x 20.
    QTest::newRow("up half a band: back") << "Vertical" << 3 << 30 << QVector<int>{-10} << true << 3;
    QTest::newRow("up half a band and one: next") << "Vertical" << 3 << 30 << QVector<int>{-11} << true << 4;
    QTest::newRow("down half a band and one: previous") << "Vertical" << 3 << 30 << QVector<int>{11} << true << 2;
    QTest::newRow("in steps: two items on") << "Vertical" << 3 << 50 << QVector<int>{-15, -10, -15} << true << 5;
    QTest::newRow("stops at the last item") << "Vertical" << 9 << 55 << QVector<int>{-55} << true << 10;
    QTest::newRow("stops: near the end stays at the last") << "Vertical" << 10 << 30 << QVector<int>{-11} << true
                                                           << 10;
    QTest::newRow("stops at the first item") << "Vertical" << 1 << 30 << QVector<int>{24} << true << 0;
    QTest::newRow("looping, released near the wrap: minValue") << "Vertical-Loop" << 10 << 30 << QVector<int>{-11}
                                                               << true << 0;
    QTest::newRow("looping, before the first: the last") << "Vertical-Loop" << 0 << 30 << QVector<int>{20}
                                                         << true << 10;
    QTest::newRow("no report without reportToHost") << "Vertical" << 3 << 30 << QVector<int>{-11} << false << 4;
}

void TestElementsRollers::rollerDragAndSnap()
{
    QFETCH(QString, direction);
    QFETCH(int, value);
    QFETCH(int, from);
    QFETCH(QVector<int>, moves);
    QFETCH(bool, report);
    QFETCH(int, snapped);
    Roller r;
    r.direction = direction;
    r.report = report;
    startRollerPage(r, {{0x20, value}});
    dragRoller(from, moves);
    QCOMPARE(int(readVariable(0x20)), snapped);
    QCOMPARE(reportBytes(), report ? Reports{bytes({0x41, 0x00, 0x20, 0x00, snapped})} : Reports{});
    QCOMPARE(int(touchTables.touchBusy), 0);
    // Still in the band after the snap.
    QCOMPARE(shownAt(20, 30), shownColour(kBandColour));
}

void TestElementsRollers::dayRollerFollowsTheMonth_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("move");  // finger along y; one day is 20 pixels
    QTest::addColumn<int>("snapped");
    QTest::newRow("February 2024: 28 to 29") << 2 << 24 << 28 << -20 << 29;
    QTest::newRow("February 2024: after 29 comes 1") << 2 << 24 << 29 << -20 << 1;
    QTest::newRow("February 2024: past the wrap") << 2 << 24 << 29 << -21 << 1;
    QTest::newRow("February 2024: back from 1 to 29") << 2 << 24 << 1 << 20 << 29;
    QTest::newRow("February 2025: after 28 comes 1") << 2 << 25 << 28 << -20 << 1;
    QTest::newRow("February 2100 is no leap year") << 2 << 100 << 28 << -20 << 1;
    QTest::newRow("April: after 30 comes 1") << 4 << 25 << 30 << -20 << 1;
    QTest::newRow("January: 29 to 30") << 1 << 25 << 29 << -20 << 30;
    QTest::newRow("no month: the whole strip") << 0 << 25 << 30 << -20 << 31;
}

void TestElementsRollers::dayRollerFollowsTheMonth()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, day);
    QFETCH(int, move);
    QFETCH(int, snapped);
    Roller r;
    r.writeAddr = 0x7004;
    r.direction = QStringLiteral("Vertical-Loop");
    r.minimum = 1;
    r.maximum = 31;
    startRollerPage(r, {}, day);
    QCOMPARE(int(readVariable(0x7004)), day);
    // The roller reads the month and the year when it is dragged.
    writeVariable(0x7003, quint16(month));
    writeVariable(0x7002, quint16(year));
    dragRoller(30, {move});
    QCOMPARE(int(readVariable(0x7004)), snapped);
}

void TestElementsRollers::rollerWithoutStepOrBandIsNotRun_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("margins");  // L1 = L2
    QTest::newRow("adjStep 0") << 0 << 20;
    QTest::newRow("band 0") << 1 << 30;
}

void TestElementsRollers::rollerWithoutStepOrBandIsNotRun()
{
    QFETCH(int, step);
    QFETCH(int, margins);
    Roller r;
    r.step = step;
    r.L1 = r.L2 = margins;
    startRollerPage(r, {{0x20, 4}});
    dragRoller(40, {-30});
    QCOMPARE(int(readVariable(0x20)), 4);
    QCOMPARE(int(touchTables.touchBusy), 0);
    QVERIFY(hostReports.isEmpty());
    // Nothing drawn: the page shows through.
    QCOMPARE(shownAt(20, 30), shownColour(qRgb(0, 255, 0)));
}

void TestElementsRollers::pageSwipe_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("page");
    QTest::addColumn<Reports>("reports");
    // Up: page 1, left: page 2, right: page 3, down: none.
    QTest::newRow("50 left, 10 down") << QPoint(70, 30) << QPoint(20, 40) << false << 2 << Reports{};
    QTest::newRow("49 left") << QPoint(70, 30) << QPoint(21, 40) << false << 0 << Reports{};
    QTest::newRow("50 right") << QPoint(20, 30) << QPoint(70, 30) << false << 3 << Reports{};
    QTest::newRow("50 up") << QPoint(20, 70) << QPoint(30, 20) << false << 1 << Reports{};
    QTest::newRow("diagonal counts as horizontal") << QPoint(10, 70) << QPoint(70, 10) << false << 3 << Reports{};
    QTest::newRow("down has no page") << QPoint(20, 10) << QPoint(20, 70) << true << 0 << Reports{};
    QTest::newRow("left with report") << QPoint(70, 30) << QPoint(10, 30) << true << 2
                                      << Reports{bytes({0x41, 0xFF, 0xFF, 0x12, 0x34})};
}

void TestElementsRollers::pageSwipe()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, report);
    QFETCH(int, page);
    QFETCH(Reports, reports);
    pelmora::PageSwipe swipe;
    swipe.top = {1, 0x0101};
    swipe.left = {2, 0x1234};
    swipe.right = {3, 0x0303};
    swipe.report = report;
    startKindPages({{{}, swipeRecord(swipe), {}}, {}, {}, {}}, {});
    press(from.x(), from.y());
    frame({EngineRequest::touchDown(to.x(), to.y())});
    QCOMPARE(int(engine.currentPage), 0);  // nothing while the finger is down
    release();
    QCOMPARE(int(engine.currentPage), page);
    QCOMPARE(reportBytes(), reports);
    if (page == 0) {
        // The swipe stays active: a full swipe left still switches.
        press(80, 30);
        frame({EngineRequest::touchDown(10, 30)});
        release();
        QCOMPARE(int(engine.currentPage), 2);
    }
}

void TestElementsRollers::slideMenuTakesThePressAfter25Pixels_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("page");   // the content button goes to page 2 at its release
    QTest::addColumn<int>("shown");  // the scroll after 4 pixels more
    QTest::newRow("25 pixels: the button keeps its press") << 25 << 2 << -1;
    QTest::newRow("26 pixels: the drag takes it") << 26 << 0 << 4;
}

void TestElementsRollers::slideMenuTakesThePressAfter25Pixels()
{
    QFETCH(int, moved);
    QFETCH(int, page);
    QFETCH(int, shown);
    // Area 0..59 x 0..39, vertical; content: page 1's picture, 120 x 80.
    startKindPages({{{}, slideMenu(QRect(QPoint(0, 0), QPoint(59, 39)), 0x00, 1)
                             + contentButton(QRect(QPoint(0, 0), QPoint(59, 39)), 2),
                     {}},
                    {},
                    {}},
                   {});
    QCOMPARE(int(touchTables.slidemenuPro.present), 1);
    press(30, 35);
    QCOMPARE(int(touchTables.touchBusy), 1);
    frame({EngineRequest::touchDown(30, 35 - moved)});
    QCOMPARE(int(touchTables.touchBusy), 1);
    QCOMPARE(int(touchTables.slidemenuPro.shownOffset), 0);  // no jump by the distance moved
    if (shown >= 0) {
        frame({EngineRequest::touchDown(30, 35 - moved - 4)});
        QCOMPARE(int(touchTables.slidemenuPro.shownOffset), shown);
    }
    release();
    QCOMPARE(int(engine.currentPage), page);
    frame();
    QCOMPARE(int(touchTables.touchBusy), 0);
}

void TestElementsRollers::slideMenuDragShowsThePressReleased()
{
    // A page button reaching below the slide area, pressed inside the area: its pressed
    // picture shows until the drag takes the press; then the released one shows again, also
    // below the area where the menu's redraw does not reach.
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    startKindPages({{{}, slideMenu(QRect(QPoint(0, 0), QPoint(59, 39)), 0x00, 1)
                             + contentButton(QRect(QPoint(0, 30), QPoint(59, 79)), kNone, 0, 1, false),
                     {}},
                    {}},
                   {{60, 50, red}, {60, 50, blue}});
    QCOMPARE(shownAt(30, 60), shownColour(red));
    press(30, 35);
    QCOMPARE(shownAt(30, 60), shownColour(blue));
    frame({EngineRequest::touchDown(30, 35 - 26)});
    QCOMPARE(shownAt(30, 60), shownColour(red));
    release();
    frame();
    QCOMPARE(int(touchTables.touchBusy), 0);
}

void TestElementsRollers::slideMenuScrollLimits_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QVector<int>>("strokes");  // where each stroke's finger ends along the axis
    QTest::addColumn<int>("shown");
    // Area 0..59 x 0..39, content 120 x 80. A stroke presses at the area's far edge (39 or 59),
    // moves 26 pixels towards 0 (the drag starts there), then to its end: the content moves
    // by (start - 26) - end.
    QTest::newRow("vertical: a multiple of 4") << 0x00 << QVector<int>{3} << 8;
    QTest::newRow("vertical: no further than content - area") << 0x00 << QVector<int>{0, 0, 0, 0} << 40;
    QTest::newRow("vertical: not below 0") << 0x00 << QVector<int>{79} << 0;
    QTest::newRow("horizontal: no further than content - area") << 0x01 << QVector<int>{0, 0} << 60;
    QTest::newRow("vertical looping: past the end from the start") << 0x80 << QVector<int>{0, 0, 0, 0, 0, 0, 0}
                                                                   << 8;
    QTest::newRow("vertical looping: before the start from the end") << 0x80 << QVector<int>{79} << 16;
}

void TestElementsRollers::slideMenuScrollLimits()
{
    QFETCH(int, direction);
    QFETCH(QVector<int>, strokes);
    QFETCH(int, shown);
    startKindPages({{{}, slideMenu(QRect(QPoint(0, 0), QPoint(59, 39)), direction, 1), {}}, {}}, {});
    const bool across = direction & 1;
    const int edge = across ? 59 : 39;
    const auto at = [across](int c) { return across ? EngineRequest::touchDown(c, 20) : EngineRequest::touchDown(30, c); };
    for (int end : strokes) {
        frame({at(edge)});
        frame({at(edge - 26)});
        frame({at(end)});
        release();
        frame();
        QCOMPARE(int(touchTables.touchBusy), 0);
    }
    QCOMPARE(int(touchTables.slidemenuPro.shownOffset), shown);
}

void TestElementsRollers::slideMenuContentIsAPageOfTheImage_data()
{
    QTest::addColumn<int>("contentPage");
    QTest::addColumn<bool>("run");
    // The picture table holds four 120 x 80 entries; the image counts two pages, so the
    // entries of 2 and 3 are whole descriptors right behind the table's pages.
    QTest::newRow("page 1: runs") << 1 << true;
    QTest::newRow("the page count: not run") << 2 << false;
    QTest::newRow("past the page count: not run") << 3 << false;
    QTest::newRow("0xFFFF: not run") << 0xFFFF << false;
}

void TestElementsRollers::slideMenuContentIsAPageOfTheImage()
{
    QFETCH(int, contentPage);
    QFETCH(bool, run);
    startKindPages({{{}, slideMenu(QRect(QPoint(0, 0), QPoint(59, 39)), 0x00, contentPage), {}}, {}, {}, {}}, {},
                   true, 2);
    const SlidemenuProRecord &menu = touchTables.slidemenuPro;
    QCOMPARE(int(menu.present), int(run));
    QCOMPARE(int(engine.slidemenuProPresent), int(run));
    QCOMPARE(int(menu.contentWidth), run ? 120 : 0);
    QCOMPARE(int(menu.contentHeight), run ? 80 : 0);
    // A stroke as in slideMenuScrollLimits: only a menu that runs takes the touch and scrolls.
    frame({EngineRequest::touchDown(30, 39)});
    frame({EngineRequest::touchDown(30, 13)});
    frame({EngineRequest::touchDown(30, 3)});
    QCOMPARE(int(touchTables.touchBusy), int(run));
    release();
    frame();
    QCOMPARE(int(menu.shownOffset), run ? 8 : 0);
}

void TestElementsRollers::slideMenuShowsItsContentScrolled_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("end");    // one stroke as in slideMenuScrollLimits
    QTest::addColumn<QPoint>("icon");  // where the content's icon (content 0..9 x 20..29) is shown
    QTest::newRow("vertical, not moved") << 0x00 << 13 << QPoint(0, 20);
    QTest::newRow("vertical, 8 up") << 0x00 << 5 << QPoint(0, 12);
    QTest::newRow("vertical, 10 up: follows the finger") << 0x00 << 3 << QPoint(0, 10);
    QTest::newRow("vertical looping, 10 up") << 0x80 << 3 << QPoint(0, 10);
}

void TestElementsRollers::slideMenuShowsItsContentScrolled()
{
    QFETCH(int, direction);
    QFETCH(int, end);
    QFETCH(QPoint, icon);
    const QRgb red = qRgb(255, 0, 0);
    startKindPages({{{}, slideMenu(QRect(QPoint(0, 0), QPoint(59, 39)), direction, 1)
                             + contentButton(QRect(QPoint(0, 20), QPoint(9, 29)), kNone, 0),
                     {}},
                    {}},
                   {{10, 10, red}});
    // The icon is drawn into the content after the menu is loaded; the pass shows it.
    frame();
    QCOMPARE(shownAt(2, 22), shownColour(red));
    frame({EngineRequest::touchDown(30, 39)});
    frame({EngineRequest::touchDown(30, 13)});
    frame({EngineRequest::touchDown(30, end)});
    release();
    frame();
    const QRgb page = shownColour(qRgb(0, 255, 0));
    QCOMPARE(shownAt(icon.x() + 2, icon.y()), shownColour(red));
    QCOMPARE(shownAt(icon.x() + 2, icon.y() + 9), shownColour(red));
    QCOMPARE(shownAt(icon.x() + 2, icon.y() - 1), page);
    QCOMPARE(shownAt(icon.x() + 2, icon.y() + 10), page);
    QCOMPARE(shownAt(icon.x() + 11, icon.y() + 2), page);
}

// A slider of the content (type word 0x8104): its bar at content (10, 20), 40 x 6, filling
// from the left by the share of 0x30 in 0..100, touched over (10..49, 20..25).
void TestElementsRollers::sliderOfTheSlideMenuIsDrawnIntoItsContent()
{
    namespace sl = rec::slider;
    const QRgb red = qRgb(255, 0, 0);
    const QByteArray slider = touchRecord(0x8104, payloadOf(sl::layout, {{sl::barX, 10},
                                                                         {sl::barY, 20},
                                                                         {sl::barIcon, 0},
                                                                         {sl::writeAddr, 0x30},
                                                                         {sl::touchLeft, 10},
                                                                         {sl::touchTop, 20},
                                                                         {sl::touchRight, 49},
                                                                         {sl::touchBottom, 25},
                                                                         {sl::slideButton, kNone},
                                                                         {sl::maxValue, 100},
                                                                         {sl::background, kNone}}));
    startKindPages({{{}, slideMenu(QRect(QPoint(0, 0), QPoint(59, 39)), 0x00, 1) + slider, {}}, {}},
                   {{40, 6, red}}, false);
    writeVariable(0x30, 50);
    switchPage(0);
    frame();
    const QRgb page = shownColour(qRgb(0, 255, 0));
    QCOMPARE(shownAt(10, 22), shownColour(red));
    QCOMPARE(shownAt(29, 25), shownColour(red));
    QCOMPARE(shownAt(30, 22), page);
    QCOMPARE(shownAt(29, 26), page);
    // A touch at x 40 sets 100 / 39 x 30 = 76: 30 of the 40 columns.
    press(40, 22);
    QCOMPARE(int(readVariable(0x30)), 76);
    frame({EngineRequest::touchDown(40, 22)});
    QCOMPARE(shownAt(39, 22), shownColour(red));
    QCOMPARE(shownAt(40, 22), page);
    release();
}

QTEST_GUILESS_MAIN(TestElementsRollers)
#include "tst_elements_rollers.moc"
