#include "emulator/elements/registration.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/textroll.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/engineruntime.h"

namespace vimbrel::elements {

void registerFrameLoopHooks()
{
    ElementHooks hooks = elementHooks();
    hooks.emptyRuntimeTables = clearPageTables;
    setElementHooks(hooks);

    frameHooks.deviceTicks = [previous = frameHooks.deviceTicks](int ticks) {
        callHook(previous, ticks);
        textroll_deviceTick(ticks);
    };
}

}  // namespace vimbrel::elements
