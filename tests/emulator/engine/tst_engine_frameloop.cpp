// The engine's start-up screens and one frame of its loop, stepped on the test's thread.

#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/frameloop.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/settingsblock.h"
#include "tests/emulator/engine/pagefixtures.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;

namespace {

// Logs each media call by name in calls. Close_Camera returns cameraClosable, so a test can make
// the camera refuse to close and watch the engine try again.
class RecordingWindow : public community
{
public:
    void setVolume(int volume) override { calls << QStringLiteral("setVolume(%1)").arg(volume); }
    void stopMusic() override { calls << "stopMusic"; }
    void Close_Video() override { calls << "Close_Video"; }
    bool Close_Camera() override
    {
        calls << "Close_Camera";
        return cameraClosable;
    }
    QStringList calls;
    bool cameraClosable = true;
};

// Collects every frame handed over and every media start. output() wires the FrameOutput callbacks
// to append here through this, so the Recorder has to outlive each use of what it returns.
struct Recorder {
    RecordingWindow window;
    QVector<QImage> frames;
    QStringList media;
    FrameOutput output()
    {
        FrameOutput out;
        out.window = &window;
        // Each frame is kept as a QImage. Tests later compare cacheKey values to tell whether the
        // engine handed over the same picture or a new one.
        out.frame = [this](const QImage &frame) { frames.append(frame); };
        out.playWav = [this] { media << "wav"; };
        out.playVideo = [this](const VideoRequest &v) {
            // The text is laid out as "video path mode x,y widthxheight", the form that
            // mediaRequestsReachTheWindow expects.
            media << QStringLiteral("video %1 %2 %3,%4 %5x%6").arg(v.path).arg(v.mode).arg(v.x).arg(v.y).arg(v.width).arg(v.height);
        };
        out.playCamera = [this](const CameraRequest &c) {
            media << QStringLiteral("camera %1,%2 %3x%4 %5").arg(c.x).arg(c.y).arg(c.width).arg(c.height).arg(c.direction);
        };
        return out;
    }
};

FixtureImage threePages()
{
    FixtureImage fixture;
    // Three pages, each a single colour, so one pixel tells which page is shown.
    fixture.pages = {{kRed}, {kGreen}, {kBlue}};
    fixture.volume = 5;
    // The second language writes the big-endian bytes 00 07 into variable 0x40;
    // languageSwitchComesThroughTheQueue relies on this.
    fixture.languages = {{}, {{0x40, QByteArray("\x00\x07", 2)}}};
    return fixture;
}

// A fixed host time, so the clock checks in startPage (minute 45, seconds byte 30) do not depend
// on when the test runs.
const QDateTime kHostTime(QDate(2026, 12, 14), QTime(4, 45, 30));

// The engine's state, memory, clock, runtime, lists and touch tables back to their start.
void resetEngine()
{
    resetEngineState();
    resetVariables();
    resetClock();
    resetEngineRuntime();
    resetElementLists();
    resetTouchTables();
}

// Resets everything, loads the fixture image, sets or clears the check-failed flag and starts the
// engine. It returns whether the engine goes on to run frames.
bool startUp(const FixtureImage &fixture, Recorder *recorder, bool checkFailed = false)
{
    resetEngine();
    engine.flashImage = buildFixtureImage(fixture);
    engine.imageCheckFailed = checkFailed ? 1 : 0;
    return engineStartUp(recorder->output(), kHostTime);
}

}  // namespace

class TestEngineFrameLoop : public QObject
{
    Q_OBJECT

private slots:
    void colourFormatAboveOneShowsABlueScreen()
    {
        // A colour format above 1 stops start-up. It hands over one 64×48 frame with blue in both
        // corners, and neither a hook nor a window call happens.
        FixtureImage fixture = threePages();
        fixture.colourFormat = 2;
        Recorder recorder;
        HookRecorder hooks;
        hooks.install();
        QVERIFY(!startUp(fixture, &recorder));
        QCOMPARE(recorder.frames.size(), 1);
        const QImage &frame = recorder.frames.first();
        QCOMPARE(frame.size(), QSize(64, 48));
        QCOMPARE(pixelAt(frame, 0, 0), qRgb(0, 0, 255));
        QCOMPARE(pixelAt(frame, 63, 47), qRgb(0, 0, 255));
        QVERIFY(hooks.calls.isEmpty());
        QVERIFY(recorder.window.calls.isEmpty());
    }

