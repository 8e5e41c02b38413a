// varAdj: a touch area that steps a variable between its limits.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

#include <cstring>

#include <iterator>

namespace vimbrel::elements {

namespace {

const TouchFieldCopy kFields[] = {{6, 0, 13}, {20, 13, 2}, {30, 23, 1}, {32, 19, 2}, {34, 21, 2}};

void fill(const quint8 *p, quint8 *r, bool offscreen)
{
    copyTouchFields(kFields, int(std::size(kFields)), p, r);
    // Signed and unsigned types keep their limits in different slots.
    const bool signedType = (p[10] & 0x80) || offscreen;
    std::memcpy(r + (signedType ? 24 : 28), p + 15, 2);
    std::memcpy(r + (signedType ? 22 : 26), p + 17, 2);
}

void load(int, quint8 *r, bool offscreen)
{
    addPopupToCorners(r, false);
    drawTouchIcon(r, 32, -1, offscreen);
}

}  // namespace

void registerVarAdj()
{
    registerTouchKind(TouchVarAdj, pressedPictureKind(36, fill, load, 2));
}

}  // namespace vimbrel::elements
