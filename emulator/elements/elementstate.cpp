/*
 * Defines the single element runtime and its two resets. clearPageTables assigns a fresh
 * PageTables to the base part only, keeping the camera, keyboard and music fields, while
 * resetElementRuntime also resets those and takes any waiting sound request.
 */
#include "emulator/elements/elementstate.h"

#include "emulator/engine/clock.h"

namespace vimbrel::elements {

ElementRuntime elementRuntime;

SoundRequestSlot &soundRequests()
{
    // The slot is created on first use.
    static SoundRequestSlot slot;
    return slot;
}

void clearPageTables()
{
    static_cast<PageTables &>(elementRuntime) = PageTables();
}

void resetElementRuntime()
{
    clearPageTables();
    elementRuntime.textrollTickFlag = 0;
    elementRuntime.openKeyboardRect = nullptr;
    elementRuntime.cameraValue = 0;
    elementRuntime.musicPlaying = 0;
    soundRequests().take();
}

RtcTime rtcNow()
{
    RtcTime r;
    r.year = rtcState.year;
    r.month = rtcState.month;
    r.day = rtcState.day;
    r.hour = rtcState.hour;
    r.minute = rtcState.minute;
    r.second = rtcState.second;
    r.weekday = rtcState.weekday;
    return r;
}

}  // namespace vimbrel::elements
