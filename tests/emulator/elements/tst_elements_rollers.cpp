// The encoder, the roller menu (slmenu), the page swipe and the slide menu, driven through the
// engine's request queue one frame at a time: keys as the window hands them over, touches as
// presses, moves and releases. The encoder and the rollers are compiled by the designer's
// kinds; the swipe record by the shared record writer; the slide menu and its content button
// through the shared field lists.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/encoder/encoder.h"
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
using Values = QMap<int, int>;  // variable address -> value
using Reports = QVector<QByteArray>;

// One frame after the requests, as the engine thread runs it.
void frame(const QVector<EngineRequest> &requests = {})
{
    applyRequests(requests);
    runFrame(FrameOutput());
}

void press(int x, int y) { frame({EngineRequest::touchDown(x, y)}); }
void release() { frame({EngineRequest(EngineRequest::TouchUp)}); }
void key(int code) { frame({EngineRequest::key(quint8(code))}); }

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

Reports reportBytes()
{
    Reports r;
    for (const HostReport &report : hostReports)
        r.append(report.bytes);
    return r;
}

// --- the encoder ----------------------------------------------------------------------------

QByteArray encoderElement(quint16 writeAddr, const QStringList &items)
{
    kestrune::EncoderRecord r;
    r.objectName = QStringLiteral("encoder_0");
    r.writeAddr = writeAddr;
    r.items = items;
    QString line;
    kestrune::encoder_toCfgLine(line, r);
    std::vector<uchar> out(size_t(kestrune::encoderMaxElementSize));
    kestrune::CompileContext context;
    const int n = kestrune::encoder_compilePage(out.data(), line, context);
    return QByteArray(reinterpret_cast<const char *>(out.data()), qMax(0, n));
}

// An address or value field as the designer writes it.
QString hex(int v) { return QStringLiteral("0x") + QString::number(v, 16).rightJustified(4, QLatin1Char('0')); }

// Eight pairs as item fields: the given ones, then empty addresses.
QString pairs(const QVector<QPair<int, int>> &given)
{
    QStringList fields;
    for (int k = 0; k < 8; ++k) {
        if (k < given.size())
            fields << hex(given.at(k).first) << hex(given.at(k).second);
        else
            fields << QString() << QStringLiteral("0");
    }
    return fields.join(QLatin1Char(','));
}

QString actionItem(const QString &page, const QVector<QPair<int, int>> &writes, bool report)
{
    return QStringLiteral("1,%1,%2,%3").arg(page, pairs(writes), report ? "Enable" : "Disable");
}

QString stepItem(int address, int minimum, int maximum, int step, bool add, bool loop, bool report = false)
{
    return QStringLiteral("2,%1,%2,%3,%4,%5,%6,%7")
        .arg(hex(address))
        .arg(minimum)
        .arg(maximum)
        .arg(step)
        .arg(add ? "+" : "-", loop ? "Enable" : "Disable", report ? "Enable" : "Disable");
}

QString editItem(int address, int minimum, int maximum, int step, bool report = false)
{
    return QStringLiteral("3,%1,%2,%3,%4,%5")
        .arg(hex(address))
        .arg(minimum)
        .arg(maximum)
        .arg(step)
        .arg(report ? "Enable" : "Disable");
}

// Single, double and long press: each writes one variable; the reports as given.
QString keysItem(bool singleReport, bool doubleReport, bool longReport)
{
    const auto report = [](bool on) { return QString::fromLatin1(on ? "Enable" : "Disable"); };
    return QStringLiteral("4,,%1,%2,,10,%3,%4,,20,%5,%6")
        .arg(report(singleReport), pairs({{0x30, 1}}), report(doubleReport), pairs({{0x31, 2}}), report(longReport),
             pairs({{0x32, 3}}));
}

