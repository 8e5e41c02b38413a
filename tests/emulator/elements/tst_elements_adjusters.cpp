// The adjusting touch kinds on pages of records compiled by the designer: the varAdj key
// (taps, long-press repeats counted in device ticks, host triggers), the slider, the ring
// slider and the pop-up box. Touches, ticks and host writes go through the engine's request
// queue and a frame runs after each; the tests read variables, reports and pixels.

#include "tests/emulator/elements/kindrecordsfixture.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/frameloop.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/touchtables.h"
#include "emulator/window/screenview.h"
#include "tests/emulator/elements/kindpages.h"

#include <cmath>

namespace vt = vimbrel::test;
using vimbrel::EngineRequest;

namespace {

constexpr quint16 kVar = 0x0010;
constexpr quint16 kReportCommand = 0x41;

// Icons of the pages: 0 the slider's bar, 1 and 2 key pictures, 3 the ring, 4 another key.
const QVector<vt::PageIcon> kIcons{
    {100, 10, qRgb(255, 0, 0)}, {10, 10, qRgb(0, 0, 255)}, {10, 10, qRgb(255, 255, 0)},
    {61, 61, qRgb(0, 0, 255)},  {10, 10, qRgb(255, 0, 255)},
};

CompileContext context()
{
    static pelmora::elements::ParameterArea area;
    return pageContext(&area, 1);
}

QByteArray compiledVarAdj(const VarAdjRecord &r)
{
    CompileContext c = context();
    return compiled(varAdj_compilePage, lineOf(varAdj_toCfgLine, r), c);
}
QByteArray compiledSlider(const SliderRecord &r)
{
    CompileContext c = context();
    return compiled(slider_compilePage, lineOf(slider_toCfgLine, r), c);
}
QByteArray compiledRing(const RtouchRecord &r)
{
    CompileContext c = context();
    return compiled(rtouch_compilePage, lineOf(rtouch_toCfgLine, r), c);
}
QByteArray compiledPopbox(const PopboxRecord &r)
{
    CompileContext c = context();
    return compiled(popbox_compilePage, lineOf(popbox_toCfgLine, r), c);
}

// Page 0 holds the touch list; pages 1 and 2 hold theirs when given.
void startPages(const QByteArray &touch0, const QByteArray &touch1 = QByteArray())
{
    vt::startKindPages({{QByteArray(), touch0, {}}, {QByteArray(), touch1, {}}, {}}, kIcons);
}

using vt::frame;
using vt::press;
using vt::release;
void tap(int x, int y)
{
    press(x, y);
    release();
}
void hostWrites(quint16 address, quint16 value)
{
    QByteArray bytes;
    bytes.append(char(value >> 8)).append(char(value));
    frame({EngineRequest::variableWrite(address, bytes),
           EngineRequest(EngineRequest::SystemVariableWrite, address)});
}
void setWords(quint16 address, const QVector<int> &words)
{
    for (int i = 0; i < words.size(); ++i)
        vimbrel::writeVariable(address + quint32(i), quint16(words.at(i)));
}
QVector<int> words(quint16 address, int count)
{
    QVector<int> w;
    for (int i = 0; i < count; ++i)
        w << vimbrel::readVariable(address + quint32(i));
    return w;
}
QByteArray reportOf(quint16 address, const QVector<int> &values)
{
    QByteArray b;
    b.append(char(kReportCommand)).append(char(address >> 8)).append(char(address));
    for (int v : values)
        b.append(char(v >> 8)).append(char(v));
    return b;
}
QVector<QByteArray> reports()
{
    QVector<QByteArray> r;
    for (const vt::HostReport &h : vt::hostReports)
        r << h.bytes;
    return r;
}

// A key at (10, 10, 20 x 20) on kVar.
VarAdjRecord key(const QString &type, const QString &gradation, const QString &loop, int step, int min, int max)
{
    VarAdjRecord r;
    r.objectName = QStringLiteral("varAdj_1");
    r.writeAddr = kVar;
    r.x = 10; r.y = 10; r.w = 20; r.h = 20;
    r.dataType = type;
    r.gradation = gradation;
    r.cyclicalCounting = loop;
    r.adjStep = quint16(step);
    r.minValue = min;
    r.maxValue = max;
    return r;
}

// A slider 0..100 on kVar whose touch range runs from x 10 to x 110 (rows 5..24) over a
// 100-pixel bar (icon 0) at (10, 10).
SliderRecord slider(const QString &direction)
{
    SliderRecord r;
    r.objectName = QStringLiteral("slider_1");
    r.writeAddr = kVar;
    r.x = 0; r.y = 0; r.w = 120; r.h = 30;
    r.touch_X = 10; r.touch_Y = 5; r.touch_W = 101; r.touch_H = 20;
    r.bar_X = 10; r.bar_Y = 10;
    r.barIcon = QStringLiteral("0000_bar.png");
    r.minValue = 0;
    r.maxValue = 100;
    r.direction = direction;
    r.reportToHost = QStringLiteral("Enable");
    return r;
}

// The ring (icon 3, 61 x 61) at (20, 10): its centre (50, 40); knob path radius 25, band
// 15..35; 0..100 from 45 to 315 degrees.
RtouchRecord ring()
{
    RtouchRecord r;
    r.objectName = QStringLiteral("rtouch_1");
    r.writeAddr = kVar;
    r.x = 20; r.y = 10; r.w = 61; r.h = 61;
    r.foreground = QStringLiteral("0003_ring.png");
    r.slide_R = 25;
    r.touch_R = 10;
    r.minValue = 0;
    r.maxValue = 100;
    r.startAngle = 45;
    r.finalAngle = 315;
    r.reportToHost = QStringLiteral("Enable");
    return r;
}

// The screen point at `degrees` (0 straight down, clockwise on the screen) on the ring's
// knob path.
QPoint onRing(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return QPoint(int(std::lround(50 - 25 * std::sin(a))), int(std::lround(40 + 25 * std::cos(a))));
}

PopboxRecord popbox(int x, int y, int w, int h, const QString &page)
{
    PopboxRecord r;
    r.objectName = QStringLiteral("popbox_1");
    r.x = qint16(x); r.y = qint16(y); r.w = qint16(w); r.h = qint16(h);
    r.returnValue = 0x33;
    r.unpressedIcon = QStringLiteral("0001_up.png");
    r.pressedIcon = QStringLiteral("0002_down.png");
    r.pageGoto = page;
    r.box_X = 30; r.box_Y = 20;
    r.reportToHost = QStringLiteral("Enable");
    return r;
}

}  // namespace

