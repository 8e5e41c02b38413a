// batVar: a touch area that writes up to eight address/value pairs; its icon may own vice
// elements.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

#include <cstring>

namespace vimbrel::elements {

namespace {

const TouchFieldCopy kFields[] = {{6, 0, 14}, {52, 46, 2}};

void fill(const quint8 *p, quint8 *r, bool offscreen)
{
    // Off screen the record keeps no owner.
    copyTouchFields(kFields, offscreen ? 1 : 2, p, r);
    for (int k = 0; k < 8; ++k) {
        std::memcpy(r + 20 + 2 * k, p + 14 + 4 * k, 2);
        std::memcpy(r + 36 + 2 * k, p + 16 + 4 * k, 2);
    }
}

void load(int, quint8 *r, bool offscreen)
{
    addPopupToCorners(r, false);
    drawTouchIcon(r, 14, offscreen ? -1 : 52, offscreen);
}

}  // namespace

void registerBatVar()
{
    TouchKindOps o = pressedPictureKind(54, fill, load, 3);
    o.refreshStep = TouchRefreshStep::Owners;
    o.refresh = [](const TouchRefreshPass &pass) { refreshOwnedRecords(TouchBatVar, pass.page); };
    registerTouchKind(TouchBatVar, o);
}

}  // namespace vimbrel::elements
