/*
 * Runs the engine's start-up and then one frame at a time. engineStartUp loads the settings and
 * shows either the start page or a fixed error screen; applyRequests feeds the window's queued
 * requests into engine state; runFrame then works through queued writes, refresh, media requests,
 * dimming, the frame hooks and any pending page switch before handing out the display layer.
 * Frames reach the window only through FrameOutput, and frameOfDisplay remembers the last frame
 * handed out, so an unchanged display is handed out as the same QImage. Element work goes through
 * frameHooks, which the engine wiring fills.
 */
#include "emulator/engine/frameloop.h"

#include "emulator/engine/builtinascii.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"

#include <QPainter>

#include <cstring>

namespace vimbrel {

namespace {

// runFrame refreshes the page when the tick count exceeds 20, that is, at 21.
constexpr int kRefreshTicks = 20;
// The cursor flips once its tick count exceeds 60.
constexpr int kBlinkTicks = 60;
// Scales an engine volume level to the window's volume: level 10 becomes 60.
constexpr int kVolumeStep = 6;
constexpr int kDarkenedBacklight = 56;  // table entry 56 is 31

void emitFrame(const FrameOutput &output, const QImage &frame)
{
    if (output.frame)
        output.frame(frame);
}

// The frame last handed over from the display layer, and the display layer's cache key
// then. A display equal to it is handed over again as the same picture: a still screen
// costs no copy, and the window sees from the picture alone that nothing changed. Every
// write to the layer goes through a detaching access, which changes its cache key, so an
// unchanged key needs not even a comparison.
QImage handedFrame;
qint64 handedDisplayKey = 0;

QImage frameOfDisplay(const QImage &display)
{
    // An unchanged cache key means no write has touched the layer since the last hand-over.
    if (!handedFrame.isNull() && display.cacheKey() == handedDisplayKey)
        return handedFrame;
    handedDisplayKey = display.cacheKey();
    // A changed key with the same size, format and bytes still hands out the old picture;
    // otherwise a deep copy is kept, so later writes to the layer leave the handed frame as it
    // was.
    if (handedFrame.size() == display.size() && handedFrame.format() == display.format()
        && std::memcmp(handedFrame.constBits(), display.constBits(), size_t(display.sizeInBytes())) == 0)
        return handedFrame;
    handedFrame = display.copy();
    return handedFrame;
}

void showBlueScreen(const FrameOutput &output)
{
    // Clamped to at least 1, so a zero screen size still gives an image to show.
    const int width = qBound(1, int(engine.screenWidth), kMaxScreenSide);
    const int height = qBound(1, int(engine.screenHeight), kMaxScreenSide);
    QImage blue(width, height, QImage::Format_ARGB32_Premultiplied);
    blue.fill(QColor(Qt::blue));
    emitFrame(output, blue);
}

void showIllegalImageScreen(const FrameOutput &output)
{
    QImage &display = engine.layers.displayLayer;
    {
        // The painter is scoped so it ends before the text is drawn and the layer is copied;
        // Source mode replaces pixels, alpha included.
        QPainter painter(&display);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(0, 0, display.width(), display.height()), QColor(0, 162, 255));
    }
    // Marks the page picture as plain colour (format 16), so text cells drawn afterwards fill
    // their background with that colour instead of reading a page picture.
    engine.currentPagePicture.format = 16;
    engine.currentPagePicture.lengthOrColour = 0x051F;
    drawBuiltinText(0, 10, 24, 1, 0xF800, 0, "Illegal UI file");
    setBacklightPwm(quint8(backlightEntry(kDarkenedBacklight)));
    emitFrame(output, display.copy());
}

void applyRequest(const EngineRequest &request)
{
    TouchState &touch = engineRuntime.touch;
    switch (request.kind) {
    case EngineRequest::PageSwitch:
        // Only flags the switch; runFrame performs it once variable 0x7000 names another page.
        engine.pendingPage = 1;
        return;
    case EngineRequest::SystemVariableWrite:
        systemVariableWrite(request.address);
        return;
    case EngineRequest::DeviceTick: {
        const int ticks = request.x;
        // Saturates at 255, so a long stall cannot wrap the counter.
        engineRuntime.refreshTicks = quint8(qMin(int(engineRuntime.refreshTicks) + ticks, 255));
        const int inputs = frameHooks.activeKeyboardInputs ? frameHooks.activeKeyboardInputs() : 0;
        // Scaled by the count of active keyboard inputs: 3 ticks with 2 active inputs add 6,
        // capped at 0xFFFF.
        engineRuntime.inputCursor.blinkTicks = quint16(qMin(int(engineRuntime.inputCursor.blinkTicks) + ticks * inputs, 0xFFFF));
        // Idle time for dimming only accumulates while the backlight is awake.
        if (engine.backlightAwake != 0)
            engineRuntime.dimming.idleTicks += quint32(ticks);
        callHook(frameHooks.deviceTicks, ticks);
        return;
    }
    case EngineRequest::SecondTick:
        secondTick();
        return;
    case EngineRequest::TouchDown:
        touch.x = request.x;
        touch.y = request.y;
        // Only the first TouchDown of a press records the origin and sets touchDown; later ones in
        // the same press just move x and y.
        if (touch.pressOrigin != 1) {
            touch.pressOrigin = 1;
            touch.touchDown = 1;
            touch.originX = request.x;
            touch.originY = request.y;
        }
        return;
    case EngineRequest::TouchUp:
        touch.touchDown = 0;
        touch.pressOrigin = 0;
        return;
    case EngineRequest::Key:
        takeKey(request.code);
        return;
    case EngineRequest::VariableWrite:
        // The address is a variable index, so writing starts at byte 2 × address.
        writeVariableBytes(2u * request.address, request.bytes.constData(), request.bytes.size());
        return;
    }
}

void blinkCursor()
{
    InputCursor &cursor = engineRuntime.inputCursor;
    // Nothing happens until more than 60 ticks have built up; the hook then draws or erases the
    // cursor by the new state.
    if (cursor.blinkTicks <= kBlinkTicks)
        return;
    cursor.blinkTicks = 0;
    cursor.cursorErased = cursor.cursorErased ? 0 : 1;
    callHook(frameHooks.drawCursor, cursor.cursorErased);
}

}  // namespace