class TestElementsAdjusters : public QObject
{
    Q_OBJECT

private slots:
    void varAdjSteps_data();
    void varAdjSteps();
    void varAdjReportsTheVariable_data();
    void varAdjReportsTheVariable();
    void varAdjHeldRepeats_data();
    void varAdjHeldRepeats();
    void varAdjFiredByTheHost();
    void varAdjAboveTheSystemVariablesLetsTheTouchGo();
    void sliderFollowsTheFinger_data();
    void sliderFollowsTheFinger();
    void ringStandsAtTheAngleOfItsSignedVariable_data();
    void ringStandsAtTheAngleOfItsSignedVariable();
    void ringSetsTheValueOfTheAngle_data();
    void ringSetsTheValueOfTheAngle();
    void ringShowsTheSectorOfItsAngle_data();
    void ringShowsTheSectorOfItsAngle();
    void popboxEdges_data();
    void popboxEdges();
    void popboxBeyondThePageCountOpensNothing();
    void popboxFiredByTheHostOpensAtOnce();
};

void TestElementsAdjusters::varAdjSteps_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("gradation");
    QTest::addColumn<QString>("loop");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QVector<int>>("start");   // words from kVar on
    QTest::addColumn<QVector<int>>("first");   // after the first tap
    QTest::addColumn<QVector<int>>("second");  // after the second
    QTest::newRow("ushort adds, stops at max") << "ushort" << "+" << "Stop" << 5 << 0 << 100 << QVector<int>{98}
                                               << QVector<int>{100} << QVector<int>{100};
    QTest::newRow("ushort adds, loops to min") << "ushort" << "+" << "Loop" << 5 << 0 << 100 << QVector<int>{98}
                                               << QVector<int>{0} << QVector<int>{5};
    QTest::newRow("ushort takes away, stops at min") << "ushort" << "-" << "Stop" << 5 << 0 << 100
                                                     << QVector<int>{3} << QVector<int>{0} << QVector<int>{0};
    QTest::newRow("ushort takes away, loops to max") << "ushort" << "-" << "Loop" << 5 << 0 << 100
                                                     << QVector<int>{3} << QVector<int>{100} << QVector<int>{95};
    QTest::newRow("ushort above max is brought down") << "ushort" << "-" << "Stop" << 5 << 0 << 100
                                                      << QVector<int>{200} << QVector<int>{100} << QVector<int>{95};
    QTest::newRow("uchar keeps the high byte") << "uchar" << "+" << "Loop" << 1 << 0 << 255 << QVector<int>{0x12FE}
                                               << QVector<int>{0x12FF} << QVector<int>{0x1200};
    QTest::newRow("char stops at its negative min") << "char" << "-" << "Stop" << 3 << -5 << 5
                                                    << QVector<int>{0xAB00} << QVector<int>{0xABFD}
                                                    << QVector<int>{0xABFB};
    QTest::newRow("short negative") << "short" << "-" << "Stop" << 5 << -10 << 10 << QVector<int>{0xFFFE}
                                    << QVector<int>{0xFFF9} << QVector<int>{0xFFF6};
    QTest::newRow("bit3 inverts whatever the direction") << "bit3" << "-" << "Stop" << 1 << 0 << 1
                                                          << QVector<int>{0x0100} << QVector<int>{0x0108}
                                                          << QVector<int>{0x0100};
    QTest::newRow("int over two words") << "int" << "+" << "Stop" << 5 << 0 << 1000 << QVector<int>{0, 997, 0x7777}
                                        << QVector<int>{0, 1000, 0x7777} << QVector<int>{0, 1000, 0x7777};
    QTest::newRow("uint with its top bit set") << "uint" << "+" << "Stop" << 1 << 0 << 60000
                                               << QVector<int>{0x8000, 5} << QVector<int>{0, 60000}
                                               << QVector<int>{0, 60000};
    // A negative longlong reads back as its low word with the sign as bit 31: far below any
    // 16-bit limit, so the next step takes the limit (here it wraps to the max).
    QTest::newRow("longlong sign-filled") << "longlong" << "-" << "Loop" << 2 << -3 << 3
                                          << QVector<int>{0, 0, 0, 1}
                                          << QVector<int>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}
                                          << QVector<int>{0, 0, 0, 3};
    QTest::newRow("uchar_H8 is not adjusted") << "uchar_H8" << "+" << "Loop" << 1 << 0 << 255
                                              << QVector<int>{0x1234} << QVector<int>{0x1234}
                                              << QVector<int>{0x1234};
}