// An encoder record written byte by byte: `count` empty items (mode 0, nothing after the two
// leading bytes), except item `stepAt`, a mode 2 item that adds 1 to variable 0x40 (0..10).
QByteArray craftedEncoder(quint16 writeAddr, int count, int stepAt)
{
    namespace enc = rec::encoder;
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        if (i != stepAt) {
            items += bytes({0, 0});
            continue;
        }
        QByteArray item(2 + enc::kItemLength[2], '\0');
        auto *b = reinterpret_cast<uchar *>(item.data());
        rec::putField(b, enc::itemMode, 2);
        rec::putField(b, enc::itemLength, quint32(enc::kItemLength[2]));
        rec::putField(b, enc::adjWriteAddr, 0x40);
        rec::putField(b, enc::adjMaxValue, 10);
        rec::putField(b, enc::adjStep, 1);
        rec::putField(b, enc::gradation, 1);
        items += item;
    }
    const int length = 2 + items.size();
    return bytes({pelmora::elements::Encoder, 0, 0xFF, 0xFF, length & 0xFF, length >> 8, writeAddr & 0xFF,
                  writeAddr >> 8})
        + items;
}

// Page 0 with the encoders, pages 1 and 2 empty; variables set before page 0 is shown.
void startEncoderPage(const QByteArray &display, const Values &before)
{
    startKindPages({{display, {}, {}}, {}, {}}, {}, false);
    for (auto it = before.begin(); it != before.end(); ++it)
        writeVariable(quint32(it.key()), quint16(it.value()));
    switchPage(0);
}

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
    void encoderKeys_data();
    void encoderKeys();
    void onlyTheFirstEncoderRuns();
    void encoderSelectsAmongItsFirst256Items_data();
    void encoderSelectsAmongItsFirst256Items();
    void encoderPageIconOfTheSelection_data();
    void encoderPageIconOfTheSelection();
    void encoderOwnIconClearsItsAreaInTheSecondPass();
    void encoderActionGoesToItsPage();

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
    void slideMenuShowsItsContentScrolled_data();
    void slideMenuShowsItsContentScrolled();
    void sliderOfTheSlideMenuIsDrawnIntoItsContent();
};

