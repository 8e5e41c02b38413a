#include "emulator/elements/elementstate.h"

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
    runtime.rtcTickFlag = 0;
    runtime.clockSource = nullptr;
    runtime.refreshPass = nullptr;
    runtime.openKeyboardRect = nullptr;
    runtime.camera = CameraState();
    runtime.musicPlaying = 0;
    runtime.musicStopRequest = 0;
    soundRequests().take();
}

RtcTime rtcFromDateTime(const QDateTime &dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    RtcTime r;
    r.year = d.year();
    r.month = d.month();
    r.day = d.day();
    r.hour = t.hour();
    r.minute = t.minute();
    r.second = t.second();
    r.weekday = d.dayOfWeek() % 7;
    return r;
}

RtcTime rtcNow()
{
    return runtime.clockSource ? runtime.clockSource() : rtcFromDateTime(QDateTime::currentDateTime());
}

}  // namespace vimbrel::elements