bool engineStartUp(const FrameOutput &output, const QDateTime &hostTime)
{
    // Clears the frame remembered from an earlier run, so a restart cannot hand that frame out
    // again.
    handedFrame = QImage();
    handedDisplayKey = 0;
    loadDeviceConfig();
    // An image whose panel is larger than any panel is no module's (the window refuses it
    // before it runs): it shows its error.
    const bool panelFits = imagePanelFits();
    if (!panelFits)
        engine.imageCheckFailed = 1;
    // An image that gives no screen size (a copy cut short, even to 0 bytes), or too large a
    // one, still shows its error, on the screen the window showed before.
    if (engine.imageCheckFailed == 1 && (!imageGivesScreenSize() || !panelFits)) {
        engine.screenWidth = kStartScreenWidth;
        engine.screenHeight = kStartScreenHeight;
    }
    // A colour format above 1 shows the blue screen and returns before any layer is created.
    if (engine.colourFormat > 1) {
        showBlueScreen(output);
        return false;
    }
    createLayers(engine.screenWidth, engine.screenHeight);
    // The clock first: the start page's RTC shows the host's time from the first frame.
    rtcFromHostClock(hostTime);
    // A start page outside the page count falls back to page 0.
    switchPageIfValid(engine.startPage < pageCount() ? engine.startPage : 0);
    // Variable 0x7001 holds the normal backlight level that loadDeviceConfig took from the
    // settings.
    setBacklightPwm(quint8(backlightEntry(variableLowByte(0x7001))));
    if (engine.imageCheckFailed == 1) {
        showIllegalImageScreen(output);
        return false;
    }
    if (output.window)
        output.window->setVolume(engine.volumeLevel * kVolumeStep);
    return true;
}

