// A project made with the designer's library holding the gauge, animation and touch kinds
// (a Clock with a dial, a swinging line needle, an "R_to_L" progress bar, an rProgress ring,
// a gif of the Gif folder, a reporting button and a count-down uitimer; numbered pictures in
// the Icon folder) is built into a flash image and run in the engine with the element kinds
// registered as the program does. Time comes from the injected host clock and the requests
// of the window (10 ms ticks, second ticks, touches, host writes); each check compares the
// frame's pixels, the variables or the host reports with what the designer's record asks.

#include "designer/kinds/button/button.h"
#include "designer/kinds/clock/clock.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/frameloop.h"
#include "emulator/engine/variables.h"
#include "tests/designer/codecs/gifwriter.h"
#include "tests/designer/flash/buildfixture.h"
#include "tests/emulator/elements/elementfixture.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace vimbrel;

namespace {

struct Placed {
    QString line;
    QRect rect;  // design pixels
};

// A widget of the kind created by its Add operation at `rect`, as the window does, then
// changed in the kind's work record as the property table would; an empty line when it
// cannot be made.
Placed created(QLabel &canvas, const char *prefix, const QRect &rect, quint16 *nextAddress,
               const std::function<void()> &edit = std::function<void()>())
{
    const kestrune::KindDescriptor *kind = kestrune::kindByPrefix(QLatin1String(prefix));
    Placed placed;
    if (!kind || !kind->createWidget || !kind->workRecordLine || !kind->readPlacement)
        return placed;
    kestrune::NewWidgetRequest request;
    request.canvas = &canvas;
    request.rect = rect;
    request.nextWriteAddress = nextAddress;
    if (kind->createWidget(request) != 1)
        return placed;
    if (edit)
        edit();
    placed.line = kind->workRecordLine();
    kestrune::WidgetPlacement place;
    if (!kind->readPlacement(placed.line, &place))
        return Placed();
    placed.rect = QRect(place.x, place.y, place.w, place.h);
    return placed;
}

// --- the numbered pictures of the Icon folder ----------------------------------------------
// 0-9 the timer's digits, 10 its colon (6 x 12, each of its own colour); then the Clock's
// dial, the bar and its background, the ring and its background, the button's two
// pictures and the Clock's centre, each solid.
constexpr int kDigitWidth = 6;
constexpr int kDigitHeight = 12;
constexpr int kColon = 10;
constexpr int kDial = 11, kBar = 12, kBarBack = 13, kRing = 14, kRingBack = 15, kReleased = 16, kPressed = 17,
              kCentre = 18;
constexpr int kIconCount = 19;

QString iconName(int id)
{
    return QStringLiteral("%1_pic.png").arg(id, 4, 10, QLatin1Char('0'));
}

quint16 digitColour565(int id)
{
    return quint16(((id * 2 + 3) & 31) << 11 | ((id * 5 + 10) & 63) << 5 | (31 - id));
}

const quint16 kColour565[kIconCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0x4208 /* dial */, 0x07FF /* bar */, 0x2104 /* bar's back */,
                                        0xFFE0 /* ring */, 0x0010 /* ring's back */, 0x8010 /* released */,
                                        0xFC00 /* pressed */, 0xFFFF /* centre */};

QRgb iconColour(int id)
{
    return test::rgbOf565(id <= kColon ? digitColour565(id) : kColour565[id]);
}

QSize iconSize(int id)
{
    switch (id) {
    case kDial: return QSize(81, 81);
    case kBar: return QSize(40, 10);
    case kBarBack: return QSize(50, 20);
    case kRing:
    case kRingBack: return QSize(41, 41);
    case kReleased:
    case kPressed: return QSize(60, 30);
    case kCentre: return QSize(5, 5);
    default: return QSize(kDigitWidth, kDigitHeight);
    }
}

QImage iconPicture(int id)
{
    QImage picture(iconSize(id), QImage::Format_RGB32);
    picture.fill(iconColour(id));
    return picture;
}

// The hands' colours as the designer takes them (RGB888) and as a frame shows them.
constexpr quint32 kHourColour = 0xFF0000, kMinuteColour = 0x00FF00, kSecondColour = 0x0000FF;
constexpr quint32 kNeedleColour = 0xFFFFFF;

QRgb shown888(quint32 rgb888)
{
    return test::rgbOf565(quint16(((rgb888 >> 19) & 31) << 11 | ((rgb888 >> 10) & 63) << 5 | ((rgb888 >> 3) & 31)));
}

// The gif's five frames, 20 x 20, each of its own solid colour.
constexpr int kGifFrames = 5;
const quint16 kGifColour565[kGifFrames] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F};

