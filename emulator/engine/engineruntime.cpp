#include "emulator/engine/engineruntime.h"

namespace vimbrel {

EngineRuntime runtime;
ElementHooks elementHooks;

void resetEngineRuntime()
{
    runtime = EngineRuntime();
    elementHooks = ElementHooks();
}

}  // namespace vimbrel
