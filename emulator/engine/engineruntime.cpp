#include "emulator/engine/engineruntime.h"

#include "emulator/engine/enginewiring.h"

namespace vimbrel {

EngineRuntime runtime;
FrameHooks frameHooks = elementRuntimeHooks();

void resetEngineRuntime()
{
    runtime = EngineRuntime();
    frameHooks = elementRuntimeHooks();
}

}  // namespace vimbrel
