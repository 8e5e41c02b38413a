#include "emulator/elements/elementstate.h"

#include "emulator/engine/clock.h"

#include <algorithm>

namespace vimbrel::elements {

ElementRuntime runtime;

SoundRequestSlot &soundRequests()
{
    static SoundRequestSlot slot;
    return slot;
}

void clearPageTables()
{
    std::fill(std::begin(runtime.numberWidthTable), std::end(runtime.numberWidthTable), quint16(0));
    std::fill(std::begin(runtime.pngNumberWidthTable), std::end(runtime.pngNumberWidthTable), quint16(0));
    runtime.numberOrdinal = 0;
    runtime.pngNumberOrdinal = 0;
    runtime.textrollCount = 0;
    runtime.rtcCount = 0;
}

void resetElementRuntime()
{
    clearPageTables();
    std::fill(std::begin(runtime.textrolls), std::end(runtime.textrolls), TextrollEntry());
    std::fill(std::begin(runtime.rtcs), std::end(runtime.rtcs), RtcEntry());
    runtime.textrollTickFlag = 0;
    runtime.openKeyboardRect = nullptr;
    runtime.cameraValue = 0;
    runtime.musicPlaying = 0;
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