// Each tap steps once at its release, by the type's width, within the limits.
void TestElementsAdjusters::varAdjSteps()
{
    QFETCH(QString, type);
    QFETCH(QString, gradation);
    QFETCH(QString, loop);
    QFETCH(int, step);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QVector<int>, start);
    QFETCH(QVector<int>, first);
    QFETCH(QVector<int>, second);
    startPages(compiledVarAdj(key(type, gradation, loop, step, min, max)));
    setWords(kVar, start);
    press(15, 15);
    QCOMPARE(words(kVar, start.size()), start);  // the press changes nothing
    release();
    QCOMPARE(words(kVar, start.size()), first);
    tap(20, 20);
    QCOMPARE(words(kVar, start.size()), second);
}

void TestElementsAdjusters::varAdjReportsTheVariable_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVector<int>>("start");
    QTest::addColumn<QVector<int>>("reported");  // empty: no report
    QTest::newRow("ushort: the word") << "ushort" << QVector<int>{7} << QVector<int>{8};
    QTest::newRow("uchar: the whole word") << "uchar" << QVector<int>{0x5507} << QVector<int>{0x5508};
    QTest::newRow("int: two words") << "int" << QVector<int>{0, 7} << QVector<int>{0, 8};
    QTest::newRow("longlong: four words") << "longlong" << QVector<int>{0, 0, 0, 7} << QVector<int>{0, 0, 0, 8};
    QTest::newRow("char_H8: none") << "char_H8" << QVector<int>{7} << QVector<int>{};
}

void TestElementsAdjusters::varAdjReportsTheVariable()
{
    QFETCH(QString, type);
    QFETCH(QVector<int>, start);
    QFETCH(QVector<int>, reported);
    VarAdjRecord r = key(type, QStringLiteral("+"), QStringLiteral("Stop"), 1, 0, 100);
    r.reportToHost = QStringLiteral("Enable");
    startPages(compiledVarAdj(r));
    setWords(kVar, start);
    tap(15, 15);
    if (reported.isEmpty())
        QCOMPARE(reports(), QVector<QByteArray>());
    else
        QCOMPARE(reports(), QVector<QByteArray>{reportOf(kVar, reported)});
}

