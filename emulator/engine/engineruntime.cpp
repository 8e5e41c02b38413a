#include "emulator/engine/engineruntime.h"

#include "emulator/engine/enginewiring.h"

namespace vimbrel {

EngineRuntime engineRuntime;
FrameHooks frameHooks = elementRuntimeHooks();

void resetEngineRuntime()
{
    engineRuntime = EngineRuntime();
    frameHooks = elementRuntimeHooks();
}

}  // namespace vimbrel
