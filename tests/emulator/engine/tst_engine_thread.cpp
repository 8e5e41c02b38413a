// The engine on its own thread: requests in, newest frames out, stop on request. The
// test reads engine state only after stop() (which waits for the thread) and otherwise
// only what the thread hands over.

#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginethread.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "tests/emulator/engine/pagefixtures.h"

#include <QtTest>

#include <atomic>

using namespace vimbrel;
using namespace vimbrel::test;

namespace {

constexpr int kWaitMs = 20000;

FixtureImage pagesWithPopup()
{
    FixtureImage fixture = threePagesAndAPopup();
    fixture.startPage = 1;
    fixture.languages = {{}, {{0x40, QByteArray("\x00\x09", 2)}}};
    return fixture;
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
            if (runtime.touch.touchDown == 1) {
                runtime.touch.touchDown = 0;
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
