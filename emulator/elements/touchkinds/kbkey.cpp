// kbkey: a key of a keyboard page. The first kbkey of a page that names a press page shows
// that page's picture while an enkeyB or cnkeyB keyboard is open (not the keypad's).

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/keyboardinput.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"
#include "shared/flashimage.h"

namespace vimbrel::elements {

namespace {

namespace fl = pelmora::flash;

namespace kf = pelmora::records::kbkey;
const TouchFieldCopy kFields[] = {fieldSpan(4, kf::left, kf::pressPage)};
bool pressPageExamined = false;

void pressPage(const TouchListItem &item)
{
    const quint16 page = quint16(item.payload[10] | (item.payload[11] << 8));
    if (touchTables.tables[TouchKeypad].open == 1)
        return;
    if ((touchTables.tables[TouchEnkeyB].open == 1 || touchTables.tables[TouchCnkeyB].open == 1)
        && page < engine.directory[fl::PageCount])
        setCurrentPagePicture(page, false);
}

void listRecord(const TouchListItem &item)
{
    if (!pressPageExamined && quint16(item.payload[10] | (item.payload[11] << 8)) != 0xFFFF) {
        pressPageExamined = true;
        pressPage(item);
    }
    addTouchTableRecord(item, false);
}

}  // namespace

void registerKbkey()
{
    // The keys' state and the cursor belong to the three keyboards together.
    resetKeyboardState();
    installKeyboardHooks();
    TouchKindOps o;
    o.recordSize = 16;
    o.shortHeader = true;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, 1, p, r); };
    o.listStart = [] { pressPageExamined = false; };
    o.listRecord = listRecord;
    o.dragClearsState = true;
    o.pressState = true;
    registerTouchKind(TouchKbkey, o);
}

}  // namespace vimbrel::elements