// The point at `distance` from (cx, cy) in the direction `degrees` clockwise from up.
QPoint along(int cx, int cy, double degrees, double distance)
{
    const double r = degrees * M_PI / 180.0;
    return QPoint(int(std::lround(cx + distance * std::sin(r))), int(std::lround(cy - distance * std::cos(r))));
}

QByteArray word(int value)
{
    const char bytes[2] = {char((value >> 8) & 0xFF), char(value & 0xFF)};
    return QByteArray(bytes, 2);
}

EngineRequest ticks(int count)
{
    return EngineRequest(EngineRequest::DeviceTick, 0, quint16(count));
}

const EngineRequest kSecond(EngineRequest::SecondTick, 0, 0);

}  // namespace

class TestElementsEndToEndKinds : public QObject
{
    Q_OBJECT

private:
    buildtest::Project project;
    QLabel canvas;
    Placed clock, needle, bar, ring, gif, button, timer;
    kestrune::NeedleRecord needleFields;
    kestrune::ProgressRecord barFields;
    kestrune::RProgressRecord ringFields;
    kestrune::GifRecord gifFields;
    kestrune::ButtonRecord buttonFields;
    kestrune::UitimerRecord timerFields;
    // 3:30:00 on the injected host clock.
    const QDateTime halfPastThree = QDateTime(QDate(2026, 12, 14), QTime(3, 30, 0));
    QImage frame;  // the frame shown last

    QVector<const Placed *> widgets() const { return {&clock, &needle, &bar, &ring, &gif, &button, &timer}; }

    // Starts the engine on the built image at the host time, its reports going to the sink.
    bool start(const QDateTime &hostTime = QDateTime(QDate(2026, 12, 14), QTime(3, 30, 0)))
    {
        elements::prepareForImage();
        engine.flashImage = project.image();
        FrameOutput out;
        out.frame = [this](const QImage &f) { frame = f.convertToFormat(QImage::Format_RGB32); };
        frame = QImage();
        if (!engineStartUp(out, hostTime))
            return false;
        installPageOps(nullptr);
        takeHostReports();
        return true;
    }

    // One frame after the requests; the frame it showed.
    QImage step(const QVector<EngineRequest> &requests = {})
    {
        FrameOutput out;
        out.frame = [this](const QImage &f) { frame = f.convertToFormat(QImage::Format_RGB32); };
        applyRequests(requests);
        runFrame(out);
        return frame;
    }

    QRgb at(const QPoint &p) const { return frame.pixel(p); }

