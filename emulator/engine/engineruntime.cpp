#include "emulator/engine/engineruntime.h"

namespace vimbrel {

// The frame hooks and resetEngineRuntime() are defined with the wiring that fills them
// (enginewiring.cpp), which stands above this file.
EngineRuntime engineRuntime;

}  // namespace vimbrel