void TestElementsRollers::encoderKeys_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<Values>("before");
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<Values>("after");
    QTest::addColumn<Reports>("reports");

    const QStringList three{editItem(0x21, 0, 12, 5), editItem(0x22, 0, 12, 5), editItem(0x23, 0, 12, 5)};
    // writeAddr is 0x10 throughout; keys: 0 Right, 1 Left, 2..4 keys 1..3.
    QTest::newRow("three items, index 2, Right: 0") << three << Values{{0x10, 2}} << QVector<int>{0}
                                                    << Values{{0x10, 0}} << Reports{};
    QTest::newRow("Left from 0: 2") << three << Values{{0x10, 0}} << QVector<int>{1} << Values{{0x10, 2}}
                                    << Reports{};
    QTest::newRow("index 7 of three starts at 2") << three << Values{{0x10, 7}} << QVector<int>{1}
                                                  << Values{{0x10, 1}} << Reports{};
    QTest::newRow("no key: nothing") << three << Values{{0x10, 1}} << QVector<int>{0xFF} << Values{{0x10, 1}}
                                     << Reports{};

    QTest::newRow("adding 3 on 9, max 10: 10") << QStringList{stepItem(0x20, 0, 10, 3, true, false)}
                                               << Values{{0x20, 9}} << QVector<int>{2} << Values{{0x20, 10}}
                                               << Reports{};
    QTest::newRow("adding 3 on 9 looping: 0") << QStringList{stepItem(0x20, 0, 10, 3, true, true)}
                                              << Values{{0x20, 9}} << QVector<int>{2} << Values{{0x20, 0}}
                                              << Reports{};
    QTest::newRow("adding 3 on 7: 10 exactly") << QStringList{stepItem(0x20, 0, 10, 3, true, false)}
                                               << Values{{0x20, 7}} << QVector<int>{2} << Values{{0x20, 10}}
                                               << Reports{};
    QTest::newRow("subtracting 3 on 1: 0") << QStringList{stepItem(0x20, 0, 10, 3, false, false)}
                                           << Values{{0x20, 1}} << QVector<int>{2} << Values{{0x20, 0}}
                                           << Reports{};
    QTest::newRow("subtracting 3 on 1 looping: 10") << QStringList{stepItem(0x20, 0, 10, 3, false, true)}
                                                    << Values{{0x20, 1}} << QVector<int>{2}
                                                    << Values{{0x20, 10}} << Reports{};
    QTest::newRow("signed: subtracting 5 on -8, min -10: -10")
        << QStringList{stepItem(0x20, -10, 10, 5, false, false)} << Values{{0x20, 0xFFF8}} << QVector<int>{2}
        << Values{{0x20, 0xFFF6}} << Reports{};
    QTest::newRow("step with report") << QStringList{stepItem(0x20, 0, 10, 3, true, false, true)}
                                      << Values{{0x20, 2}} << QVector<int>{2} << Values{{0x20, 5}}
                                      << Reports{bytes({0x41, 0x00, 0x20, 0x00, 0x05})};
    QTest::newRow("step above 0x70FE: nothing") << QStringList{stepItem(0x70FF, 0, 10, 3, true, false)}
                                                << Values{{0x70FF, 2}} << QVector<int>{2} << Values{{0x70FF, 2}}
                                                << Reports{};

    QTest::newRow("edit: 4 up by 5 to max 12, then the selection moves")
        << QStringList{editItem(0x21, 0, 12, 5, true), editItem(0x22, 0, 12, 5)} << Values{{0x21, 4}, {0x10, 0}}
        << QVector<int>{2, 0, 0, 2, 0} << Values{{0x21, 12}, {0x10, 1}}
        << Reports{bytes({0x41, 0x00, 0x21, 0x00, 0x09}), bytes({0x41, 0x00, 0x21, 0x00, 0x0C})};
    QTest::newRow("edit: 4 down by 5 to min 0") << QStringList{editItem(0x21, 0, 12, 5), editItem(0x22, 0, 12, 5)}
                                                << Values{{0x21, 4}, {0x10, 0}} << QVector<int>{2, 1}
                                                << Values{{0x21, 0}, {0x10, 0}} << Reports{};
    QTest::newRow("keys 2 and 3 leave other items alone")
        << QStringList{actionItem(QString(), {{0x30, 9}}, true)} << Values{{0x30, 0}} << QVector<int>{3, 4}
        << Values{{0x30, 0}} << Reports{};
    QTest::newRow("action item: writes and reports its pairs")
        << QStringList{actionItem(QString(), {{0x30, 9}, {0x31, 0x1234}}, true)} << Values{{0x30, 0}}
        << QVector<int>{2} << Values{{0x30, 9}, {0x31, 0x1234}}
        << Reports{bytes({0x41, 0x00, 0x30, 0x00, 0x09, 0x00, 0x31, 0x12, 0x34, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0,
                          0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0})};

    Reports doubleReport{bytes({0x41, 0x00, 0x31, 0x00, 0x02})};
    for (int k = 1; k < 8; ++k)
        doubleReport[0] += bytes({0xFF, 0xFF, 0x00, 0x00});
    QTest::newRow("key 2 with only the double-press report bit")
        << QStringList{keysItem(false, true, false)} << Values{} << QVector<int>{3} << Values{{0x31, 2}, {0x30, 0}}
        << doubleReport;
    QTest::newRow("key 1 and key 3 of that item report nothing")
        << QStringList{keysItem(false, true, false)} << Values{} << QVector<int>{2, 4}
        << Values{{0x30, 1}, {0x32, 3}, {0x31, 0}} << Reports{};
    Reports longReport{bytes({0x41, 0x00, 0x32, 0x00, 0x03})};
    for (int k = 1; k < 8; ++k)
        longReport[0] += bytes({0xFF, 0xFF, 0x00, 0x00});
    QTest::newRow("key 3 with only the long-press report bit")
        << QStringList{keysItem(false, false, true)} << Values{} << QVector<int>{4} << Values{{0x32, 3}}
        << longReport;
}