void TestElementsAdjusters::varAdjHeldRepeats_data()
{
    QTest::addColumn<QString>("longPress");
    QTest::addColumn<QVector<int>>("stepTicks");  // the ticks after the press at which it stepped
    QTest::newRow("repeating") << "Repeat" << QVector<int>{51, 62, 73, 84, 95};
    QTest::newRow("once") << "Once" << QVector<int>{};
}

// Held one second (100 device ticks, one per frame): a repeating key steps after 510 ms,
// then every 110 ms; any key steps once more at the release.
void TestElementsAdjusters::varAdjHeldRepeats()
{
    QFETCH(QString, longPress);
    QFETCH(QVector<int>, stepTicks);
    VarAdjRecord r = key(QStringLiteral("ushort"), QStringLiteral("+"), QStringLiteral("Stop"), 1, 0, 1000);
    r.longPress = longPress;
    r.reportToHost = QStringLiteral("Enable");
    startPages(compiledVarAdj(r));
    press(15, 15);
    QVector<int> stepped;
    for (int tick = 1; tick <= 100; ++tick) {
        const int before = vimbrel::readVariable(kVar);
        frame({EngineRequest::deviceTick()});
        if (vimbrel::readVariable(kVar) != before)
            stepped << tick;
    }
    QCOMPARE(stepped, stepTicks);
    QCOMPARE(reports(), QVector<QByteArray>());  // repeats are not reported
    release();
    QCOMPARE(int(vimbrel::readVariable(kVar)), stepTicks.size() + 1);
    QCOMPARE(reports(), QVector<QByteArray>{reportOf(kVar, {stepTicks.size() + 1})});
    // The repeat ended with the press: ticks without a finger step nothing.
    for (int tick = 0; tick < 60; ++tick)
        frame({EngineRequest::deviceTick()});
    QCOMPARE(int(vimbrel::readVariable(kVar)), stepTicks.size() + 1);
}

// 0x700D with the key's trigger value steps once and reports, without a finger.
void TestElementsAdjusters::varAdjFiredByTheHost()
{
    VarAdjRecord r = key(QStringLiteral("ushort"), QStringLiteral("+"), QStringLiteral("Stop"), 4, 0, 100);
    r.hostControl = QStringLiteral("Enable");
    r.hostControl_triggerValue = 7;
    r.reportToHost = QStringLiteral("Enable");
    startPages(compiledVarAdj(r));
    hostWrites(0x700D, 6);
    QCOMPARE(int(vimbrel::readVariable(kVar)), 0);
    hostWrites(0x700D, 7);
    QCOMPARE(int(vimbrel::readVariable(kVar)), 4);
    QCOMPARE(reports(), QVector<QByteArray>{reportOf(kVar, {4})});
    frame();
    QCOMPARE(int(vimbrel::readVariable(kVar)), 4);  // the trigger was taken
}

// A key on a variable past 0x70FE adjusts nothing, neither by touch nor by the host, and
// gives the touch back at its release: the next key can be pressed.
void TestElementsAdjusters::varAdjAboveTheSystemVariablesLetsTheTouchGo()
{
    VarAdjRecord high = key(QStringLiteral("ushort"), QStringLiteral("+"), QStringLiteral("Loop"), 1, 0, 100);
    high.writeAddr = 0x70FF;
    high.longPress = QStringLiteral("Repeat");
    high.unpressedIcon = QStringLiteral("0001_up.png");
    high.pressedIcon = QStringLiteral("0002_down.png");
    VarAdjRecord other = key(QStringLiteral("ushort"), QStringLiteral("+"), QStringLiteral("Stop"), 1, 0, 100);
    other.x = 50;
    startPages(compiledVarAdj(high) + compiledVarAdj(other));
    vimbrel::writeVariable(0x70FF, 0x0042);
    press(15, 15);
    QCOMPARE(vt::shownAt(15, 15), vt::shownColour(kIcons[2].colour));
    for (int tick = 0; tick < 70; ++tick)
        frame({EngineRequest::deviceTick()});
    release();
    QCOMPARE(int(vimbrel::readVariable(0x70FF)), 0x42);
    QCOMPARE(int(vimbrel::touchTables.touchBusy), 0);
    QCOMPARE(vt::shownAt(15, 15), vt::shownColour(kIcons[1].colour));
    tap(55, 15);
    QCOMPARE(int(vimbrel::readVariable(kVar)), 1);
}

