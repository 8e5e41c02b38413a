// keypad: the keyboard page a touch opens; its input goes to a variable.

#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

#include <iterator>

namespace vimbrel::elements {

namespace {

const TouchFieldCopy kFields[] = {{6, 0, 13}, {20, 13, 8}, {28, 21, 2}, {31, 23, 1}, {32, 24, 2},
                                  {34, 26, 1}, {36, 31, 4}, {40, 27, 4}, {44, 35, 1}, {48, 36, 3, true}};

}  // namespace

void registerKeypad()
{
    TouchKindOps o;
    o.recordSize = 52;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, int(std::size(kFields)), p, r); };
    o.load = [](int, quint8 *r, bool) { addPopupToCorners(r, false); };
    o.dragClosesKeyboard = true;
    o.pressState = true;
    o.poll = TouchPoll::Second;
    o.pollRank = 4;
    registerTouchKind(TouchKeypad, o);
}

}  // namespace vimbrel::elements