void TestElementsRollers::encoderKeys()
{
    QFETCH(QStringList, items);
    QFETCH(Values, before);
    QFETCH(QVector<int>, keys);
    QFETCH(Values, after);
    QFETCH(Reports, reports);
    startEncoderPage(encoderElement(0x10, items), before);
    QCOMPARE(int(engine.pageHasEncoder), 1);
    for (int k : keys)
        key(k);
    for (auto it = after.begin(); it != after.end(); ++it)
        QCOMPARE(int(readVariable(quint32(it.key()))), it.value());
    QCOMPARE(reportBytes(), reports);
    // Every key was taken.
    QCOMPARE(int(engineRuntime.encoderKeyCode), 0xFF);
}

void TestElementsRollers::encoderSelectsAmongItsFirst256Items_data()
{
    QTest::addColumn<int>("start");  // the selected index at the start (variable 0x10)
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("stepped");  // variable 0x40 after a key 1
    // 300 items, the 256th (index 255) steps 0x40; the selection is a byte: 256 items.
    QTest::newRow("Left from 0: the 256th item") << 0 << QVector<int>{1} << 255 << 1;
    QTest::newRow("Right from the 256th: back to 0") << 255 << QVector<int>{0} << 0 << 0;
    QTest::newRow("Right twice from 254: 255, then 0") << 254 << QVector<int>{0, 0} << 0 << 0;
    QTest::newRow("Right from 254 runs the 256th") << 254 << QVector<int>{0} << 255 << 1;
}

void TestElementsRollers::encoderSelectsAmongItsFirst256Items()
{
    QFETCH(int, start);
    QFETCH(QVector<int>, keys);
    QFETCH(int, selected);
    QFETCH(int, stepped);
    startEncoderPage(craftedEncoder(0x10, 300, 255), {{0x10, start}, {0x40, 0}});
    QCOMPARE(int(engine.pageHasEncoder), 1);
    for (int k : keys)
        key(k);
    QCOMPARE(int(readVariable(0x10)), selected);
    key(2);
    QCOMPARE(int(readVariable(0x40)), stepped);
}

void TestElementsRollers::encoderPageIconOfTheSelection_data()
{
    QTest::addColumn<int>("iconVariable");
    QTest::addColumn<int>("keyCode");
    // The icon shows for the value 0 only; the key moves its variable to 1. The encoder's own
    // icon is drawn as on any page (its background comes back from the page picture); the other
    // icons of an encoder page are put back from the restore copy, which holds the page's
    // background under them as the page was laid down: either way the icon is gone.
    QTest::newRow("the encoder's own icon: its background back") << 0x10 << 0;
    QTest::newRow("an icon of another variable: the restore copy") << 0x20 << 2;
}

void TestElementsRollers::encoderPageIconOfTheSelection()
{
    QFETCH(int, iconVariable);
    QFETCH(int, keyCode);
    namespace ic = rec::icon;
    const QRgb red = qRgb(255, 0, 0);
    const QByteArray icon = displayRecord(pelmora::elements::Icon,
                                          payloadOf(ic::layout, {{ic::writeAddr, quint32(iconVariable)},
                                                                 {ic::x, 10},
                                                                 {ic::y, 10},
                                                                 {ic::overlay, kNone}}));
    // Item 0: key 1 writes 1 into 0x20; Right selects item 1.
    const QByteArray encoder = encoderElement(0x10, {actionItem(QString(), {{0x20, 1}}, false),
                                                     editItem(0x21, 0, 9, 1), editItem(0x22, 0, 9, 1)});
    startKindPages({{encoder + icon, {}, {}}, {}, {}}, {{20, 20, red}}, false);
    switchPage(0);
    QCOMPARE(int(engine.pageHasEncoder), 1);
    QCOMPARE(shownAt(15, 15), shownColour(red));
    key(keyCode);
    QCOMPARE(int(readVariable(quint32(iconVariable))), 1);
    const QRgb page = rgb565ToArgb(kPageColour565) | 0xFF000000;
    QCOMPARE(shownAt(15, 15), page);
    QCOMPARE(shownAt(35, 35), page);
}

