// button: a touch area with an optional icon that may own vice elements. At its release (or
// when the host fires it through 0x700D) it reports its return value and may go to a page.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

#include <cstring>

namespace vimbrel::elements {

namespace {

// Record places after the corners (touchtables.h: nibble header, fields from byte 6).
constexpr int kReturnValueAt = 14;
constexpr int kUnpressedIconAt = 16;
constexpr int kPressedIconAt = 18;
constexpr int kPageGotoAt = 20;
constexpr int kOwnerAt = 22;
constexpr int kRecordSize = 24;
constexpr quint16 kReportingButton = 0xC001;
constexpr quint16 kNone = 0xFFFF;

namespace bf = pelmora::records::button;
const TouchFieldCopy kFields[] = {fieldSpan(6, bf::left, bf::overlay)};

void fill(const quint8 *p, quint8 *r, bool offscreen)
{
    // Off screen the record keeps the corners and the icon only.
    const TouchFieldCopy offscreenFields[] = {fieldSpan(6, bf::left, bf::pressedIcon)};
    if (offscreen)
        copyTouchFields(offscreenFields, 1, p, r);
    else
        copyTouchFields(kFields, 1, p, r);
}

void load(int, quint8 *r, bool offscreen)
{
    addPopupToCorners(r, offscreen);
    drawTouchIcon(r, kUnpressedIconAt, offscreen ? -1 : kOwnerAt, offscreen);
}

// Reports the return value when the button was built to (an element of the slide menu's
// content never reports).
void report(const quint8 *r)
{
    if (recordU16(r, kTypeWordAt) != kReportingButton)
        return;
    const quint16 value = recordU16(r, kReturnValueAt);
    const quint8 data[4] = {0xFF, 0xFF, quint8(value >> 8), quint8(value)};
    sendHostReport(data, 4);
}

void goToPage(const quint8 *r)
{
    const quint16 page = recordU16(r, kPageGotoAt);
    if (page != kNone && pageOps().switchPageIfValid)
        pageOps().switchPageIfValid(page);
}

void button_touch()
{
    TouchTable &t = *touchTable(TouchButton);
    touchPressPhase(t, kPressedIconAt, kOwnerAt);

    // A copy: a page switch refills the table.
    quint8 r[kRecordSize];
    const int fired = takeHostTrigger(t);
    if (fired >= 0) {
        std::memcpy(r, t.record(fired), sizeof r);
        report(r);
        goToPage(r);
    }

    if (!touchReleaseDue(t) || !t.record(t.activeIndex))
        return;
    std::memcpy(r, t.record(t.activeIndex), sizeof r);
    report(r);
    drawTouchIcon(r, kUnpressedIconAt, kOwnerAt, false);
    touchEndPress(t);
    goToPage(r);
}

// Redraws the button with its vice elements when their variables changed: the pressed
// picture while a button is held, else the unpressed one (the other when one is missing).
void button_refresh(quint16 page, int index)
{
    refreshOwnerPicture(*touchTable(TouchButton), index, page, kUnpressedIconAt, kPressedIconAt, kOwnerAt);
}

}  // namespace

void registerButton()
{
    TouchKindOps o = pressedPictureKind(kRecordSize, fill, load, 1);
    o.touch = button_touch;
    o.refreshOwned = button_refresh;
    o.refreshStep = TouchRefreshStep::Owners;
    o.refresh = [](const TouchRefreshPass &pass) { refreshOwnedRecords(TouchButton, pass.page); };
    o.drawReleased = [](int index) {
        if (const quint8 *r = touchTable(TouchButton)->record(index))
            drawTouchIcon(r, kUnpressedIconAt, kOwnerAt, false);
    };
    registerTouchKind(TouchButton, o);
}

}  // namespace vimbrel::elements
