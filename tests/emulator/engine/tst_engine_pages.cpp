// Page switching, pop-up pages, off-screen neighbours and the system-variable actions.

#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"
#include "tests/emulator/engine/imagebuilder.h"
#include "tests/emulator/engine/pagefixtures.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;

namespace {

// Tests page switches, pop-up pages, off-screen rendering and the actions taken on writes to
// system variables around 0x7000, on images built from fixtures. Each test starts through start(),
// which also resets the clock, the runtime, the element lists and the touch tables, so no state
// carries over between tests. A HookRecorder, installed only after setup, logs the engine's hook
// calls as strings such as "reset(1)" or "loadDisplay(3)". That log lets the tests check both the
// order of resets, carry-over and list loads and that a refused request calls nothing.
// System-variable actions are driven through writeAndAct, which stores the value and then runs the
// action for that address.
void start(const QByteArray &image)
{
    startEngine(image);
    resetClock();
    resetEngineRuntime();
    resetElementLists();
    resetTouchTables();
}

// Builds the image from the fixture description, then starts exactly as for raw image bytes.
void start(const FixtureImage &fixture)
{
    start(buildFixtureImage(fixture));
}

// A bare writeVariable only stores the value: the switch test leaves 5 in 0x700A without acting on
// it. This helper follows the store with systemVariableWrite so the engine reacts as well.
void writeAndAct(quint16 address, quint16 value)
{
    writeVariable(address, value);
    systemVariableWrite(address);
}

}  // namespace

