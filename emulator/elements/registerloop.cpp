#include "emulator/elements/registration.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/textroll.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/sliding.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"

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

void registerKinds()
{
    registerTextPictureKinds();
    registerProgressKinds();
    registerRuntimeKinds();
    registerButton();
    registerKeypad();
    registerVarAdj();
    registerSlider();
    registerKbkey();
    registerSlmenu();
    registerRtouch();
    registerPopbox();
    registerKeyboards();
    registerBatVar();
    registerPageRecords();
    registerEncoder();
}

void prepareForImage()
{
    resetEngineState();
    // The variables live on from the last image; its pending system writes and host trigger
    // do not.
    clearVariableRequests();
    resetClock();
    resetElementLists();
    resetSlideDrag();
    resetElementRuntime();
    // The engine runtime first: it sets the frame hooks that the registrations extend.
    resetEngineRuntime();
    resetElementDispatch();
    registerKinds();
    registerFrameLoopHooks();
    // The tables take the sizes the touch kinds registered.
    resetTouchTables();
}

}  // namespace vimbrel::elements
