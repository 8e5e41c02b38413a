// The engine on its own thread: requests in, newest frames out, stop on request. The
// test reads engine state only after stop() (which waits for the thread) and otherwise
// only what the thread hands over. Waits are for what the frames show, never for a time.

#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginethread.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/sliding.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/swiperecord.h"
#include "tests/emulator/engine/pagefixtures.h"

#include <QtTest>

#include <atomic>

using namespace vimbrel;
using namespace vimbrel::test;

namespace {

constexpr int kWaitMs = 20000;
constexpr int kScreenWidth = 64;  // the fixture's screen
constexpr int kScreenHeight = 48;
constexpr int kBandTop = 8;       // the sliding page slides rows 8..47

FixtureImage pagesWithPopup()
{
    FixtureImage fixture = threePagesAndAPopup();
    fixture.startPage = 1;
    fixture.languages = {{}, {{0x40, QByteArray("\x00\x09", 2)}}};
    return fixture;
}

// A sliding page record: a left swipe leads to rightPage, which stands right of the page in
// the strip; a right swipe to leftPage.
QByteArray slidingRecord(quint16 leftPage, quint16 rightPage)
{
    pelmora::PageSwipe swipe;
    swipe.sliding = true;
    swipe.left.page = rightPage;
    swipe.right.page = leftPage;
    swipe.slideTop = kBandTop;
    swipe.slideBottom = kScreenHeight;
    uchar bytes[pelmora::swiperecord::kMaxSize];
    const int size = pelmora::writeSwipeRecord(bytes, swipe, 0);
    return QByteArray(reinterpret_cast<const char *>(bytes), size);
}

// Red, green and blue pages; the green start page slides between the red and the blue one.
FixtureImage slidingPages()
{
    FixtureImage fixture = threePagesAndAPopup();
    fixture.modelIndex = 3;  // the models that slide pages
    fixture.startPage = 1;
    fixture.touchLists = {QByteArray(), slidingRecord(0, 2)};
    return fixture;
}

QImage plainScreen(quint16 colour)
{
    QImage screen(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    screen.fill(rgbOf565(colour));
    return screen;
}

// The screen while the strip window stands at position: rows above the band keep the green
// page; in the band column x shows strip column position + x (red, green, blue page).
QImage stripScreen(int position)
{
    const quint16 strip[] = {kRed, kGreen, kBlue};
    QImage screen = plainScreen(kGreen);
    for (int y = kBandTop; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            screen.setPixel(x, y, rgbOf565(strip[(position + x) / kScreenWidth]));
    return screen;
}

// The blue page with the white 16 x 8 pop-up at (8, 8).
QImage popupScreen()
{
    QImage screen = plainScreen(kBlue);
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 24; ++x)
            screen.setPixel(x, y, rgbOf565(kWhite));
    return screen;
}

// True once the engine has taken every waiting request and a frame has been handed over
// since.
bool settle(WorkThread &thread)
{
    if (!QTest::qWaitFor([&thread] { return thread.requests()->isEmpty(); }, kWaitMs))
        return false;
    const int handed = thread.frameCount();
    return QTest::qWaitFor([&] { return thread.frameCount() > handed; }, kWaitMs);
}

class VolumeWindow : public community
{
public:
    void setVolume(int volume) override { lastVolume.store(volume); }
    std::atomic<int> lastVolume{-1};
};

// Takes the newest frame whenever the thread says one waits.
struct FrameWatcher {
    explicit FrameWatcher(WorkThread *thread) : thread(thread) {}
    QRgb pixel(int x, int y)
    {
        const QImage frame = thread->frames()->take();
        if (!frame.isNull())
            last = frame;
        return last.isNull() ? 0 : pixelAt(last, x, y);
    }
    // The newest frame as opaque RGB.
    QImage screen()
    {
        pixel(0, 0);
        return last.convertToFormat(QImage::Format_RGB32);
    }
    WorkThread *thread;
    QImage last;
};

}  // namespace

class TestEngineThread : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        resetVariables();
        resetClock();
        resetEngineRuntime();
        resetElementLists();
        resetTouchTables();
    }

    void pagesPopupsAndClockOnTheEngineThread()
    {
        // A touch opens the pop-up, as a pop-up button of the element runtime would.
        frameHooks.firstTouchLoops = [] {
            if (engineRuntime.touch.touchDown == 1) {
                engineRuntime.touch.touchDown = 0;
                openPopupIfValid(3, 8, 8);
            }
        };
        VolumeWindow window;
        WorkThread thread;
        thread.setCommunity(&window);
        thread.setHostClock([] { return QDateTime(QDate(2026, 12, 14), QTime(12, 0, 0)); });
        FrameWatcher frames(&thread);
        thread.startImage(buildFixtureImage(pagesWithPopup()), false, QString());
        QTRY_COMPARE_WITH_TIMEOUT(frames.pixel(0, 0), rgbOf565(kGreen), kWaitMs);

        // The variable table writes the page variable: value, then the page request.
        thread.requests()->push(EngineRequest::variableWrite(0x7000, QByteArray("\x00\x02", 2)));
        thread.requests()->push(EngineRequest(EngineRequest::PageSwitch, 0x7000));
        QTRY_COMPARE_WITH_TIMEOUT(frames.pixel(0, 0), rgbOf565(kBlue), kWaitMs);

        thread.requests()->push(EngineRequest::touchDown(9, 9));
        thread.requests()->push(EngineRequest(EngineRequest::TouchUp));
        QTRY_COMPARE_WITH_TIMEOUT(frames.pixel(8, 8), rgbOf565(kWhite), kWaitMs);
        QCOMPARE(frames.pixel(23, 15), rgbOf565(kWhite));
        QCOMPARE(frames.pixel(24, 8), rgbOf565(kBlue));
        QTRY_COMPARE_WITH_TIMEOUT(thread.variables()->read(2 * 0x7000, 2), QByteArray("\x00\x03", 2), kWaitMs);

        // A system write through the queue: the language presets arrive in the variables.
        thread.requests()->push(EngineRequest::variableWrite(0x703F, QByteArray("\x00\x01", 2)));
        thread.requests()->push(EngineRequest(EngineRequest::SystemVariableWrite, 0x703F));
        QTRY_COMPARE_WITH_TIMEOUT(thread.variables()->read(2 * 0x40, 2), QByteArray("\x00\x09", 2), kWaitMs);

        for (int i = 0; i < 3; ++i)
            thread.requests()->push(EngineRequest(EngineRequest::SecondTick));
        thread.requests()->push(EngineRequest::variableWrite(0x50, QByteArray("\x00\x01", 2)));
        QTRY_COMPARE_WITH_TIMEOUT(thread.variables()->read(2 * 0x50, 2), QByteArray("\x00\x01", 2), kWaitMs);
        thread.stop();
        QVERIFY(thread.isFinished());
        QCOMPARE(rtcState.second, quint8(3));
        QCOMPARE(rtcState.hour, quint8(12));
        QCOMPARE(engine.currentPage, quint16(3));
        QCOMPARE(engine.currentLanguage, quint8(1));
        QCOMPARE(window.lastVolume.load(), 0);
    }

    void dragSlidesThePage_data()
    {
        QTest::addColumn<QVector<int>>("moves");  // touch x: the press, then the moves
        QTest::addColumn<int>("position");        // where the strip window stands then
        QTest::addColumn<int>("page");            // the page after the release
        QTest::addColumn<int>("pauses");          // frames of the release animation
        // The first move of more than 25 pixels starts the drag, the next moves the page.
        QTest::newRow("finger moves left: the right page") << QVector<int>{60, 30, 10} << 84 << 2 << 11;
        QTest::newRow("finger moves right: the left page") << QVector<int>{4, 34, 56} << 42 << 0 << 10;
        QTest::newRow("a short drag snaps back") << QVector<int>{60, 30, 20} << 74 << 1 << 3;
    }

    void dragSlidesThePage()
    {
        QFETCH(QVector<int>, moves);
        QFETCH(int, position);
        QFETCH(int, page);
        QFETCH(int, pauses);
        std::atomic<int> paused{0};
        WorkThread thread;
        thread.setAnimationPause([&paused](int microseconds) {
            if (microseconds > 0)
                paused.fetch_add(1);
        });
        FrameWatcher frames(&thread);
        thread.startImage(buildFixtureImage(slidingPages()), false, QString());
        QTRY_COMPARE_WITH_TIMEOUT(frames.screen(), plainScreen(kGreen), kWaitMs);

        // Each point reaches a frame of its own, as a finger moving across the screen does.
        for (int x : moves) {
            thread.requests()->push(EngineRequest::touchDown(x, 20));
            QVERIFY(settle(thread));
        }
        QTRY_COMPARE_WITH_TIMEOUT(frames.screen(), stripScreen(position & ~3), kWaitMs);
        QCOMPARE(paused.load(), 0);  // following the finger does not pause

        thread.requests()->push(EngineRequest(EngineRequest::TouchUp));
        const quint16 colours[] = {kRed, kGreen, kBlue};
        QTRY_COMPARE_WITH_TIMEOUT(frames.screen(), plainScreen(colours[page]), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(thread.variables()->read(2 * 0x7000, 2), QByteArray("\x00", 1) + char(page),
                                  kWaitMs);
        thread.stop();
        QCOMPARE(paused.load(), pauses);
        QCOMPARE(engine.currentPage, quint16(page));
        QCOMPARE(slideDrag.dragActive, quint8(0));
        QCOMPARE(touchTables.touchBusy, quint8(0));
        QCOMPARE(touchTables.slidingPage.present, quint8(page == 1 ? 1 : 0));
    }

    void popupClosesAndThePageUnderShows_data()
    {
        QTest::addColumn<bool>("byTouch");
        QTest::newRow("the page variable") << false;
        QTest::newRow("a touch on the pop-up") << true;
    }

    void popupClosesAndThePageUnderShows()
    {
        QFETCH(bool, byTouch);
        // At the release of a touch, a closed pop-up opens as a pop-up box opens it; an open one
        // (byTouch) goes back to the page under it, as a button of the pop-up page does.
        frameHooks.firstTouchLoops = [byTouch, pressed = false]() mutable {
            if (engineRuntime.touch.touchDown == 1) {
                pressed = true;
                return;
            }
            if (!pressed)
                return;
            pressed = false;
            if (engine.popupWindow.open != 1) {
                engine.popupWindow = PopupWindow{3, 8, 8, 1};
                openPopupIfValid(3, 8, 8);
            } else if (byTouch) {
                switchPageIfValid(2);
            }
        };
        FixtureImage fixture = pagesWithPopup();
        fixture.startPage = 2;
        WorkThread thread;
        FrameWatcher frames(&thread);
        thread.startImage(buildFixtureImage(fixture), false, QString());
        QTRY_COMPARE_WITH_TIMEOUT(frames.screen(), plainScreen(kBlue), kWaitMs);

        thread.requests()->push(EngineRequest::touchDown(40, 30));
        thread.requests()->push(EngineRequest(EngineRequest::TouchUp));
        QTRY_COMPARE_WITH_TIMEOUT(frames.screen(), popupScreen(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(thread.variables()->read(2 * 0x7000, 2), QByteArray("\x00\x03", 2), kWaitMs);

        if (byTouch) {
            thread.requests()->push(EngineRequest::touchDown(12, 10));
            thread.requests()->push(EngineRequest(EngineRequest::TouchUp));
        } else {
            thread.requests()->push(EngineRequest::variableWrite(0x7000, QByteArray("\x00\x02", 2)));
            thread.requests()->push(EngineRequest(EngineRequest::PageSwitch, 0x7000));
        }
        QTRY_COMPARE_WITH_TIMEOUT(frames.screen(), plainScreen(kBlue), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(thread.variables()->read(2 * 0x7000, 2), QByteArray("\x00\x02", 2), kWaitMs);
        thread.stop();
        QCOMPARE(engine.currentPage, quint16(2));
        QCOMPARE(engine.popupWindow.open, quint8(0));
    }

    void onlyTheNewestFrameWaits()
    {
        std::atomic<int> notices{0};
        WorkThread thread;
        connect(&thread, &WorkThread::Update_to_MainWindow, &thread, [&notices] { notices.fetch_add(1); },
                Qt::DirectConnection);
        thread.startImage(buildFixtureImage(pagesWithPopup()), false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(thread.frameCount() >= 4, kWaitMs);
        // No frame was taken: one notice, the others replaced the waiting frame.
        QCOMPARE(notices.load(), 1);
        QVERIFY(thread.frames()->droppedCount() >= 3);
        QVERIFY(!thread.frames()->take().isNull());
        QTRY_COMPARE_WITH_TIMEOUT(notices.load(), 2, kWaitMs);
        thread.stop();
    }

    void fixedScreensEndTheThread_data()
    {
        QTest::addColumn<int>("colourFormat");
        QTest::addColumn<bool>("checkFailed");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("colour format 2") << 2 << false << qRgb(0, 0, 255);
        QTest::newRow("check failed") << 0 << true << qRgb(0, 162, 255);
    }

    void fixedScreensEndTheThread()
    {
        QFETCH(int, colourFormat);
        QFETCH(bool, checkFailed);
        QFETCH(QRgb, colour);
        FixtureImage fixture = pagesWithPopup();
        fixture.colourFormat = colourFormat;
        WorkThread thread;
        thread.startImage(buildFixtureImage(fixture), checkFailed, QString());
        QVERIFY(thread.wait(kWaitMs));
        QCOMPARE(thread.frameCount(), 1);
        const QImage frame = thread.frames()->take();
        QCOMPARE(pixelAt(frame, 63, 47), colour);
    }

    void anotherImageStopsTheRunningOne()
    {
        WorkThread thread;
        FrameWatcher frames(&thread);
        thread.startImage(buildFixtureImage(pagesWithPopup()), false, QString());
        QTRY_COMPARE_WITH_TIMEOUT(frames.pixel(0, 0), rgbOf565(kGreen), kWaitMs);
        FixtureImage other = pagesWithPopup();
        other.startPage = 0;
        thread.startImage(buildFixtureImage(other), false, QString());
        QTRY_COMPARE_WITH_TIMEOUT(frames.pixel(0, 0), rgbOf565(kRed), kWaitMs);
        thread.stop();
        thread.stop();  // a second stop of a stopped engine does nothing
        QVERIFY(thread.isFinished());
    }
};

QTEST_MAIN(TestEngineThread)
#include "tst_engine_thread.moc"
