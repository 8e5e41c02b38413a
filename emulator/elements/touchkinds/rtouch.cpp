// rtouch: a knob turned around a centre that writes its angle's value to a variable; its
// picture may own vice elements.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

#include <iterator>

namespace vimbrel::elements {

namespace {

constexpr int kWriteVariableAt = 4;
constexpr int kOwnerAt = 68;

const TouchFieldCopy kFields[] = {{4, 0, 15},  {20, 15, 4},       {24, 19, 4}, {28, 23, 4}, {32, 27, 4},
                                  {36, 31, 3, true}, {40, 34, 4}, {44, 38, 1}, {66, 39, 1}, {68, 40, 2}};

// Loads the geometry and draws record `index` at the angle of its variable.
void redraw(int index, const quint8 *r, bool signedValue)
{
    const TouchKindOps *ops = touchKindOps(TouchRtouch);
    if (!ops)
        return;
    if (ops->prepare)
        ops->prepare(index);
    if (ops->drawAtAngle)
        ops->drawAtAngle(index, rtouchRecordAngle(r, signedValue));
}

void refresh(const TouchRefreshPass &pass)
{
    TouchTable &t = *touchTable(TouchRtouch);
    for (int i = 0; i < t.count; ++i) {
        const quint8 *r = t.record(i);
        const quint16 owner = recordU16(r, kOwnerAt);
        if (touchWriteVariableChanged(r, kWriteVariableAt) && touchMayRedraw(t, i))
            redraw(i, r, false);
        else if (pass.ownerBranch && owner != 0xFFFF && viceOwnerVariablesChanged(pass.page, owner) == 1)
            redraw(i, r, true);
    }
}

}  // namespace

void registerRtouch()
{
    TouchKindOps o;
    o.recordSize = 72;
    o.shortHeader = true;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, int(std::size(kFields)), p, r); };
    o.load = [](int index, quint8 *r, bool) {
        addPopupToPoints(r, {6, 28}, {8, 30});
        redraw(index, r, false);
    };
    o.drawnOffscreen = true;
    o.poll = TouchPoll::Second;
    o.pollRank = 3;
    o.refreshStep = TouchRefreshStep::Values;
    o.refresh = refresh;
    o.shadowWriteVariables = [] { copyTouchWriteVariablesToShadow(TouchRtouch, kWriteVariableAt); };
    registerTouchKind(TouchRtouch, o);
}

}  // namespace vimbrel::elements