void TestElementsAdjusters::sliderFollowsTheFinger_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QVector<int>>("values");  // after touches at x 60, 10, 110
    QTest::addColumn<int>("firstFilled");      // columns of the bar shown at the value 50
    QTest::addColumn<int>("lastFilled");
    QTest::newRow("L_to_R") << "L_to_R" << 1.0 << QVector<int>{50, 0, 100} << 10 << 59;
    QTest::newRow("R_to_L") << "R_to_L" << 1.0 << QVector<int>{50, 100, 0} << 60 << 109;
    QTest::newRow("L_to_R at zoom 2.0") << "L_to_R" << 2.0 << QVector<int>{50, 0, 100} << 10 << 59;
    QTest::newRow("R_to_L at zoom 2.0") << "R_to_L" << 2.0 << QVector<int>{50, 100, 0} << 60 << 109;
}

// The value at the finger is written while it moves, the bar shows its share, and the final
// value is reported once at the release. The mouse point on the shown screen maps to device
// pixels by the zoom.
void TestElementsAdjusters::sliderFollowsTheFinger()
{
    QFETCH(QString, direction);
    QFETCH(double, zoom);
    QFETCH(QVector<int>, values);
    QFETCH(int, firstFilled);
    QFETCH(int, lastFilled);
    startPages(compiledSlider(slider(direction)));
    const auto touchAt = [&](int deviceX) {
        const QPoint mouse(int(deviceX * zoom), int(15 * zoom));
        const QPoint device = vimbrel::devicePointOf(mouse, float(zoom));
        frame({EngineRequest::touchDown(device.x(), device.y())});
    };
    const int xs[3] = {60, 10, 110};
    for (int i = 0; i < 3; ++i) {
        touchAt(xs[i]);
        QCOMPARE(int(qint16(vimbrel::readVariable(kVar))), values.at(i));
        if (i == 0) {
            const QRgb bar = vt::shownColour(kIcons[0].colour);
            QCOMPARE(vt::shownAt(firstFilled, 12), bar);
            QCOMPARE(vt::shownAt(lastFilled, 12), bar);
            QVERIFY(vt::shownAt(firstFilled == 10 ? 60 : 59, 12) != bar);
        }
    }
    // A finger off the slider changes nothing and keeps it pressed.
    touchAt(60);
    frame({EngineRequest::touchDown(60, 70)});
    QCOMPARE(int(qint16(vimbrel::readVariable(kVar))), values.at(0));
    QCOMPARE(reports(), QVector<QByteArray>());
    release();
    QCOMPARE(reports(), QVector<QByteArray>{reportOf(kVar, {values.at(0)})});
    QCOMPARE(int(vimbrel::touchTables.touchBusy), 0);
}

void TestElementsAdjusters::ringSetsTheValueOfTheAngle_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("value");    // the variable after the touch (it starts at 77)
    QTest::addColumn<bool>("pressed"); // whether the ring took the touch (then reports)
    QTest::newRow("straight up: 180 degrees") << QPoint(50, 15) << 50 << true;
    QTest::newRow("40 degrees: below the start") << onRing(40) << 0 << true;
    QTest::newRow("30 degrees: too far below") << onRing(30) << 77 << true;
    QTest::newRow("320 degrees: past the end") << onRing(320) << 100 << true;
    QTest::newRow("90 degrees, left") << QPoint(25, 40) << 16 << true;
    QTest::newRow("on the band's outer edge") << QPoint(50, 5) << 50 << true;
    QTest::newRow("outside the band") << QPoint(50, 4) << 77 << false;
    QTest::newRow("inside the band") << QPoint(50, 26) << 77 << false;
}

void TestElementsAdjusters::ringSetsTheValueOfTheAngle()
{
    QFETCH(QPoint, point);
    QFETCH(int, value);
    QFETCH(bool, pressed);
    startPages(compiledRing(ring()));
    vimbrel::writeVariable(kVar, 77);
    press(point.x(), point.y());
    QCOMPARE(int(qint16(vimbrel::readVariable(kVar))), value);
    QCOMPARE(int(vimbrel::touchTables.touchBusy), pressed ? 1 : 0);
    release();
    QCOMPARE(reports(), pressed ? QVector<QByteArray>{reportOf(kVar, {value})} : QVector<QByteArray>());
}

