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

bool progressChanged(quint16, const ElementRecord &e)
{
    quint32 from = 0;
    const quint32 length = variableSpan(er::Progress, e, &from);
    return rangeChanged(from, length);
}

bool rProgressChanged(quint16 page, const ElementRecord &e)
{
    if (rangeChanged(2u * e.payloadU16(0), 2))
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