class TestEnginePages : public QObject
{
    Q_OBJECT

private slots:
    void switchPageDrawsAndLoadsInOrder()
    {
        start(threePagesAndAPopup());
        // Installed after start() so the resets done by start() itself stay out of the log.
        HookRecorder hooks;
        hooks.install();
        rtcFromHostClock(QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)));
        // These lines set up stale state that the switch must clear: a held touch, an open pop-up,
        // and 5 in the media variable 0x700A.
        engineRuntime.touch.touchDown = 1;
        engineRuntime.touch.pressOrigin = 1;
        engine.popupWindow.open = 1;
        writeVariable(0x700A, 5);
        switchPage(1);
        // A full switch logs reset(0); pop-ups log reset(1) and off-screen renders reset(2).
        // Carry-over runs before the new page's touch list, and the touch list loads before the
        // display list.
        QCOMPARE(hooks.calls, QStringList({"reset(0)", "carryOver", "loadTouch(1)", "loadDisplay(1)"}));
        QCOMPARE(readVariable(0x7000), quint16(1));
        QCOMPARE(engine.currentPage, quint16(1));
        // Page 1's picture stores kGreen in lengthOrColour, and the whole screen is filled with
        // it. (63, 47) is the last pixel of the 64 × 48 screen, and the background layer gets the
        // same colour.
        QCOMPARE(engine.currentPagePicture.lengthOrColour, quint32(kGreen));
        QCOMPARE(pixelAt(engine.layers.displayLayer, 63, 47), rgbOf565(kGreen));
        QCOMPARE(pixelAt(engine.layers.pageBackgroundLayer, 0, 0), rgbOf565(kGreen));
        QCOMPARE(engine.popupWindow.open, quint8(0));
        QCOMPARE(engineRuntime.touch.touchDown, quint8(0));
        QCOMPARE(engineRuntime.touch.pressOrigin, quint8(0));
        // Media of the page left stop; the clock is copied into its variables.
        QCOMPARE(readVariable(0x700A), quint16(0));
        QCOMPARE(engineRuntime.media.musicStopRequest, quint8(1));
        QCOMPARE(engineRuntime.media.videoCloseRequest, quint8(1));
        // Values come from the host clock set above: 0x7002 gets 24 and 0x7007 gets 15.
        QCOMPARE(variableLowByte(0x7002), quint8(24));
        QCOMPARE(variableLowByte(0x7007), quint8(15));
        QCOMPARE(variableLowByte(0x7008), quint8(4));
    }

    void cameraCloseOnlyWhenNoStartIsWaiting_data()
    {
        QTest::addColumn<int>("startRequest");
        QTest::addColumn<int>("closeRequest");
        // A close is requested only when the start request is 0. Both 1 and 4 leave the close
        // request at 0.
        QTest::newRow("after a start") << 0 << 1;
        QTest::newRow("start waiting") << 1 << 0;
        QTest::newRow("no camera yet") << 4 << 0;
    }

    void cameraCloseOnlyWhenNoStartIsWaiting()
    {
        QFETCH(int, startRequest);
        QFETCH(int, closeRequest);
        start(threePagesAndAPopup());
        engineRuntime.media.cameraStartRequest = quint8(startRequest);
        // Marks the page being left as having a camera element. The switch must carry that over
        // and clear it.
        cameraRequest.elementPresent = 1;
        switchPage(2);
        QCOMPARE(int(engineRuntime.media.cameraCloseRequest), closeRequest);
        QCOMPARE(cameraRequest.carriedOver, quint8(1));
        QCOMPARE(cameraRequest.elementPresent, quint8(0));
    }

    // The fixture holds four pages, counting the pop-up, so 4 is the first number out of range.
    // The switch, pop-up, off-screen and page-variable paths are each tried with it.
    void pageNumbersAtOrBeyondTheCountAreIgnored()
    {
        start(threePagesAndAPopup());
        switchPage(2);
        HookRecorder hooks;
        hooks.install();
        switchPageIfValid(4);
        openPopupIfValid(4, 0, 0);
        renderPageOffscreen(4);
        writeAndAct(0x7000, 4);
        // An empty log means not one of the four calls reset or loaded anything. The current page
        // staying 2 confirms it.
        QVERIFY(hooks.calls.isEmpty());
        QCOMPARE(engine.currentPage, quint16(2));
    }

    void pageCountIsTheNumberOfPagePictures_data()
    {
        QTest::addColumn<int>("pageWord");
        QTest::addColumn<int>("pictureWord");
        QTest::addColumn<int>("count");
        // Each row's count equals pictureWord whatever pageWord holds. Lowering the page word
        // alone changes nothing.
        QTest::newRow("as the designer builds them") << 4 << 4 << 4;
        QTest::newRow("fewer page records") << 1 << 4 << 4;
        QTest::newRow("fewer page pictures") << 4 << 2 << 2;
    }

    // The page count is the picture part's count (directory word 9), not the page part's
    // (word 3): a page number at or past it switches nothing.
    void pageCountIsTheNumberOfPagePictures()
    {
        QFETCH(int, pageWord);
        QFETCH(int, pictureWord);
        QFETCH(int, count);
        QByteArray image = buildFixtureImage(threePagesAndAPopup());
        setDirectoryWord(image, pelmora::flash::PageCount, quint32(pageWord));
        setDirectoryWord(image, pelmora::flash::PictureCount, quint32(pictureWord));
        start(image);
        QCOMPARE(int(pageCount()), count);
        // Switching to 0 first gives a known page, so a page still at 0 afterwards means the
        // switch to 3 was refused.
        switchPageIfValid(0);
        switchPageIfValid(3);
        QCOMPARE(int(engine.currentPage), count > 3 ? 3 : 0);
    }

    void popupDrawsOverThePage()
    {
        start(threePagesAndAPopup());
        switchPage(0);
        HookRecorder hooks;
        hooks.install();
        writeVariable(0x700A, 3);
        // Opens page 3 as a pop-up with its corner at (10, 20). The log shows the pop-up reset,
        // carry-over, both list loads and then wavPlay(3).
        openPopupIfValid(3, 10, 20);
        QCOMPARE(hooks.calls, QStringList({"reset(1)", "carryOver", "loadTouch(3)", "loadDisplay(3)", "wavPlay(3)"}));
        QCOMPARE(engine.currentPage, quint16(3));
        QCOMPARE(readVariable(0x7000), quint16(3));
        // The white pop-up spans x 10 to 25 and y 20 to 27, which makes it 16 × 8. x 26 and y 28
        // already show the red page beneath.
        QCOMPARE(pixelAt(engine.layers.displayLayer, 10, 20), rgbOf565(kWhite));
        QCOMPARE(pixelAt(engine.layers.displayLayer, 25, 27), rgbOf565(kWhite));
        QCOMPARE(pixelAt(engine.layers.displayLayer, 26, 20), rgbOf565(kRed));
        QCOMPARE(pixelAt(engine.layers.displayLayer, 10, 28), rgbOf565(kRed));
        // The pop-up is also copied into the background layer, so background put back under its
        // elements shows the pop-up, not the page.
        QCOMPARE(pixelAt(engine.layers.pageBackgroundLayer, 12, 22), rgbOf565(kWhite));
        // The page underneath stays the page picture, at the screen size.
        QCOMPARE(engine.currentPagePicture.lengthOrColour, quint32(kRed));
        QCOMPARE(engine.currentPagePicture.width, quint16(64));
        QCOMPARE(engine.popupPicture.lengthOrColour, quint32(kWhite));
    }

    // The pop-up picture keeps its own format: the background put back under an element of a
    // softpng pop-up shows the page picture where the pop-up is transparent.
    void popupBackgroundInThePopupsOwnFormat()
    {
        namespace pic = pelmora::picture;
        ImageBuilder builder;
        QByteArray pixels;  // 8 x 4: left half transparent, right half green
        for (int i = 0; i < 8 * 4; ++i) {
            // x is i % 8, so columns 0 to 3 take 0 and columns 4 to 7 take kGreen. Each pixel is
            // stored as two bytes, low byte first.
            const quint16 v = i % 8 < 4 ? 0 : kGreen;
            pixels.append(char(v & 0xFF)).append(char(v >> 8));
        }
        const quint32 data = builder.append(pixels);
        // Picture 0 is 64 × 48 with kRed in its length-or-colour field. Picture 1 is the 8 × 4
        // Softpng picture that points at the pixels appended above.
        const QByteArray table = descriptorBytes(0, 64, 48, kRed, 16)
                                 + descriptorBytes(data, 8, 4, quint32(pixels.size()), pic::Softpng);
        builder.setWord(pelmora::flash::PicturePartStart, builder.append(table));
        // Both counts are 2, so page 1 is a valid pop-up number.
        builder.setWord(pelmora::flash::PageCount, 2);
        builder.setWord(pelmora::flash::PictureCount, 2);
        start(builder.build());
        switchPage(0);
        openPopup(1, 10, 20);
        QCOMPARE(int(engine.popupPicture.format), int(pic::Softpng));
        // Composes the 8 × 4 area under the pop-up placed at (10, 20). Compose pixel (1, 2) lies
        // in the transparent columns and shows the red page; (6, 2) lies in the green half.
        composePageBackground(0, 0, 10, 20, 8, 4);
        QCOMPARE(pixelAt(engine.layers.composeLayer, 1, 2), rgbOf565(kRed));
        QCOMPARE(pixelAt(engine.layers.composeLayer, 6, 2), rgbOf565(kGreen));
    }

    void popupWithoutAPictureLoadsItsElementsOnly()
    {
        FixtureImage fixture = threePagesAndAPopup();
        // The name says page 3 has no picture, and the check at (0, 0) shows nothing was painted
        // where the pop-up opens. Its display list is still loaded.
        fixture.pages[3].format = 255;
        start(fixture);
        switchPage(0);
        HookRecorder hooks;
        hooks.install();
        openPopup(3, 0, 0);
        QVERIFY(hooks.calls.contains("loadDisplay(3)"));
        QCOMPARE(pixelAt(engine.layers.displayLayer, 0, 0), rgbOf565(kRed));
    }

    void neighbourDrawnOffscreen()
    {
        start(threePagesAndAPopup());
        switchPage(0);
        HookRecorder hooks;
        hooks.install();
        hostTrigger.pending = 1;
        hostTrigger.value = 9;
        renderPageOffscreen(1);
        // Off-screen rendering logs reset(2) and renders display before touch, the reverse of a
        // switch's load order.
        QCOMPARE(hooks.calls, QStringList({"reset(2)", "renderDisplay(1)", "renderTouch(1)"}));
        QCOMPARE(engine.currentPage, quint16(1));
        // The current page moves to 1 while the page variable 0x7000 keeps 0. The pending host
        // trigger and its value are both cleared.
        QCOMPARE(readVariable(0x7000), quint16(0));
        QCOMPARE(hostTrigger.pending, quint8(0));
        QCOMPARE(hostTrigger.value, quint16(0));
        QCOMPARE(pixelAt(engine.layers.displayLayer, 5, 5), rgbOf565(kGreen));
        QCOMPARE(pixelAt(engine.layers.pageBackgroundLayer, 5, 5), rgbOf565(kGreen));
        QCOMPARE(engine.currentPagePicture.lengthOrColour, quint32(kGreen));
    }

    void pageVariableSwitchesOnlyToAnotherPage()
    {
        start(threePagesAndAPopup());
        switchPage(1);
        HookRecorder hooks;
        hooks.install();
        // 1 is already the current page, so this write does nothing. Only 2, a different page,
        // switches.
        writeAndAct(0x7000, 1);
        QVERIFY(hooks.calls.isEmpty());
        writeAndAct(0x7000, 2);
        QCOMPARE(engine.currentPage, quint16(2));
        QVERIFY(hooks.calls.contains("loadDisplay(2)"));
    }

    void brightness_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("pwm");
        // A write above 63 is stored as 63 and sets the PWM to 0. Below that the PWM falls as
        // brightness rises: 0 gives 255 and 10 gives 215.
        QTest::newRow("70") << 70 << 63 << 0;
        QTest::newRow("0") << 0 << 0 << 255;
        QTest::newRow("10") << 10 << 10 << 215;
    }

    void brightness()
    {
        QFETCH(int, written);
        QFETCH(int, stored);
        QFETCH(int, pwm);
        start(threePagesAndAPopup());
        writeAndAct(0x7001, quint16(written));
        QCOMPARE(int(variableLowByte(0x7001)), stored);
        QCOMPARE(int(engine.backlightPwm.load()), pwm);
        QCOMPARE(engine.backlightAwake, quint8(1));
    }

    void volumeTriggerAndMusic()
    {
        start(threePagesAndAPopup());
        HookRecorder hooks;
        hooks.install();
        // 40 is cut to 16, while 7 is kept as written.
        writeAndAct(0x700B, 40);
        QCOMPARE(engine.volumeLevel, quint8(16));
        writeAndAct(0x700B, 7);
        QCOMPARE(engine.volumeLevel, quint8(7));
        // A write to 0x700D raises the host trigger and carries the written value with it.
        writeAndAct(0x700D, 0x1234);
        QCOMPARE(hostTrigger.pending, quint8(1));
        QCOMPARE(hostTrigger.value, quint16(0x1234));
        // wavPlay receives the whole word 0x8002, high bit included, logged as 32770.
        writeAndAct(0x700A, 0x8002);
        QCOMPARE(hooks.calls, QStringList({"wavPlay(32770)"}));
    }

    void autoDimmingSwitch_data()
    {
        QTest::addColumn<int>("awake");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("awakeAfter");
        QTest::addColumn<bool>("idleReset");
        // Writing 1 wakes a dimmed screen and resets idle time, but leaves an awake screen alone.
        // Writing 0 turns the screen off and resets idle time. Writing 2 is ignored.
        QTest::newRow("on while dimmed") << 0 << 1 << 1 << true;
        QTest::newRow("on while awake") << 1 << 1 << 1 << false;
        QTest::newRow("off") << 1 << 0 << 0 << true;
        QTest::newRow("2 does nothing") << 0 << 2 << 0 << false;
    }

    void autoDimmingSwitch()
    {
        QFETCH(int, awake);
        QFETCH(int, written);
        QFETCH(int, awakeAfter);
        QFETCH(bool, idleReset);
        start(threePagesAndAPopup());
        setVariableLowByte(0x7001, 20);
        engine.backlightAwake = quint8(awake);
        // 99 and 500 mark untouched values. A reset sets the PWM from brightness 20 to 255 − 4 ×
        // 20 = 175 and sets idle ticks to 0.
        engine.backlightPwm = 99;
        engineRuntime.dimming.idleTicks = 500;
        writeAndAct(0x700E, quint16(written));
        QCOMPARE(int(engine.backlightAwake), awakeAfter);
        QCOMPARE(engineRuntime.dimming.idleTicks, idleReset ? 0u : 500u);
        QCOMPARE(int(engine.backlightPwm.load()), idleReset ? 175 : 99);
    }

    void dimmingAfterTheHoldTimeAndWakingTouch()
    {
        FixtureImage fixture = threePagesAndAPopup();
        fixture.autoDimming = true;
        fixture.dimmingHoldSeconds = 10;
        fixture.backlightSleep = 50;
        start(fixture);
        // Brightness 0 makes the awake PWM 255, which the wake below checks.
        setVariableLowByte(0x7001, 0);
        QCOMPARE(engine.backlightAwake, quint8(1));
        engineRuntime.dimming.idleTicks = 999;
        // With a 10-second hold, 999 ticks keep the screen awake and 1000 dim it. Sleep level 50
        // then gives a PWM of 255 − 4 × 50 = 55.
        autoDimming();
        QCOMPARE(engine.backlightAwake, quint8(1));
        engineRuntime.dimming.idleTicks = 1000;
        autoDimming();
        QCOMPARE(engine.backlightAwake, quint8(0));
        QCOMPARE(int(engine.backlightPwm.load()), 255 - 4 * 50);
        // The first touch only wakes: the touch-down flag is swallowed while it is held.
        engineRuntime.touch.touchDown = 1;
        engineRuntime.touch.pressOrigin = 1;
        autoDimming();
        QCOMPARE(engine.backlightAwake, quint8(1));
        QCOMPARE(int(engine.backlightPwm.load()), 255);
        QCOMPARE(engineRuntime.touch.touchDown, quint8(0));
        QCOMPARE(engineRuntime.dimming.justWoken, quint8(1));
        engineRuntime.touch.touchDown = 1;  // a move of the same touch
        autoDimming();
        QCOMPARE(engineRuntime.touch.touchDown, quint8(0));
        // Releasing the touch (pressOrigin 0) ends the just-woken state.
        engineRuntime.touch.pressOrigin = 0;
        autoDimming();
        QCOMPARE(engineRuntime.dimming.justWoken, quint8(0));
        // A held touch keeps it awake.
        engineRuntime.touch.touchDown = 1;
        engineRuntime.dimming.idleTicks = 5000;
        autoDimming();
        QCOMPARE(engineRuntime.dimming.idleTicks, 0u);
        QCOMPARE(engine.backlightAwake, quint8(1));
    }

    void keysWakeADimmedScreenOnly()
    {
        FixtureImage fixture = threePagesAndAPopup();
        start(fixture);
        // Without auto-dimming every key reaches the encoder.
        takeKey(3);
        QCOMPARE(engineRuntime.encoderKeyCode, quint8(3));
        // With 0x700E set and the screen dimmed, the first key only wakes: the encoder code stays
        // 3. The next key reaches the encoder.
        setVariableLowByte(0x700E, 1);
        engine.backlightAwake = 0;
        takeKey(1);
        QCOMPARE(engineRuntime.encoderKeyCode, quint8(3));
        QCOMPARE(engine.backlightAwake, quint8(1));
        takeKey(1);
        QCOMPARE(engineRuntime.encoderKeyCode, quint8(1));
    }

    void clockSetFromTheVariables_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("expectedHour");
        QTest::addColumn<bool>("dayCountSet");
        // With year 24, hour 30 is stored as 23 and the day count is recomputed. With year 100,
        // the hour is kept as written and the day count is left unchanged.
        QTest::newRow("in range") << 24 << 30 << 23 << true;
        QTest::newRow("2100 keeps the day count") << 100 << 30 << 30 << false;
    }

    void clockSetFromTheVariables()
    {
        QFETCH(int, year);
        QFETCH(int, hour);
        QFETCH(int, expectedHour);
        QFETCH(bool, dayCountSet);
        start(threePagesAndAPopup());
        // Sets a known day count first, so any change made by the write below can be detected.
        rtcSet(2015, 1, 1, 0, 0, 0);
        const quint64 before = rtcState.dayCount;
        const int values[] = {year, 2, 29, hour, 5, 6};
        // Fills 0x7002 to 0x7007 in the order of values: year, 2, 29, hour, 5, 6.
        for (int i = 0; i < 6; ++i)
            writeVariable(quint32(0x7002 + i), quint16(values[i]));
        // Writing 0x55 to 0x7008 applies the six variables to the clock.
        writeAndAct(0x7008, 0x55);
        QCOMPARE(int(rtcState.hour), expectedHour);
        QCOMPARE(rtcState.day, quint8(29));
        QCOMPARE(rtcState.dayCount != before, dayCountSet);
    }

    void videoFileByNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        // The number is padded to four digits. 12345 is kept whole, and of a12345.avi and
        // b12345.avi the b file is chosen. 77 matches nothing, so the path is the Video folder
        // alone. A name holding backslashes is matched as one file name.
        QTest::newRow("3") << 3 << "0003" << "clip0003.mp4";
        QTest::newRow("12345") << 12345 << "12345" << "b12345.avi";
        QTest::newRow("no match") << 77 << "0077" << QString();
        QTest::newRow("a backslash in the name") << 8 << "0008" << "x\\..\\clip0008.mp4";
    }

    void videoFileByNumber()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(QString, file);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Video"));
        for (const char *name : {"clip0003.mp4", "a12345.avi", "b12345.avi", "CLIP0004.mp4", "x\\..\\clip0008.mp4"}) {
            QFile f(dir.path() + "/Video/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        start(threePagesAndAPopup());
        videoRequest.imageFolder = dir.path() + "/";
        // The low byte of 0x0203 becomes playMode 3. startRequested is cleared afterwards so the
        // final check sees only the 0x7012 write.
        writeAndAct(0x7017, 0x0203);
        QCOMPARE(videoRequest.playMode, quint8(3));
        videoRequest.startRequested = 0;
        // 0x7013 sets x to 11 and 0x7016 sets height to 44; both are read back below.
        writeAndAct(0x7013, 11);
        writeAndAct(0x7016, 44);
        writeAndAct(0x7012, quint16(number));
        const PageVideoRequest &video = videoRequest;
        QCOMPARE(video.fileNumberText, text);
        // The path is the image folder plus "Video", with "/" and the file appended only when a
        // file matched.
        QCOMPARE(video.path, dir.path() + "/Video" + (file.isEmpty() ? QString() : "/" + file));
        QCOMPARE(video.startRequested, quint8(1));
        QCOMPARE(video.setBySystemVariable, quint8(1));
        QCOMPARE(video.x, quint16(11));
        QCOMPARE(video.height, quint16(44));
    }

    // Video/ may be a link to a folder, whose videos are found; a file in it that is a link is
    // passed by; a Video link to a single file names no file, so the player is never handed it.
    // The engine opens no video: the path it names is what the player would open.
    void videoFileReachedThroughALinkIsMissing_data()
    {
        QTest::addColumn<QString>("link");     // what in the image's folder is a link to outside
        QTest::addColumn<QString>("request");  // the path named, below the image's folder; "-": none
        // Video/ holds a0005.mp4 and c0005.mp4; the outside folder holds the same two.
        QTest::newRow("no link: the later match") << QString() << "Video/c0005.mp4";
        QTest::newRow("the later match a link: the earlier one") << "Video/c0005.mp4" << "Video/a0005.mp4";
        QTest::newRow("every match a link: the folder") << "Video/*" << "Video";
        QTest::newRow("Video a link to a folder: its later match") << "Video" << "Video/c0005.mp4";
        QTest::newRow("Video a link to a file: no file") << "Video>c0005.mp4" << "-";
        QTest::newRow("Video a dangling link: no file") << "Video>gone.mp4" << "-";
    }

    void videoFileReachedThroughALinkIsMissing()
    {
        QFETCH(QString, link);
        QFETCH(QString, request);
        QTemporaryDir dir;
        const QString image = dir.path() + "/image/";
        const QString outside = dir.path() + "/outside/";
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QDir().mkpath(image));
        const QStringList names{"a0005.mp4", "c0005.mp4"};
        for (const QString &name : names) {
            QFile f(outside + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Builds each row's layout. "Video" links the whole outside folder, and "Video>name" links
        // Video to one outside entry, which may not exist. Otherwise Video is a real folder whose
        // chosen entries are links and whose other entries are empty files.
        if (link == "Video") {
            QVERIFY(QFile::link(outside, image + "Video"));
        } else if (link.startsWith("Video>")) {
            QVERIFY(QFile::link(outside + link.mid(6), image + "Video"));
        } else {
            QVERIFY(QDir().mkpath(image + "Video"));
            for (const QString &name : names) {
                const QString at = "Video/" + name;
                if (link == at || link == "Video/*") {
                    QVERIFY(QFile::link(outside + name, image + at));
                } else {
                    QFile f(image + at);
                    QVERIFY(f.open(QIODevice::WriteOnly));
                }
            }
        }
        start(threePagesAndAPopup());
        videoRequest.imageFolder = image;
        writeAndAct(0x7017, 0x0203);
        writeAndAct(0x7012, 5);
        // "-" expects an empty path, and a start is requested even then.
        QCOMPARE(videoRequest.path, request == "-" ? QString() : image + request);
        QCOMPARE(videoRequest.startRequested, quint8(1));
    }

    void videoWithoutAnElementOnlySetsThePath()
    {
        start(threePagesAndAPopup());
        videoRequest.imageFolder = "/nowhere/";
        // No video element was set up, so the path is still set to the folder plus "Video", but no
        // start is requested.
        writeAndAct(0x7012, 3);
        QCOMPARE(videoRequest.path, QString("/nowhere/Video"));
        QCOMPARE(videoRequest.startRequested, quint8(0));
    }

    void languageSwitch()
    {
        FixtureImage fixture = threePagesAndAPopup();
        // Language 1 presets four bytes at 0x20 and two at 0x30. Bytes 12 34 56 78 land as the
        // words 0x1234 and 0x5678, high byte first.
        fixture.languages = {{}, {{0x20, QByteArray("\x12\x34\x56\x78", 4)}, {0x30, QByteArray("\xAB\xCD", 2)}}};
        start(fixture);
        switchPage(2);
        HookRecorder hooks;
        hooks.install();
        writeAndAct(0x703F, 1);
        QCOMPARE(engine.currentLanguage, quint8(1));
        QCOMPARE(readVariable(0x20), quint16(0x1234));
        QCOMPARE(readVariable(0x21), quint16(0x5678));
        QCOMPARE(readVariable(0x30), quint16(0xABCD));
        // The current page's display list is reloaded and the page itself stays 2.
        QVERIFY(hooks.calls.contains("loadDisplay(2)"));
        QCOMPARE(engine.currentPage, quint16(2));
        // The same language, or one beyond the count, is set back and changes nothing.
        hooks.calls.clear();
        writeAndAct(0x703F, 1);
        QVERIFY(hooks.calls.isEmpty());
        // The count is 2 languages, so 5 is refused: the variable is set back to 1 and nothing is
        // reloaded.
        writeAndAct(0x703F, 5);
        QCOMPARE(variableLowByte(0x703F), quint8(1));
        QCOMPARE(engine.currentLanguage, quint8(1));
        QVERIFY(hooks.calls.isEmpty());
    }

    void languageSwitchRedrawsAnOpenPopup()
    {
        FixtureImage fixture = threePagesAndAPopup();
        fixture.languages = {{}, {}};
        start(fixture);
        switchPage(0);
        openPopup(3, 4, 6);
        // Marks page 3 as an open pop-up at (4, 6). The language switch must then redraw it,
        // starting with the pop-up reset and painting white at its corner.
        engine.popupWindow = {3, 4, 6, 1};
        HookRecorder hooks;
        hooks.install();
        writeAndAct(0x703F, 1);
        QCOMPARE(hooks.calls.first(), QString("reset(1)"));
        QCOMPARE(pixelAt(engine.layers.displayLayer, 4, 6), rgbOf565(kWhite));
    }

    void languagePresetsBeyondTheMemoryAreCut()
    {
        FixtureImage fixture = threePagesAndAPopup();
        // Six bytes start at 0x70FF. Only the first word, 0x0102, lands; the remaining four bytes
        // would run past it and are dropped.
        fixture.languages = {{}, {{0x70FF, QByteArray("\x01\x02\x03\x04\x05\x06", 6)}}};
        start(fixture);
        writeAndAct(0x703F, 1);
        QCOMPARE(readVariable(0x70FF), quint16(0x0102));
    }

    void unknownAddressesDoNothing()
    {
        start(threePagesAndAPopup());
        HookRecorder hooks;
        hooks.install();
        const quint8 pwm = engine.backlightPwm;
        // None of these addresses has an action, including 0x7002, which only feeds the clock when
        // 0x7008 is written. 0x1234 lies outside the system range.
        for (quint16 address : {0x7002, 0x7009, 0x700C, 0x700F, 0x7010, 0x7050, 0x71FF, 0x1234})
            writeAndAct(address, 1);
        QVERIFY(hooks.calls.isEmpty());
        QCOMPARE(engine.backlightPwm.load(), pwm);
        QCOMPARE(videoRequest.startRequested, quint8(0));
    }
};

QTEST_MAIN(TestEnginePages)
#include "tst_engine_pages.moc"
