#include "emulator/elements/registration.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/media.h"
#include "emulator/elements/rtc.h"
#include "emulator/elements/textroll.h"
#include "emulator/engine/engineruntime.h"

namespace vimbrel::elements {

void registerFrameLoopHooks()
{
    vimbrel::ElementHooks &hooks = vimbrel::elementHooks;
    hooks.wavPlay = [](quint16 v) { wav_play(v); };
    hooks.cameraPoll = camera_poll;
    hooks.animatedTicks = [previous = hooks.animatedTicks] {
        callHook(previous);
        RTC_tick();
        textroll_tick();
    };
    hooks.deviceTicks = [previous = hooks.deviceTicks](int ticks) {
        callHook(previous, ticks);
        textroll_deviceTick(ticks);
    };
    hooks.resetPageRuntime = [previous = hooks.resetPageRuntime](PageChange change) {
        callHook(previous, change);
        clearPageTables();
    };
}

}  // namespace vimbrel::elements
