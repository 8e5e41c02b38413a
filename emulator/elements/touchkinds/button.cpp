// button: a touch area with an optional icon that may own vice elements.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

namespace vimbrel::elements {

namespace {

const TouchFieldCopy kFields[] = {{6, 0, 18}};

void fill(const quint8 *p, quint8 *r, bool offscreen)
{
    // Off screen the record keeps the corners and the icon only.
    const TouchFieldCopy offscreenFields[] = {{6, 0, 14}};
    if (offscreen)
        copyTouchFields(offscreenFields, 1, p, r);
    else
        copyTouchFields(kFields, 1, p, r);
}

void load(int, quint8 *r, bool offscreen)
{
    addPopupToCorners(r, offscreen);
    drawTouchIcon(r, 16, offscreen ? -1 : 22, offscreen);
}

}  // namespace

void registerButton()
{
    TouchKindOps o = pressedPictureKind(24, fill, load, 1);
    o.refreshStep = TouchRefreshStep::Owners;
    o.refresh = [](const TouchRefreshPass &pass) { refreshOwnedRecords(TouchButton, pass.page); };
    registerTouchKind(TouchButton, o);
}

}  // namespace vimbrel::elements
