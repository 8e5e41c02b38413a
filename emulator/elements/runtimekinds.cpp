// The refresh rows of the kinds that keep a runtime table (gif, Clock, uitimer, autoVar,
// needle): their runtime record is refilled when their parameter block changed, and the
// shadow keeps their block (the uitimer also its variable, time variable and control).

#include "emulator/elements/registration.h"
#include "emulator/elements/uitimer.h"

#include "emulator/elements/autovar.h"
#include "emulator/elements/clock.h"
#include "emulator/elements/curve.h"
#include "emulator/elements/gif.h"
#include "emulator/elements/needle.h"

#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/kindrecords.h"

namespace vimbrel::elements {

namespace er = pelmora::elements;
namespace rec = pelmora::records;

namespace {

void keepNoVariables(const ElementRecord &) {}

void uitimerShadow(const ElementRecord &e)
{
    for (const rec::Field &f : {rec::uitimer::presetAddr, rec::uitimer::countAddr, rec::uitimer::controlAddr})
        copyRangeToShadow(2u * e.payloadU16(f.offset), 2);
}

// A stopped timer whose time variable changed shows the new time.
void uitimerAfterRefresh(const ElementRecord &e, int index)
{
    if (rangeChanged(2u * e.payloadU16(rec::uitimer::countAddr.offset), 2)
        && readVariable(e.payloadU16(rec::uitimer::controlAddr.offset)) == 0 && elementHooks().uitimerDraw)
        elementHooks().uitimerDraw(index);
}

// A kind with a runtime table; `span` gives the variable bytes its load copies to the
// shadow (null: none).
DisplayKindOps runtimeKind(quint8 tickOrder, quint32 (*span)(const ElementRecord &, quint32 *) = oneWordSpan)
{
    DisplayKindOps o;
    o.refresh = RefillWhenChanged;
    o.shadowVariables = keepNoVariables;
    o.tickOrder = tickOrder;
    o.readsParameters = true;
    o.variableSpan = span;
    return o;
}

}  // namespace

void registerRuntimeKinds()
{
    registerGif(runtimeKind(1));
    registerClock();
    DisplayKindOps uitimer = runtimeKind(4);
    uitimer.shadowVariables = uitimerShadow;
    uitimer.afterRefresh = uitimerAfterRefresh;
    registerDisplayKind(er::Uitimer, uitimer);
    registerUitimer();
    DisplayKindOps curve;
    curve.tickOrder = 6;
    curve.readsParameters = true;
    registerCurve(curve);
    registerAutoVar(runtimeKind(7));
    registerNeedle();
}

}  // namespace vimbrel::elements
