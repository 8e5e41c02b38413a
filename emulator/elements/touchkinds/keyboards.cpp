// enkeyB and cnkeyB: the English and the Chinese keyboard a touch opens.

#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

#include <iterator>

namespace vimbrel::elements {

namespace {

const TouchFieldCopy kEnkeyBFields[] = {{6, 0, 17}, {24, 17, 3, true}, {28, 20, 11}};
const TouchFieldCopy kCnkeyBFields[] = {{6, 0, 16},        {36, 16, 3}, {22, 19, 1}, {24, 20, 3, true},
                                        {28, 23, 4},       {32, 27, 3, true}, {40, 30, 9}, {50, 39, 6}};

TouchKindOps keyboard(int recordSize, quint8 pollRank)
{
    TouchKindOps o;
    o.recordSize = recordSize;
    o.load = [](int, quint8 *r, bool) { addPopupToCorners(r, false); };
    o.dragClearsState = true;
    o.pressState = true;
    o.poll = TouchPoll::Second;
    o.pollRank = pollRank;
    return o;
}

}  // namespace

void registerKeyboards()
{
    TouchKindOps enkeyB = keyboard(44, 5);
    enkeyB.fill = [](const quint8 *p, quint8 *r, bool) {
        copyTouchFields(kEnkeyBFields, int(std::size(kEnkeyBFields)), p, r);
    };
    registerTouchKind(TouchEnkeyB, enkeyB);
    TouchKindOps cnkeyB = keyboard(68, 6);
    cnkeyB.fill = [](const quint8 *p, quint8 *r, bool) {
        copyTouchFields(kCnkeyBFields, int(std::size(kCnkeyBFields)), p, r);
    };
    registerTouchKind(TouchCnkeyB, cnkeyB);
}

}  // namespace vimbrel::elements