int applyRequests(const QVector<EngineRequest> &requests)
{
    // Set once a TouchDown in this batch starts a new press.
    bool pressed = false;
    for (int n = 0; n < requests.size(); ++n) {
        const EngineRequest &request = requests.at(n);
        // A TouchUp after a fresh press in the same batch is not applied; the return value counts
        // the requests applied, leaving that TouchUp and everything after it.
        if (request.kind == EngineRequest::TouchUp && pressed)
            return n;
        if (request.kind == EngineRequest::TouchDown && engineRuntime.touch.pressOrigin != 1)
            pressed = true;
        applyRequest(request);
    }
    return int(requests.size());
}

void runFrame(const FrameOutput &output)
{
    MediaRequests &media = engineRuntime.media;
    community *window = output.window;

    quint16 queued = 0;
    // A system variable write queued elsewhere is applied before the rest of the frame.
    if (takeSystemWrite(&queued))
        systemVariableWrite(queued);
    if (engineRuntime.refreshTicks > kRefreshTicks) {
        engineRuntime.refreshTicks = 0;
        callHook(frameHooks.refreshPage, engine.currentPage);
    }
    // Video starts only on the video model; the request is cleared either way.
    if (videoRequest.startRequested == 1 && engine.modelIndex == kVideoModel) {
        const PageVideoRequest &v = videoRequest;
        if (output.playVideo)
            output.playVideo(VideoRequest{v.path, v.playMode, v.x, v.y, v.width, v.height});
        videoRequest.startRequested = 0;
    }
    if (media.videoCloseRequest == 1) {
        if (window)
            window->Close_Video();
        media.videoCloseRequest = 0;
    }
    if (media.wavPlayRequest == 1) {
        callHook(output.playWav);
        media.wavPlayRequest = 0;
    }
    if (media.musicStopRequest == 1) {
        if (window)
            window->stopMusic();
        media.musicStopRequest = 0;
    }
    if (variableLowByte(0x700E) == 1)
        autoDimming();
    callHook(frameHooks.cameraPoll);
    // The close request stays set while Close_Camera answers false, so it is retried every frame.
    if (media.cameraCloseRequest == 1 && (!window || window->Close_Camera()))
        media.cameraCloseRequest = 0;
    if (media.cameraStartRequest == 1 && engine.modelIndex == kCameraModel) {
        if (output.playCamera)
            output.playCamera(
                CameraRequest{cameraRequest.x, cameraRequest.y, cameraRequest.width, cameraRequest.height,
                              cameraRequest.direction});
        media.cameraStartRequest = 0;
    }
    callHook(frameHooks.animatedTicks);
    callHook(frameHooks.firstTouchLoops);
    callHook(frameHooks.pageSwipeTouch);
    // Sliding page drag runs only for model indexes above 2.
    if (engine.modelIndex > 2)
        callHook(frameHooks.slidePageDrag);
    if (engine.slidemenuProPresent || touchTables.slidemenuPro.present)
        callHook(frameHooks.slidemenuProStep);
    callHook(frameHooks.secondTouchLoops);
    if (engine.pageHasEncoder == 1)
        callHook(frameHooks.encoderPoll);
    // Pushes the volume to the window only when it differs from the one last applied.
    if (engine.volumeLevel != engine.appliedVolume) {
        engine.appliedVolume = engine.volumeLevel;
        if (window)
            window->setVolume(engine.volumeLevel * kVolumeStep);
    }
    blinkCursor();
    const quint16 requestedPage = readVariable(0x7000);
    // Both conditions are needed: a pending flag whose page is already current stays set until
    // 0x7000 names another page.
    if (engine.currentPage != requestedPage && engine.pendingPage == 1) {
        engine.pendingPage = 0;
        switchPageIfValid(requestedPage);
    }
    // Handed out after every step above, so the frame shows this frame's drawing.
    emitFrame(output, frameOfDisplay(engine.layers.displayLayer));
}

}  // namespace vimbrel
