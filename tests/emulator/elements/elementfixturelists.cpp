#include "tests/emulator/elements/elementfixture.h"

#include "emulator/engine/elementlists.h"

namespace vimbrel::test {

void resetListsForTest()
{
    resetElementLists();
}

}  // namespace vimbrel::test
