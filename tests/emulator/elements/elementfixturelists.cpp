/*
 * Two test setups: one clears the element lists, and the other resets the engine runtime and
 * dispatch, then registers the text and picture kinds and the frame-loop hooks.
 */
#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"

namespace vimbrel::test {

void resetListsForTest()
{
    resetElementLists();
}

void wireEngineForTest()
{
    resetEngineRuntime();
    resetElementDispatch();
    elements::registerTextPictureKinds();
    elements::registerFrameLoopHooks();
}

}  // namespace vimbrel::test
