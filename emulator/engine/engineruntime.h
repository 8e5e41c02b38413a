#pragma once
// The run-time state that the frame loop, page switching and the system-variable actions
// share with the element runtime: media requests, the touch state, the input cursor and
// the dimming state, and the hooks through which the engine core calls the element
// runtime (which lives in a layer above and fills the hooks in). Engine thread only: the
// window reaches this state through the request queue (enginerequests.h).

#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginerequests.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace vimbrel {

// The video and camera requests of the page are those of the element lists
// (videoRequest, cameraRequest in elementlists.h).
struct MediaRequests {
    quint8 videoCloseRequest = 0;
    quint8 wavPlayRequest = 0;
    quint8 musicStopRequest = 0;
    quint8 cameraStartRequest = 4;   // neither 0 nor 1: no request, no close on the first switch
    quint8 cameraCloseRequest = 0;
};

// The touch as the window's mouse gave it, in device pixels.
struct TouchState {
    quint16 x = 0, y = 0;
    quint8 touchDown = 0;     // cleared by the dimming to swallow a waking touch
    quint8 pressOrigin = 0;   // 1 from press to release
    quint16 originX = 0, originY = 0;
};

struct InputCursor {
    quint8 cursorErased = 0;
    quint16 blinkTicks = 0;
    quint16 cursorX = 0, cursorY = 0;
    quint8 cursorWidth = 0;
    quint16 textWidth = 0;
};

struct DimmingState {
    quint8 justWoken = 0;
    quint32 idleTicks = 0;
};

struct EngineRuntime {
    MediaRequests media;
    TouchState touch;
    InputCursor inputCursor;
    DimmingState dimming;
    quint8 refreshTicks = 0;
    quint8 encoderKeyCode = 0xFF;
};

extern EngineRuntime engineRuntime;

// What a page change resets of the element runtime: the three operations differ.
enum class PageChange { Switch, Popup, Offscreen };

// The element runtime as the engine core calls it. Every hook may be empty (nothing to
// do, as on a page without such elements); the element runtime sets them once.
struct FrameHooks {
    // Page loading (page switching, pop-ups, neighbours of the sliding page).
    std::function<void(PageChange change)> resetPageRuntime;
    std::function<void()> uitimerCarryOver;
    std::function<void(quint16 page)> loadTouchElements;
    std::function<void(quint16 page)> loadDisplayElements;
    std::function<void(quint16 page)> renderDisplayElements;
    std::function<void(quint16 page)> renderTouchElements;
    std::function<void(quint16 value)> wavPlay;
    // Frame steps, in the order the frame loop calls them.
    std::function<void(quint16 page)> refreshPage;
    std::function<void()> cameraPoll;
    std::function<void()> animatedTicks;        // gif, Clock, RTC, uitimer, textroll, curve, autoVar, needle
    std::function<void()> firstTouchLoops;      // button, varAdj, batVar, popbox
    std::function<void()> pageSwipeTouch;       // acts only while the page has a swipe record
    std::function<void()> slidePageDrag;        // acts only while the page has a sliding page
    std::function<void()> slidemenuProStep;     // touch, animate, draw; called while the page has one
    std::function<void()> secondTouchLoops;     // slider, slmenu, rtouch, keypad, enkeyB, cnkeyB
    std::function<void()> encoderPoll;
    // The window's 10 ms ticks since the last frame: the element tick counters.
    std::function<void(int ticks)> deviceTicks;
    // Number of keyboard inputs (keypad, enkeyB, cnkeyB) that are active: the blink counter
    // counts once per active input.
    std::function<int()> activeKeyboardInputs;
    // Draws (erased 0) or erases (erased 1) the cursor of the first active keyboard input at
    // inputCursor; the keyboard kinds know the font and the background.
    std::function<void(quint8 erased)> drawCursor;
};

extern FrameHooks frameHooks;

// Runtime to its start values, hooks joined to the element runtime (elementRuntimeHooks).
void resetEngineRuntime();

// Calls a hook when it is set.
template <typename Hook, typename... Args>
inline void callHook(const Hook &hook, Args... args)
{
    if (hook)
        hook(args...);
}

}  // namespace vimbrel