    // The timer's pictures in a row from its place, as the expected frame part.
    QImage timerShowing(const QVector<int> &pictures) const
    {
        QImage expected(kDigitWidth * pictures.size(), kDigitHeight, QImage::Format_RGB32);
        QPainter painter(&expected);
        for (int i = 0; i < pictures.size(); ++i)
            painter.drawImage(kDigitWidth * i, 0, iconPicture(pictures.at(i)));
        return expected;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(project.path(QStringLiteral("Picture"))));
        QImage page(800, 480, QImage::Format_RGB32);
        page.fill(qRgb(0, 0, 0));
        QVERIFY(page.save(project.path(QStringLiteral("Picture/bg.png")), "PNG"));
        QVERIFY(QDir().mkpath(project.path(QStringLiteral("Icon"))));
        for (int id = 0; id < kIconCount; ++id)
            QVERIFY(iconPicture(id).save(project.path(QStringLiteral("Icon/") + iconName(id)), "PNG"));
        QVERIFY(QDir().mkpath(project.path(QStringLiteral("Gif"))));
        QList<QImage> frames;
        for (const quint16 colour : kGifColour565) {
            QImage f(20, 20, QImage::Format_ARGB32);
            f.fill(test::rgbOf565(colour));
            frames << f;
        }
        QVERIFY(codectest::writeGif(project.path(QStringLiteral("Gif/0000_spin.gif")), frames));