    void failedCheckShowsIllegalUiFile()
    {
        Recorder recorder;
        // A failed image check hands over one frame. It is light blue with red text confined to
        // rows 10 to 33. The backlight is set to 31, and no volume is applied.
        QVERIFY(!startUp(threePages(), &recorder, true));
        QCOMPARE(recorder.frames.size(), 1);
        const QImage &frame = recorder.frames.first();
        QCOMPARE(frame.size(), QSize(64, 48));  // the image's own screen
        QCOMPARE(pixelAt(frame, 0, 0), qRgb(0, 162, 255));
        QCOMPARE(pixelAt(frame, 63, 47), qRgb(0, 162, 255));
        int red = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb p = pixelAt(frame, x, y);
                if (p == qRgb(255, 0, 0)) {
                    ++red;
                    QVERIFY(y >= 10 && y < 34);
                } else {
                    QCOMPARE(p, qRgb(0, 162, 255));
                }
            }
        }
        QVERIFY(red > 20);
        QCOMPARE(int(engine.backlightPwm.load()), 31);
        QVERIFY(recorder.window.calls.isEmpty());  // no volume: nothing runs
    }

    // Each row lacks a usable screen size. The image is empty, cut before or inside the 2-byte
    // height field, or has a width of 0.
    void imageWithoutAScreenSizeShowsIllegalUiFileAtTheStartSize_data()
    {
        QTest::addColumn<QByteArray>("image");
        const QByteArray whole = buildFixtureImage(threePages());
        namespace sb = pelmora::settingsblock;
        // The field offsets count from the start of the settings block, so the block's offset in
        // the image is added to each.
        const int widthAt = pelmora::flash::kConfigBlockOffset + sb::kPanelWidth;
        const int heightAt = pelmora::flash::kConfigBlockOffset + sb::kPanelHeight;
        QTest::newRow("0 bytes (an interrupted copy)") << QByteArray();
        QTest::newRow("cut in the directory") << whole.left(100);
        QTest::newRow("cut before the height") << whole.left(heightAt);
        QTest::newRow("cut in the height") << whole.left(heightAt + 1);
        QByteArray zero = whole;
        zero[widthAt] = zero[widthAt + 1] = '\0';
        QTest::newRow("width 0") << zero;
    }

    void aPanelLargerThanAnyShowsIllegalUiFile_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("runs");
        // 4096 is still accepted; 23040 and 65535 are refused.
        QTest::newRow("the widest panel") << 4096 << 48 << true;
        QTest::newRow("a patched width") << 23040 << 48 << false;
        QTest::newRow("a patched height") << 64 << 65535 << false;
    }

    // An image whose panel is larger than any panel does not run: it shows its error on the
    // start screen, and no layer is made at its size. One that fits runs at its own size.
    void aPanelLargerThanAnyShowsIllegalUiFile()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, runs);
        resetEngine();
        QByteArray image = buildFixtureImage(threePages());
        const int at = pelmora::settingsblock::kImageOffset;
        for (const auto &[offset, value] : {std::pair{pelmora::settingsblock::kPanelWidth, width},
                                            std::pair{pelmora::settingsblock::kPanelHeight, height}}) {
            // Each size is written as 16-bit little-endian, low byte first.
            image[at + offset] = char(value & 0xFF);
            image[at + offset + 1] = char(value >> 8);
        }
        engine.flashImage = image;
        Recorder recorder;
        QCOMPARE(engineStartUp(recorder.output(), kHostTime), runs);
        // A refused panel leaves both the engine's screen size and the display layer at the start
        // size.
        const QSize screen = runs ? QSize(width, height) : QSize(kStartScreenWidth, kStartScreenHeight);
        QCOMPARE(QSize(engine.screenWidth, engine.screenHeight), screen);
        QCOMPARE(engine.layers.displayLayer.size(), screen);
        if (!runs) {
            QCOMPARE(recorder.frames.size(), 1);
            QCOMPARE(pixelAt(recorder.frames.first(), 0, 0), qRgb(0, 162, 255));
        }
    }

    void imageWithoutAScreenSizeShowsIllegalUiFileAtTheStartSize()
    {
        QFETCH(QByteArray, image);
        resetEngine();
        engine.flashImage = image;
        // The check-failed flag is set as well. With no size to take from the image, the error is
        // drawn at the start size.
        engine.imageCheckFailed = 1;
        Recorder recorder;
        QVERIFY(!engineStartUp(recorder.output(), kHostTime));
        QCOMPARE(recorder.frames.size(), 1);
        const QImage &frame = recorder.frames.first();
        QCOMPARE(frame.size(), QSize(kStartScreenWidth, kStartScreenHeight));
        QCOMPARE(pixelAt(frame, 0, 0), qRgb(0, 162, 255));
        QCOMPARE(pixelAt(frame, kStartScreenWidth - 1, kStartScreenHeight - 1), qRgb(0, 162, 255));
        // The red text, on its rows.
        int red = 0;
        // Red is counted only when it falls in rows 10 to 33, within the first 400 columns.
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < 400; ++x)
                red += pixelAt(frame, x, y) == qRgb(255, 0, 0) && y >= 10 && y < 34 ? 1 : 0;
        QVERIFY(red > 20);
        QCOMPARE(int(engine.backlightPwm.load()), 31);
    }

    // A start page at or beyond the page count (3 of 3, or 900) falls back to page 0.
    void startPage_data()
    {
        QTest::addColumn<int>("startPage");
        QTest::addColumn<int>("shown");
        QTest::newRow("valid") << 2 << 2;
        QTest::newRow("equal to the count") << 3 << 0;
        QTest::newRow("far beyond") << 900 << 0;
    }

    void startPage()
    {
        QFETCH(int, startPage);
        QFETCH(int, shown);
        FixtureImage fixture = threePages();
        fixture.startPage = startPage;
        Recorder recorder;
        QVERIFY(startUp(fixture, &recorder));
        QCOMPARE(int(engine.currentPage), shown);
        // Start-up sets the volume once. Level 5 gives 30 here and level 9 gives 54 in
        // queuedSystemWritesOnePerFrameLaterFirst, six per level.
        QCOMPARE(recorder.window.calls, QStringList({"setVolume(30)"}));
        QCOMPARE(rtcState.minute, quint8(45));
        QCOMPARE(variableLowByte(0x7007), quint8(30));
        // Start-up hands over no frame; the first one comes from runFrame.
        QVERIFY(recorder.frames.isEmpty());
        runFrame(recorder.output());
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(pixelAt(recorder.frames.first(), 1, 1), rgbOf565(shown == 2 ? kBlue : kRed));
    }

    void frameStepsInOrder_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("everything");
        QTest::addColumn<QStringList>("expected");
        // The refresh counter at 21 and the blink counter at 61 lead to refresh(0) and cursor(1),
        // and the refresh counter drops to 0. At 20 and 60 neither step runs and the counter
        // stays. The second row, on model 2 with a plain page, also drops slide, slidemenuPro and
        // encoder.
        QTest::newRow("all steps") << 3 << true
                                   << QStringList({"refresh(0)", "cameraPoll", "ticks", "touch1", "swipe", "slide",
                                                   "slidemenuPro", "touch2", "encoder", "cursor(1)"});
        QTest::newRow("small model, plain page") << 2 << false
                                                 << QStringList({"cameraPoll", "ticks", "touch1", "swipe", "touch2"});
    }

    void frameStepsInOrder()
    {
        QFETCH(int, model);
        QFETCH(bool, everything);
        QFETCH(QStringList, expected);
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        HookRecorder hooks;
        hooks.install();
        engine.modelIndex = quint8(model);
        if (everything) {
            engine.slidemenuProPresent = 1;
            engine.pageHasEncoder = 1;
            engineRuntime.refreshTicks = 21;
            engineRuntime.inputCursor.blinkTicks = 61;
        } else {
            engineRuntime.refreshTicks = 20;
            engineRuntime.inputCursor.blinkTicks = 60;
        }
        runFrame(recorder.output());
        QCOMPARE(hooks.calls, expected);
        QCOMPARE(int(engineRuntime.refreshTicks), everything ? 0 : 20);
    }

    void cursorBlinksEverySixtyTicksPerActiveInput()
    {
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        HookRecorder hooks;
        hooks.install();
        // With two active inputs, a device tick of 31 adds 31 × 2 = 62 to the blink count. The
        // next frame blinks and clears the count, and each following blink alternates between
        // cursor(1) and cursor(0).
        hooks.activeInputs = 2;
        applyRequests({EngineRequest(EngineRequest::DeviceTick, 0, 31)});
        QCOMPARE(engineRuntime.inputCursor.blinkTicks, quint16(62));
        runFrame(recorder.output());
        QCOMPARE(hooks.calls.filter("cursor"), QStringList({"cursor(1)"}));
        QCOMPARE(engineRuntime.inputCursor.blinkTicks, quint16(0));
        applyRequests({EngineRequest(EngineRequest::DeviceTick, 0, 31)});
        runFrame(recorder.output());
        QCOMPARE(hooks.calls.filter("cursor"), QStringList({"cursor(1)", "cursor(0)"}));
    }

    void queuedSystemWritesOnePerFrameLaterFirst()
    {
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        // 0x700B gets volume 9 and 0x7001 gets backlight 63. The queue is last in, first out, so
        // the first frame applies 0x7001: level 63 gives PWM 0. The second frame applies the
        // volume, giving setVolume(54). The third frame has nothing left to apply.
        writeVariable(0x700B, 9);
        writeVariable(0x7001, 63);
        QVERIFY(queueSystemWrite(0x700B));
        QVERIFY(queueSystemWrite(0x7001));
        runFrame(recorder.output());
        QCOMPARE(int(engine.backlightPwm.load()), 0);
        QCOMPARE(engine.volumeLevel, quint8(5));
        runFrame(recorder.output());
        QCOMPARE(engine.volumeLevel, quint8(9));
        QCOMPARE(recorder.window.calls.filter("setVolume"), QStringList({"setVolume(30)", "setVolume(54)"}));
        runFrame(recorder.output());
        QCOMPARE(recorder.window.calls.filter("setVolume").size(), 2);
    }

    void mediaRequestsReachTheWindow()
    {
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        recorder.window.calls.clear();
        // The first frame after start-up closes the video and stops the music. The camera is never
        // closed, since it never ran.
        runFrame(recorder.output());
        // The start page asked to stop the music and close the video; the camera never ran.
        QCOMPARE(recorder.window.calls, QStringList({"Close_Video", "stopMusic"}));
        recorder.window.calls.clear();
        MediaRequests &media = engineRuntime.media;
        videoRequest = PageVideoRequest();
        videoRequest.path = "/v/Video/a0003.mp4";
        videoRequest.playMode = 4;
        videoRequest.x = 1;
        videoRequest.y = 2;
        videoRequest.width = 30;
        videoRequest.height = 20;
        videoRequest.startRequested = 1;
        media.wavPlayRequest = 1;
        media.cameraStartRequest = 1;
        media.cameraCloseRequest = 1;
        cameraRequest.x = 3;
        cameraRequest.y = 4;
        cameraRequest.width = 40;
        cameraRequest.height = 30;
        cameraRequest.direction = 2;
        recorder.window.cameraClosable = false;
        // Model 0 supports neither video nor camera. Only the wav plays, and the video request
        // stays pending. Close_Camera returns false, so the close request is kept for the next
        // frame.
        engine.modelIndex = 0;
        runFrame(recorder.output());
        // Video and camera need their models; the camera is still opening.
        QCOMPARE(recorder.media, QStringList({"wav"}));
        QCOMPARE(videoRequest.startRequested, quint8(1));
        QCOMPARE(media.wavPlayRequest, quint8(0));
        QCOMPARE(media.cameraCloseRequest, quint8(1));
        recorder.window.cameraClosable = true;
        // On the video model the video starts and the camera finally closes. The camera start
        // stays pending until a camera model runs a frame.
        engine.modelIndex = kVideoModel;
        runFrame(recorder.output());
        QCOMPARE(recorder.media, QStringList({"wav", "video /v/Video/a0003.mp4 4 1,2 30x20"}));
        QCOMPARE(videoRequest.startRequested, quint8(0));
        QCOMPARE(media.cameraCloseRequest, quint8(0));
        QCOMPARE(media.cameraStartRequest, quint8(1));
        engine.modelIndex = kCameraModel;
        runFrame(recorder.output());
        QCOMPARE(recorder.media.last(), QString("camera 3,4 40x30 2"));
        QCOMPARE(media.cameraStartRequest, quint8(0));
        QCOMPARE(recorder.window.calls, QStringList({"Close_Camera", "Close_Camera"}));
    }

    void requestsActInTheOrderMade()
    {
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        HookRecorder hooks;
        hooks.install();
        setVariableLowByte(0x7001, 10);
        // The requests apply in order. The write of 2 into 0x7000 comes before the page switch
        // that reads it. The second press moves x to 7 but keeps origin 5. The second tick
        // advances the clock from 30 to 31 seconds.
        applyRequests({EngineRequest::variableWrite(0x7000, QByteArray("\x00\x02", 2)),
                       EngineRequest(EngineRequest::PageSwitch, 0x7000),
                       EngineRequest::touchDown(5, 6),
                       EngineRequest::touchDown(7, 8),
                       EngineRequest(EngineRequest::DeviceTick, 0, 25),
                       EngineRequest(EngineRequest::SecondTick),
                       EngineRequest::key(2)});
        QCOMPARE(engine.pendingPage, quint8(1));
        QCOMPARE(engine.currentPage, quint16(0));  // the frame switches
        QCOMPARE(engineRuntime.touch.touchDown, quint8(1));
        QCOMPARE(engineRuntime.touch.x, quint16(7));
        QCOMPARE(engineRuntime.touch.originX, quint16(5));
        QCOMPARE(engineRuntime.refreshTicks, quint8(25));
        QCOMPARE(rtcState.second, quint8(31));
        QCOMPARE(engineRuntime.encoderKeyCode, quint8(2));
        QVERIFY(hooks.calls.contains("deviceTicks(25)"));
        // The page changes only here, in the frame. The refresh hook runs before page 2 is loaded.
        runFrame(recorder.output());
        QCOMPARE(engine.currentPage, quint16(2));
        QCOMPARE(engine.pendingPage, quint8(0));
        QCOMPARE(pixelAt(recorder.frames.last(), 0, 0), rgbOf565(kBlue));
        QVERIFY(hooks.calls.indexOf("refresh(0)") < hooks.calls.indexOf("loadDisplay(2)"));
        applyRequests({EngineRequest(EngineRequest::TouchUp)});
        QCOMPARE(engineRuntime.touch.touchDown, quint8(0));
        QCOMPARE(engineRuntime.touch.pressOrigin, quint8(0));
    }

    void tapWithinOneFrameReachesTheTouchLoops()
    {
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        const QVector<EngineRequest> requests = {EngineRequest::touchDown(3, 4), EngineRequest::touchDown(5, 4),
                                                 EngineRequest(EngineRequest::TouchUp), EngineRequest::touchDown(9, 9)};
        // The call applies only two requests. It stops at the release of a press made in the same
        // call, so the touch loops see the press for one frame. The release and the next press
        // then apply together in the following frame.
        QCOMPARE(applyRequests(requests), 2);
        QCOMPARE(engineRuntime.touch.touchDown, quint8(1));
        QCOMPARE(engineRuntime.touch.x, quint16(5));
        // The next frame: the release, then a new press.
        QCOMPARE(applyRequests(requests.mid(2)), 2);
        QCOMPARE(engineRuntime.touch.pressOrigin, quint8(1));
        QCOMPARE(engineRuntime.touch.originX, quint16(9));
        // A release of a touch pressed in an earlier frame is applied at once.
        QCOMPARE(applyRequests({EngineRequest(EngineRequest::TouchUp), EngineRequest::key(1)}), 2);
    }

    void pendingPageWaitsForAnotherPage()
    {
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        HookRecorder hooks;
        hooks.install();
        // The switch request stays pending through a frame in which no page is loaded.
        applyRequests({EngineRequest(EngineRequest::PageSwitch, 0x7000)});
        runFrame(recorder.output());
        QVERIFY(hooks.calls.filter("load").isEmpty());
        QCOMPARE(engine.pendingPage, quint8(1));
        writeVariable(0x7000, 7);  // beyond the pages: the flag is taken, nothing switches
        runFrame(recorder.output());
        QCOMPARE(engine.pendingPage, quint8(0));
        QCOMPARE(engine.currentPage, quint16(0));
    }

    void languageSwitchComesThroughTheQueue()
    {
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        HookRecorder hooks;
        hooks.install();
        // The system-variable write applies the new language at once. Language 1's table sets 0x40
        // to 7, and the page is reloaded.
        applyRequests({EngineRequest::variableWrite(0x703F, QByteArray("\x00\x01", 2)),
                       EngineRequest(EngineRequest::SystemVariableWrite, 0x703F)});
        QCOMPARE(engine.currentLanguage, quint8(1));
        QCOMPARE(readVariable(0x40), quint16(7));
        QVERIFY(hooks.calls.contains("loadDisplay(0)"));
    }

    void idleTicksCountOnlyWhileAwake()
    {
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        // A device tick while the backlight is asleep adds nothing to the idle count. The same 7
        // ticks while awake add 7.
        engine.backlightAwake = 0;
        applyRequests({EngineRequest(EngineRequest::DeviceTick, 0, 7)});
        QCOMPARE(engineRuntime.dimming.idleTicks, 0u);
        engine.backlightAwake = 1;
        applyRequests({EngineRequest(EngineRequest::DeviceTick, 0, 7)});
        QCOMPARE(engineRuntime.dimming.idleTicks, 7u);
    }

    void handedFrameIsNotChangedByLaterDrawing()
    {
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        runFrame(recorder.output());
        // Switching draws green into the display layer, but the frame already handed over stays
        // red. The recorder holds its own picture, not a live view of the layer.
        switchPage(1);
        QCOMPARE(pixelAt(recorder.frames.first(), 2, 2), rgbOf565(kRed));
        QCOMPARE(pixelAt(engine.layers.displayLayer, 2, 2), rgbOf565(kGreen));
    }

    // A still screen is handed over as the very same picture (no copy, and the window
    // knows it unchanged at a glance); any drawn pixel gives a new one.
    void stillScreenIsHandedOverAsTheSamePicture()
    {
        Recorder recorder;
        QVERIFY(startUp(threePages(), &recorder));
        runFrame(recorder.output());
        runFrame(recorder.output());
        QCOMPARE(recorder.frames.size(), 2);
        // Two frames with no drawing between them carry the same cacheKey.
        QCOMPARE(recorder.frames.at(1).cacheKey(), recorder.frames.at(0).cacheKey());
        engine.layers.displayLayer.setPixel(3, 4, 0xFF010203u);
        runFrame(recorder.output());
        runFrame(recorder.output());
        QCOMPARE(recorder.frames.size(), 4);
        // A changed pixel gives a new picture on the next frame. The frame after that is shared
        // again.
        QVERIFY(recorder.frames.at(2).cacheKey() != recorder.frames.at(1).cacheKey());
        QCOMPARE(recorder.frames.at(3).cacheKey(), recorder.frames.at(2).cacheKey());
        QCOMPARE(recorder.frames.at(2).pixel(3, 4), 0xFF010203u);
        QCOMPARE(pixelAt(recorder.frames.at(1), 3, 4), rgbOf565(kRed));
        QCOMPARE(recorder.frames.at(2), engine.layers.displayLayer);
        // Drawn over with the pixels it had: still the same picture.
        engine.layers.displayLayer.setPixel(3, 4, 0xFF010203u);
        runFrame(recorder.output());
        QCOMPARE(recorder.frames.size(), 5);
        QCOMPARE(recorder.frames.at(4).cacheKey(), recorder.frames.at(2).cacheKey());
        // A write through the layer's rows, as the drawing functions make them.
        LayerRows(engine.layers.displayLayer)[5][6] = 0xFF040506u;
        runFrame(recorder.output());
        QCOMPARE(recorder.frames.size(), 6);
        QCOMPARE(recorder.frames.at(5).pixel(6, 5), 0xFF040506u);
        QCOMPARE(pixelAt(recorder.frames.at(4), 6, 5), rgbOf565(kRed));
    }
};

QTEST_MAIN(TestEngineFrameLoop)
#include "tst_engine_frameloop.moc"
