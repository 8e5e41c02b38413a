#include "emulator/elements/touchkinds/touchsupport.h"

#include "emulator/engine/touchtables.h"

namespace vimbrel::elements {

void refreshOwnedRecords(int code, quint16 page)
{
    const TouchTable *t = touchTable(code);
    const TouchKindOps *ops = touchKindOps(code);
    if (t && ops && ops->refreshOwned)
        for (int i = 0; i < t->count; ++i)
            ops->refreshOwned(page, i);
}

}  // namespace vimbrel::elements
