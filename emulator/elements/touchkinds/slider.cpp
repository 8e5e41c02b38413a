// slider: a knob dragged along a track that writes its position to a variable.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

#include <iterator>

namespace vimbrel::elements {

namespace {

constexpr int kWriteVariableAt = 26;

const TouchFieldCopy kFields[] = {{6, 23, 2},  {8, 25, 2},  {10, 27, 2}, {12, 0, 6},  {18, 8, 8},
                                  {26, 6, 2},  {28, 16, 2}, {30, 18, 1}, {40, 21, 2}, {42, 19, 2}};

void draw(int index)
{
    const TouchKindOps *ops = touchKindOps(TouchSlider);
    if (ops && ops->draw)
        ops->draw(index);
}

void load(int index, quint8 *r, bool)
{
    addPopupToPoints(r, {6, 12, 18, 22}, {8, 14, 20, 24});
    // The track's end is at least its start.
    if (r[30] <= 1) {
        if (recordU16(r, 12) > recordU16(r, 18))
            putRecordU16(r, 18, recordU16(r, 12));
    } else if (r[30] <= 3) {
        if (recordU16(r, 14) > recordU16(r, 20))
            putRecordU16(r, 20, recordU16(r, 14));
    }
    draw(index);
}

void refresh(const TouchRefreshPass &pass)
{
    TouchTable &t = *touchTable(TouchSlider);
    for (int i = 0; i < t.count; ++i) {
        if (pass.clearState)
            t.state = 0;
        if (touchWriteVariableChanged(t.record(i), kWriteVariableAt) && touchMayRedraw(t, i))
            draw(i);
    }
}

}  // namespace

void registerSlider()
{
    TouchKindOps o;
    o.recordSize = 44;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, int(std::size(kFields)), p, r); };
    o.load = load;
    o.drawnOffscreen = true;
    o.dragClearsState = true;
    o.pressState = true;
    o.poll = TouchPoll::Second;
    o.pollRank = 1;
    o.refreshStep = TouchRefreshStep::Values;
    o.refresh = refresh;
    o.shadowWriteVariables = [] { copyTouchWriteVariablesToShadow(TouchSlider, kWriteVariableAt); };
    registerTouchKind(TouchSlider, o);
}

}  // namespace vimbrel::elements