void TestElementsAdjusters::ringStandsAtTheAngleOfItsSignedVariable_data()
{
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("finalAngle");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("loadAngle");     // when the page is shown
    QTest::addColumn<int>("refreshAngle");  // when the variable changed
    // From 45 degrees; the share taken in whole numbers: 45 + 50 x 270 / 200 = 112.
    QTest::newRow("-50 of -100..100") << -100 << 100 << 315 << -50 << 112 << 112;
    QTest::newRow("-100 of -100..100: the start") << -100 << 100 << 315 << -100 << 45 << 45;
    QTest::newRow("-1 of -100..100") << -100 << 100 << 315 << -1 << 178 << 178;
    QTest::newRow("100 of -100..100: the end") << -100 << 100 << 315 << 100 << 315 << 315;
    QTest::newRow("full ring at its maximum: 359 shown, 360 refreshed") << 0 << 100 << 360 << 100 << 359 << 360;
}

// The ring stands at the angle of its variable, a signed 16-bit value, when its page is shown
// and when the variable changes; only the page load holds the final angle below 360.
void TestElementsAdjusters::ringStandsAtTheAngleOfItsSignedVariable()
{
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, finalAngle);
    QFETCH(int, value);
    QFETCH(int, loadAngle);
    QFETCH(int, refreshAngle);
    RtouchRecord r = ring();
    r.minValue = qint16(minValue);
    r.maxValue = qint16(maxValue);
    r.finalAngle = qint16(finalAngle);
    vt::startKindPages({{QByteArray(), compiledRing(r), {}}, {}, {}}, kIcons, false);
    static QVector<int> angles;
    angles.clear();
    vimbrel::TouchKindOps ops = *vimbrel::touchKindOps(vimbrel::TouchRtouch);
    static void (*drawRing)(int, int) = nullptr;
    drawRing = ops.drawAtAngle;
    ops.drawAtAngle = [](int index, int angle) {
        angles.append(angle);
        drawRing(index, angle);
    };
    vimbrel::registerTouchKind(vimbrel::TouchRtouch, ops);

    vimbrel::writeVariable(kVar, quint16(value));
    vimbrel::switchPage(0);
    QCOMPARE(angles, QVector<int>{loadAngle});
    vimbrel::writeVariable(kVar, quint16(minValue + 1));
    vimbrel::refreshPage(0);
    vimbrel::writeVariable(kVar, quint16(value));
    vimbrel::refreshPage(0);
    QCOMPARE(angles.size(), 3);
    QCOMPARE(angles.last(), refreshAngle);
}

void TestElementsAdjusters::ringShowsTheSectorOfItsAngle_data()
{
    QTest::addColumn<QPoint>("touch");
    QTest::addColumn<QPoint>("shown");   // a pixel inside the drawn sector
    QTest::addColumn<QPoint>("hidden");  // one outside it, showing the page
    QTest::newRow("180 degrees: the left half") << QPoint(50, 15) << QPoint(30, 40) << QPoint(70, 40);
    QTest::newRow("40 degrees: drawn at the start, 45") << onRing(40) << QPoint(45, 65) << QPoint(25, 40);
}

// The ring picture shows from straight down, clockwise, to the angle drawn.
void TestElementsAdjusters::ringShowsTheSectorOfItsAngle()
{
    QFETCH(QPoint, touch);
    QFETCH(QPoint, shown);
    QFETCH(QPoint, hidden);
    startPages(compiledRing(ring()));
    press(touch.x(), touch.y());
    QCOMPARE(vt::shownAt(shown.x(), shown.y()), vt::shownColour(kIcons[3].colour));
    QCOMPARE(vt::shownAt(hidden.x(), hidden.y()), vimbrel::rgb565ToArgb(vt::kPageColour565) | 0xFF000000);
}

