#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/pagerefresh.h"

namespace vimbrel::test {

void resetListsForTest()
{
    resetElementLists();
}

ListOperations listOperations()
{
    resetElementDispatch();
    elements::registerTextPictureKinds();
    return ListOperations{loadDisplayElements, refreshPage, renderDisplayElements};
}

}  // namespace vimbrel::test