// The second pass over an encoder page's icons: an icon of another variable whose value is out
// of range draws nothing, while the icon of the encoder's own variable is drawn as on any page and
// gives its area its background back, over what an icon before it in the list drew there.
void TestElementsRollers::encoderOwnIconClearsItsAreaInTheSecondPass()
{
    namespace ic = rec::icon;
    const QRgb red = qRgb(255, 0, 0);
    const auto iconAt = [](int variable, int xy, int shownFor) {
        return displayRecord(pelmora::elements::Icon,
                             payloadOf(ic::layout, {{ic::writeAddr, quint32(variable)},
                                                    {ic::x, quint32(xy)},
                                                    {ic::y, quint32(xy)},
                                                    {ic::minDisplayID, quint32(shownFor)},
                                                    {ic::maxDisplayID, quint32(shownFor)},
                                                    {ic::overlay, kNone}}));
    };
    const QByteArray encoder = encoderElement(0x10, {editItem(0x21, 0, 9, 1), editItem(0x22, 0, 9, 1)});
    const QRgb page = rgb565ToArgb(kPageColour565) | 0xFF000000;
    // 0x20 and 0x30 hold 0 and 0x10 (the encoder's) holds its selection 0: the icon of 0x20 is
    // shown at 20..39; the out-of-range icons, shown for 1 only, cover 10..29.
    struct Case {
        int variable;
        QRgb at25;
    };
    for (const Case &c : {Case{0x10, page}, Case{0x30, shownColour(red)}}) {
        startKindPages({{encoder + iconAt(0x20, 20, 0) + iconAt(c.variable, 10, 1), {}, {}}, {}, {}}, {{20, 20, red}},
                       false);
        switchPage(0);
        QCOMPARE(int(engine.pageHasEncoder), 1);
        QCOMPARE(shownAt(15, 15), page);
        QCOMPARE(shownAt(25, 25), c.at25);
        QCOMPARE(shownAt(35, 35), shownColour(red));
    }
}

void TestElementsRollers::onlyTheFirstEncoderRuns()
{
    const QStringList two{editItem(0x21, 0, 9, 1), editItem(0x22, 0, 9, 1)};
    const QByteArray second = encoderElement(0x11, {stepItem(0x20, 0, 10, 1, true, false)});
    startEncoderPage(encoderElement(0x10, two) + second, {{0x10, 1}, {0x11, 0}});
    key(0);
    QCOMPARE(int(readVariable(0x10)), 0);
    QCOMPARE(int(readVariable(0x11)), 0);
    key(2);
    QCOMPARE(int(readVariable(0x20)), 0);  // key 1 ran the first encoder's edit item only
    key(0);
    QCOMPARE(int(readVariable(0x21)), 1);
}

void TestElementsRollers::encoderActionGoesToItsPage()
{
    // The action's page; a page beyond the page count only refreshes.
    startEncoderPage(encoderElement(0x10, {actionItem(QStringLiteral("2"), {{0x30, 5}}, false),
                                           actionItem(QStringLiteral("7"), {{0x31, 6}}, false)}),
                     {{0x10, 1}});
    key(2);
    QCOMPARE(int(readVariable(0x31)), 6);
    QCOMPARE(int(engine.currentPage), 0);
    key(1);
    key(2);
    QCOMPARE(int(readVariable(0x30)), 5);
    QCOMPARE(int(engine.currentPage), 2);
    // Page 2 has no encoder: keys are not acted on.
    key(2);
    QCOMPARE(int(engine.pageHasEncoder), 0);
}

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