        canvas.resize(800, 480);
        quint16 address = 0x100;
        clock = created(canvas, "Clock", QRect(20, 20, 81, 81), &address, [] {
            kestrune::ClockRecord &r = kestrune::Clock_workRecord;
            r.background = iconName(kDial);
            r.centerIcon = iconName(kCentre);
            r.hourHand_L = 25, r.hourHand_S = 5, r.hourHand_W = 4, r.hourHandColor = kHourColour;
            r.minuteHand_L = 35, r.minuteHand_S = 5, r.minuteHand_W = 4, r.minuteHandColor = kMinuteColour;
            r.secondHand_L = 38, r.secondHand_S = 5, r.secondHand_W = 4, r.secondHandColor = kSecondColour;
        });
        needle = created(canvas, "needle", QRect(120, 20, 100, 100), &address, [] {
            kestrune::NeedleRecord &r = kestrune::needle_workRecord;
            r.background.clear();
            r.pivotIcon.clear();
            r.needleType = QStringLiteral("Line");
            r.swing = QStringLiteral("Enable");
            r.pivot_X = 50;
            r.pivot_Y = 50;
            r.startAngle = 0;
            r.finalAngle = 300;
            r.step = 5;
            r.defaultValue = 10;
            r.needle_W = 4;
            r.needle_L1 = 45;
            r.needle_L2 = 5;
            r.needle_C1 = kNeedleColour;
        });
        bar = created(canvas, "progress", QRect(250, 20, 50, 20), &address, [] {
            kestrune::ProgressRecord &r = kestrune::progress_workRecord;
            r.direction = QStringLiteral("R_to_L");
            r.barIcon = iconName(kBar);
            r.background = iconName(kBarBack);
            r.bar_X = 5;
            r.bar_Y = 5;
            r.minValue = 0;
            r.maxValue = 100;
            r.defaultValue = 0;
        });
        ring = created(canvas, "rProgress", QRect(320, 20, 41, 41), &address, [] {
            kestrune::RProgressRecord &r = kestrune::rProgress_workRecord;
            r.foreground = iconName(kRing);
            r.background = iconName(kRingBack);
            r.minValue = 0;
            r.maxValue = 100;
            r.defaultValue = 0;
            r.startAngle = 0;
            r.finalAngle = 360;
            r.digitDisplayMode = QStringLiteral("NULL");
        });
        gif = created(canvas, "gif", QRect(400, 20, 20, 20), &address, [] {
            kestrune::GifRecord &r = kestrune::gif_workRecord;
            r.gifName = QStringLiteral("0000_spin.gif");
            r.dataFormat = QStringLiteral("RGB565");
            r.interval = 10;
            r.defaultStatus = QStringLiteral("Run");
        });
        button = created(canvas, "button", QRect(20, 150, 60, 30), &address, [] {
            kestrune::ButtonRecord &r = kestrune::button_workRecord;
            r.unpressedIcon = iconName(kReleased);
            r.pressedIcon = iconName(kPressed);
            r.returnValue = 0x1234;
            r.reportToHost = QStringLiteral("Enable");
        });
        timer = created(canvas, "uitimer", QRect(120, 150, 30, kDigitHeight), &address, [] {
            kestrune::UitimerRecord &r = kestrune::uitimer_workRecord;
            r.firstIcon = iconName(0);
            r.lastIcon = iconName(kColon);
            r.displayFormat = QStringLiteral("MM:SS");
            r.countMode = QStringLiteral("-");
            r.presetAddr_value = 3;
            r.countAddr_value = 3;
            r.controlAddr_value = 1;
            r.writeAddr[0] = 0x0300;
            r.writeAddr_value[0] = 0x0042;
            r.reportToHost = QStringLiteral("Enable");
        });
        QStringList lines{buildtest::pageHeaderLine(QStringLiteral("0000"))};
        for (const Placed *w : widgets()) {
            QVERIFY2(!w->line.isEmpty() && !w->rect.isEmpty(), qPrintable(w->line));
            lines << w->line;
        }
        kestrune::needle_fromCfgLine(needleFields, needle.line);
        kestrune::progress_fromCfgLine(barFields, bar.line);
        kestrune::rProgress_fromCfgLine(ringFields, ring.line);
        kestrune::gif_fromCfgLine(gifFields, gif.line);
        kestrune::button_fromCfgLine(buttonFields, button.line);
        kestrune::uitimer_fromCfgLine(timerFields, timer.line);
        project.setPages({QStringLiteral("0000")});
        project.writePage(QStringLiteral("0000"), lines);
        project.writeFont(0, buildtest::asciiFont());
        const kestrune::BuildResult result = project.build();
        QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    }

    void cleanupTestCase() { resetElementDispatch(); }

    void clockHandsAtHalfPastThree()
    {
        QVERIFY(start(halfPastThree));
        step();
        QVERIFY(!frame.isNull());
        const int cx = clock.rect.x() + 40, cy = clock.rect.y() + 40;
        const QRgb dial = iconColour(kDial);
        QCOMPARE(at(QPoint(clock.rect.x() + 2, clock.rect.y() + 2)), dial);
        // Hour at 105 degrees (3 h and half of 30 minutes), minute at 180, second at 0.
        for (const int d : {8, 14, 20}) {
            QCOMPARE(at(along(cx, cy, 105, d)), shown888(kHourColour));
            QCOMPARE(at(along(cx, cy, 180, d + 10)), shown888(kMinuteColour));
            QCOMPARE(at(along(cx, cy, 0, d + 10)), shown888(kSecondColour));
        }
        // The centre picture over the hands at the pivot.
        QCOMPARE(at(QPoint(cx, cy)), iconColour(kCentre));
        QCOMPARE(at(QPoint(cx + 2, cy - 2)), iconColour(kCentre));
        // No hand stands where 3:30 without the half hour's share, or 9:00, would put it.
        QCOMPARE(at(along(cx, cy, 90, 20)), dial);
        QCOMPARE(at(along(cx, cy, 270, 20)), dial);
        // A second later the second hand stands at 6 degrees.
        step({kSecond});
        QCOMPARE(at(along(cx, cy, 6, 36)), shown888(kSecondColour));
        QCOMPARE(at(along(cx, cy, 0, 36)), dial);
        QCOMPARE(at(along(cx, cy, 105, 20)), shown888(kHourColour));
    }

    void needleSwingsTowardTheWrittenAngle()
    {
        QVERIFY(start());
        step();
        const int px = needle.rect.x() + 50, py = needle.rect.y() + 50;
        // Angle 0 points down and grows clockwise: the tip at `a` lies in the direction a + 180.
        const auto tipAt = [&](int angle) { return along(px, py, angle + 180, 40); };
        const QRgb ink = shown888(kNeedleColour);
        QCOMPARE(at(tipAt(needleFields.defaultValue)), ink);
        step({EngineRequest::variableWrite(needleFields.writeAddr, word(32))});
        int previous = needleFields.defaultValue;
        for (const int angle : {15, 20, 25, 30, 32}) {
            // Five ticks are not yet a needle step; the sixth is.
            step({ticks(5)});
            QCOMPARE(at(tipAt(previous)), ink);
            step({ticks(1)});
            QVERIFY2(at(tipAt(angle)) == ink, qPrintable(QString::number(angle)));
            if (angle - previous >= 5)
                QVERIFY2(at(tipAt(previous)) != ink, qPrintable(QString::number(angle)));
            previous = angle;
        }
        QCOMPARE(readVariable(needleFields.writeAddr), quint16(32));
        // A write beyond the final angle is replaced by it at the next redraw.
        step({EngineRequest::variableWrite(needleFields.writeAddr, word(needleFields.finalAngle + 40))});
        for (int n = 0; n < 60 && readVariable(needleFields.writeAddr) != needleFields.finalAngle; ++n)
            step({ticks(6)});
        QCOMPARE(readVariable(needleFields.writeAddr), quint16(needleFields.finalAngle));
    }

    void barGrowsFromTheRightEdge_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");  // bar columns from its right edge
        QTest::newRow("quarter") << 25 << 10;
        QTest::newRow("half") << 50 << 20;
        QTest::newRow("above the maximum: full") << 250 << 40;
        QTest::newRow("minimum: none") << 0 << 0;
    }

    void barGrowsFromTheRightEdge()
    {
        QFETCH(int, value);
        QFETCH(int, shown);
        QVERIFY(start());
        step({EngineRequest::variableWrite(barFields.writeAddr, word(value)), ticks(50)});
        step({ticks(50)});
        const int left = bar.rect.x() + barFields.bar_X, right = left + iconSize(kBar).width() - 1;
        const int y = bar.rect.y() + barFields.bar_Y + 5;
        const QRgb back = iconColour(kBarBack), ink = iconColour(kBar);
        for (int x = left; x <= right; ++x)
            QVERIFY2(frame.pixel(x, y) == (x > right - shown ? ink : back), qPrintable(QString::number(x)));
        QCOMPARE(frame.pixel(bar.rect.x() + 1, bar.rect.y() + 1), back);
        QCOMPARE(frame.pixel(right + 2, y), back);
    }

    void ringCoversItsSweepClockwiseFromTheBottom_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("sweep");  // degrees clockwise from the bottom
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("quarter") << 25 << 90;
        QTest::newRow("40 of 100") << 40 << 144;
        QTest::newRow("half") << 50 << 180;
        QTest::newRow("three quarters") << 75 << 270;
        QTest::newRow("whole") << 100 << 360;
        QTest::newRow("above the maximum: whole") << 300 << 360;
    }

    void ringCoversItsSweepClockwiseFromTheBottom()
    {
        QFETCH(int, value);
        QFETCH(int, sweep);
        QVERIFY(start());
        step({EngineRequest::variableWrite(ringFields.writeAddr, word(value)), ticks(50)});
        step({ticks(50)});
        const int cx = ring.rect.x() + 20, cy = ring.rect.y() + 20;
        // Points 14 pixels from the centre, at least 9 degrees from the sweep's end: angle 0
        // is straight down, 90 left, 180 up.
        for (int angle = 15; angle < 360; angle += 30) {
            const QPoint p = along(cx, cy, angle + 180, 14);
            const QRgb expected = angle < sweep ? iconColour(kRing) : iconColour(kRingBack);
            QVERIFY2(frame.pixel(p) == expected, qPrintable(QString::number(angle)));
        }
    }

    void gifFramesChangeEveryInterval()
    {
        QVERIFY(start());
        step();
        const QPoint middle = gif.rect.center();
        QCOMPARE(readVariable(gifFields.WriteAddr), gifFields.startCode);
        const auto frameShown = [&] {
            for (int i = 0; i < kGifFrames; ++i)
                if (at(middle) == test::rgbOf565(kGifColour565[i]))
                    return i;
            return -1;
        };
        const int first = frameShown();
        QVERIFY(first >= 0);
        // Each interval of 10 ticks (100 ms) shows the next frame, the first after the last.
        for (int n = 1; n <= 2 * kGifFrames; ++n) {
            step({ticks(gifFields.interval - 1)});
            QCOMPARE(frameShown(), (first + n - 1) % kGifFrames);
            step({ticks(1)});
            QCOMPARE(frameShown(), (first + n) % kGifFrames);
        }
        // The stop code holds the frame.
        step({EngineRequest::variableWrite(gifFields.WriteAddr, word(gifFields.stopCode)), ticks(10)});
        const int held = frameShown();
        step({ticks(30)});
        QCOMPARE(frameShown(), held);
    }

    void buttonPressShowsItsPictureAndReportsAtTheRelease()
    {
        QVERIFY(start());
        step();
        const QPoint middle = button.rect.center();
        QCOMPARE(at(middle), iconColour(kReleased));
        step({EngineRequest::touchDown(middle.x(), middle.y())});
        QCOMPARE(at(middle), iconColour(kPressed));
        QVERIFY(takeHostReports().isEmpty());
        step({EngineRequest(EngineRequest::TouchUp)});
        QCOMPARE(at(middle), iconColour(kReleased));
        const QVector<QByteArray> reports = takeHostReports();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first(), QByteArray::fromHex("41ffff") + word(buttonFields.returnValue));
        // A touch beside the button does nothing.
        step({EngineRequest::touchDown(button.rect.right() + 5, middle.y())});
        step({EngineRequest(EngineRequest::TouchUp)});
        QVERIFY(takeHostReports().isEmpty());
        QCOMPARE(at(middle), iconColour(kReleased));
    }

    void timerCountsDownAndActs()
    {
        QVERIFY(start());
        step();
        const QRect digits(timer.rect.topLeft(), QSize(5 * kDigitWidth, kDigitHeight));
        QCOMPARE(readVariable(timerFields.countAddr), quint16(3));
        QCOMPARE(readVariable(timerFields.controlAddr), quint16(1));
        QCOMPARE(frame.copy(digits), timerShowing({0, 0, kColon, 0, 3}));
        const quint16 before = readVariable(timerFields.writeAddr[0]);
        QVERIFY(before != timerFields.writeAddr_value[0]);
        for (const int left : {2, 1, 0}) {
            step({kSecond});
            QCOMPARE(readVariable(timerFields.countAddr), quint16(left));
            QCOMPARE(readVariable(timerFields.controlAddr), quint16(1));
            QCOMPARE(readVariable(timerFields.writeAddr[0]), before);
            QCOMPARE(frame.copy(digits), timerShowing({0, 0, kColon, 0, left}));
        }
        QVERIFY(takeHostReports().isEmpty());
        // The fourth second stops the timer, runs its write and reports its pairs.
        step({kSecond});
        QCOMPARE(readVariable(timerFields.controlAddr), quint16(0));
        QCOMPARE(readVariable(timerFields.writeAddr[0]), timerFields.writeAddr_value[0]);
        QCOMPARE(readVariable(timerFields.countAddr), quint16(0));
        QByteArray pairs("\x41", 1);
        for (size_t i = 0; i < timerFields.writeAddr.size(); ++i)
            pairs += word(timerFields.writeAddr[i]) + word(timerFields.writeAddr_value[i]);
        QCOMPARE(takeHostReports(), QVector<QByteArray>{pairs});
        step({kSecond});
        QCOMPARE(readVariable(timerFields.countAddr), quint16(0));
        QVERIFY(takeHostReports().isEmpty());
    }
};

QTEST_MAIN(TestElementsEndToEndKinds)
#include "tst_elements_endtoend_kinds.moc"
