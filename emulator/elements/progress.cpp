// The refresh rows of progress and rProgress: drawn again when their variable changed
// (rProgress also when the vice elements of its owner changed).

#include "emulator/elements/registration.h"

#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/pagerefresh.h"
#include "shared/elementrecords.h"

namespace vimbrel::elements {

namespace er = pelmora::elements;

namespace {

constexpr quint8 kShowAnywhere = RedrawWhenChanged | RedrawAfterWrite | DrawOffscreen;

bool progressChanged(quint16, const ElementRecord &e) { return spanChanged(e, oneWordSpan); }

bool rProgressChanged(quint16 page, const ElementRecord &e)
{
    if (spanChanged(e, oneWordSpan))
        return true;
    const quint16 owner = e.payloadU16(34);
    return owner != er::kNoAddress && viceOwnerVariablesChanged(page, owner) == 1;
}

}  // namespace

void registerProgressKinds()
{
    DisplayKindOps progress;
    progress.refresh = kShowAnywhere;
    progress.changed = progressChanged;
    progress.readsParameters = true;
    progress.variableSpan = oneWordSpan;
    registerDisplayKind(er::Progress, progress);

    DisplayKindOps rProgress;
    rProgress.refresh = kShowAnywhere;
    rProgress.changed = rProgressChanged;
    rProgress.readsParameters = true;
    rProgress.variableSpan = oneWordSpan;
    registerDisplayKind(er::RProgress, rProgress);
}

}  // namespace vimbrel::elements
