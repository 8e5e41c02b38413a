// popbox: a touch area with an optional icon that opens a pop-up page.

#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

namespace vimbrel::elements {

namespace {

const TouchFieldCopy kFields[] = {{6, 0, 21}};

}  // namespace

void registerPopbox()
{
    TouchKindOps o;
    o.recordSize = 28;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, 1, p, r); };
    o.load = [](int, quint8 *r, bool offscreen) {
        addPopupToCorners(r, false);
        drawTouchIcon(r, 16, -1, offscreen);
    };
    o.drawnOffscreen = true;
    o.poll = TouchPoll::First;
    o.pollRank = 4;
    registerTouchKind(TouchPopbox, o);
}

}  // namespace vimbrel::elements