void TestElementsAdjusters::popboxEdges_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("opens");
    QTest::newRow("left edge") << QPoint(100, 20) << true;
    QTest::newRow("last column") << QPoint(179, 20) << true;
    QTest::newRow("right edge") << QPoint(180, 20) << false;
    QTest::newRow("before the left edge") << QPoint(99, 20) << false;
    QTest::newRow("last row") << QPoint(120, 39) << true;
    QTest::newRow("bottom edge") << QPoint(120, 40) << false;
}

// A box at X 100, W 80 (Y 10, H 30) takes touches from 100 to 179 and 10 to 39; its release
// reports, and opens page 1 at the box's corner.
void TestElementsAdjusters::popboxEdges()
{
    QFETCH(QPoint, point);
    QFETCH(bool, opens);
    startPages(compiledPopbox(popbox(100, 10, 80, 30, QStringLiteral("Page1"))));
    tap(point.x(), point.y());
    const vimbrel::PopupWindow &popup = vimbrel::engine.popupWindow;
    QCOMPARE(int(popup.open), opens ? 1 : 0);
    QCOMPARE(int(vimbrel::engine.currentPage), opens ? 1 : 0);
    QCOMPARE(int(vimbrel::readVariable(0x7000)), opens ? 1 : 0);
    QCOMPARE(reports().size(), opens ? 1 : 0);
    if (opens) {
        QCOMPARE(reports().first(), reportOf(0xFFFF, {0x33}));
        QCOMPARE(int(popup.page), 1);
        QCOMPARE(int(popup.x), 30);
        QCOMPARE(int(popup.y), 20);
    }
}

// A box whose page is past the page count reports and shows its released picture, and
// nothing opens: the pop-up record keeps the pop-up on screen, so the page is not drawn
// shifted by the box's corner afterwards.
void TestElementsAdjusters::popboxBeyondThePageCountOpensNothing()
{
    PopboxRecord bad = popbox(40, 40, 10, 10, QStringLiteral("Page9"));
    bad.box_X = 5;
    bad.box_Y = 6;
    // Page 0 opens page 1 at (30, 20); page 1 holds the box that opens nothing.
    startPages(compiledPopbox(popbox(0, 0, 10, 10, QStringLiteral("Page1"))), compiledPopbox(bad));
    tap(5, 5);
    QCOMPARE(int(vimbrel::engine.currentPage), 1);
    vt::hostReports.clear();

    // The box is at (70, 60) on the screen: the pop-up's corner added.
    press(75, 65);
    QCOMPARE(vt::shownAt(75, 65), vt::shownColour(kIcons[2].colour));
    release();
    QCOMPARE(vt::shownAt(75, 65), vt::shownColour(kIcons[1].colour));
    QCOMPARE(reports(), QVector<QByteArray>{reportOf(0xFFFF, {0x33})});
    const vimbrel::PopupWindow &popup = vimbrel::engine.popupWindow;
    QCOMPARE(int(popup.open), 1);
    QCOMPARE(int(popup.page), 1);
    QCOMPARE(int(popup.x), 30);
    QCOMPARE(int(popup.y), 20);
    QCOMPARE(int(vimbrel::engine.currentPage), 1);
    QCOMPARE(int(vimbrel::touchTables.touchBusy), 0);

    // On the first page the same box leaves no pop-up recorded.
    startPages(compiledPopbox(bad));
    tap(45, 45);
    QCOMPARE(reports(), QVector<QByteArray>{reportOf(0xFFFF, {0x33})});
    QCOMPARE(int(vimbrel::engine.popupWindow.open), 0);
    QCOMPARE(int(vimbrel::engine.currentPage), 0);
}

// 0x700D with a host box's trigger value opens its pop-up in the same frame when no finger
// is down.
void TestElementsAdjusters::popboxFiredByTheHostOpensAtOnce()
{
    PopboxRecord r = popbox(0, 0, 10, 10, QStringLiteral("Page2"));
    r.hostControl = QStringLiteral("Enable");
    r.hostControl_triggerValue = 9;
    startPages(compiledPopbox(r));
    hostWrites(0x700D, 9);
    QCOMPARE(int(vimbrel::engine.popupWindow.open), 1);
    QCOMPARE(int(vimbrel::engine.currentPage), 2);
    QCOMPARE(reports(), QVector<QByteArray>{reportOf(0xFFFF, {0x33})});
    QCOMPARE(int(vimbrel::touchTables.touchBusy), 0);
}

QTEST_GUILESS_MAIN(TestElementsAdjusters)
#include "tst_elements_adjusters.moc"
