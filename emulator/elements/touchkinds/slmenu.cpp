// slmenu: a strip of icons scrolled to the value of its variable.

#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

#include <iterator>

namespace vimbrel::elements {

namespace {

constexpr int kWriteVariableAt = 4;

const TouchFieldCopy kFields[] = {{4, 0, 10}, {14, 10, 4}, {18, 14, 1}, {20, 15, 4},
                                  {26, 21, 2}, {28, 19, 2}, {30, 23, 2}};

// Clamps the variable, then loads the icons and draws record `index`.
void clampAndDraw(int index, quint8 *r)
{
    slmenuClampAndOffset(r);
    const TouchKindOps *ops = touchKindOps(TouchSlmenu);
    if (ops && ops->prepare)
        ops->prepare(index);
    if (ops && ops->draw)
        ops->draw(index);
}

void refresh(const TouchRefreshPass &)
{
    TouchTable &t = *touchTable(TouchSlmenu);
    for (int i = 0; i < t.count; ++i)
        if (touchWriteVariableChanged(t.record(i), kWriteVariableAt) && touchMayRedraw(t, i))
            clampAndDraw(i, t.record(i));
}

}  // namespace

void registerSlmenu()
{
    TouchKindOps o;
    o.recordSize = 34;
    o.shortHeader = true;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, int(std::size(kFields)), p, r); };
    o.load = [](int index, quint8 *r, bool) {
        addPopupToCorners(r, true);
        clampAndDraw(index, r);
    };
    o.drawnOffscreen = true;
    o.dragClearsState = true;
    o.pressState = true;
    o.poll = TouchPoll::Second;
    o.pollRank = 2;
    o.refreshStep = TouchRefreshStep::Late;
    o.refresh = refresh;
    o.shadowWriteVariables = [] { copyTouchWriteVariablesToShadow(TouchSlmenu, kWriteVariableAt); };
    registerTouchKind(TouchSlmenu, o);
}

}  // namespace vimbrel::elements
