/*
 * Helpers that the touch kinds share: redrawing a record's picture with its owner's vice elements,
 * the hit test (including records scrolled inside the slide menu), the press phase that takes the
 * global touch, lookup of the pending host trigger, and the framing of reports to the host.
 * touchPressPhase sets the table's state and touchTables.touchBusy, and touchEndPress clears both;
 * until then no other record of any kind can be pressed.
 */
#include "emulator/elements/touchkinds/touchsupport.h"

#include "emulator/engine/engineruntime.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "emulator/engine/vicedraw.h"
#include "shared/kindrecords.h"

#include <cstring>

namespace vimbrel::elements {

namespace {

namespace smp = pelmora::records::slidemenuPro;

constexpr quint8 kReportCommand = 0x41;
constexpr int kTransportBytes = 3;
constexpr int kMostReportData = 64;

// Reads one field from the slide menu's payload, bounded by the payload's size.
int slideField(const pelmora::records::Field &f)
{
    const SlidemenuProRecord &s = touchTables.slidemenuPro;
    return int(pelmora::records::getField(s.payload, int(sizeof s.payload), f));
}

bool inRange(int value, int low, int high) { return low <= value && value <= high; }

}  // namespace

void refreshOwnedRecords(int code, quint16 page)
{
    const TouchTable *t = touchTable(code);
    const TouchKindOps *ops = touchKindOps(code);
    if (t && ops && ops->refreshOwned)
        for (int i = 0; i < t->count; ++i)
            ops->refreshOwned(page, i);
}

void refreshOwnerPicture(const TouchTable &t, int index, quint16 page, int unpressedIconAt, int pressedIconAt,
                         int ownerAt)
{
    const quint8 *r = t.record(index);
    if (!r || index >= t.count)
        return;
    const quint16 owner = recordU16(r, ownerAt);
    const quint16 x1 = recordU16(r, kX1At);
    // Nothing is drawn for a record without an owner (0xFFFF), for a host-fired record, or when
    // the owner's vice variables are not reported as changed (result exactly 1).
    if (owner == 0xFFFF || x1 == kHostControlled || viceOwnerVariablesChanged(page, owner) != 1)
        return;
    quint16 icon = recordU16(r, t.state ? pressedIconAt : unpressedIconAt);
    // If the wanted picture is missing (0xFFFF), the other one is used; if both are missing,
    // nothing is drawn.
    if (icon == 0xFFFF)
        icon = recordU16(r, t.state ? unpressedIconAt : pressedIconAt);
    if (icon != 0xFFFF)
        drawIconWithVice(icon, x1, recordU16(r, kY1At), owner, r[kSlideFlagAt]);
}

bool touchHit(quint16 x1, quint16 x2, quint16 y1, quint16 y2, quint8 slideFlag)
{
    const int x = engineRuntime.touch.x, y = engineRuntime.touch.y;
    if (slideFlag == 0)
        return inRange(x, x1, x2) && inRange(y, y1, y2);
    const SlidemenuProRecord &menu = touchTables.slidemenuPro;
    if (!menu.present)
        return false;
    const int ax1 = slideField(smp::left), ay1 = slideField(smp::top);
    const int ax2 = slideField(smp::right), ay2 = slideField(smp::bottom);
    if (!inRange(x, ax1, ax2) || !inRange(y, ay1, ay2))
        return false;
    // The record's rectangle is relative to the slide area, so it is moved by the area's left and
    // top and then back by the shown offset s; for example, area left 100, record 0..20 and s 30
    // give 70..90 on screen.
    const int left = x1 + ax1, right = x2 + ax1, top = y1 + ay1, bottom = y2 + ay1;
    const int s = menu.shownOffset;
    const int direction = slideField(smp::direction);
    const bool horizontal = direction & 1;
    const bool looping = direction & 0x80;
    if (horizontal) {
        const int cw = menu.contentWidth;
        // When direction bit 0x80 is set and s is past the content length minus the area length,
        // the strip's start shows again from ax1 + cw - s. Points from there on are tested one
        // content length further along: with cw 400, area 100..199 and s 350, a record at 0..20 is
        // hit at 150..170.
        if (looping && s > cw - (ax2 - ax1 + 1) && x >= ax1 + cw - s)
            return inRange(x, left + cw - s, right + cw - s) && inRange(y, top, bottom);
        return inRange(x, left - s, right - s) && inRange(y, top, bottom);
    }
    const int ch = menu.contentHeight;
    if (looping && s > ch - (ay2 - ay1 + 1) && y >= ay1 + ch - s)
        return inRange(x, left, right) && inRange(y, top + ch - s, bottom + ch - s);
    return inRange(x, left, right) && inRange(y, top - s, bottom - s);
}

void touchPressPhase(TouchTable &t, int pressedIconAt, int ownerAt)
{
    if (engineRuntime.touch.touchDown != 1)
        return;
    for (int i = 0; i < t.count; ++i) {
        const quint8 *r = t.record(i);
        // The first hit sets state and touchBusy, so every later record is skipped and at most one
        // record is pressed per pass.
        if (!r || t.state != 0 || touchTables.touchBusy != 0)
            continue;
        if (!touchHit(recordU16(r, kX1At), recordU16(r, kX2At), recordU16(r, kY1At), recordU16(r, kY2At),
                      r[kSlideFlagAt]))
            continue;
        drawTouchIcon(r, pressedIconAt, ownerAt, false);
        t.state = 1;
        t.activeIndex = quint8(i);
        touchTables.touchBusy = 1;
    }
}

bool touchReleaseDue(const TouchTable &t) { return engineRuntime.touch.touchDown == 0 && t.state != 0; }

void touchEndPress(TouchTable &t)
{
    t.state = 0;
    touchTables.touchBusy = 0;
}

int takeHostTrigger(const TouchTable &t)
{
    if (hostTrigger.pending == 0)
        return -1;
    for (int i = 0; i < t.count; ++i) {
        const quint8 *r = t.record(i);
        // Resetting hostTrigger consumes it, so the matching record fires only once per trigger.
        if (r && recordU16(r, kX1At) == kHostControlled && recordU16(r, kY1At) == hostTrigger.value) {
            hostTrigger = HostTrigger();
            return i;
        }
    }
    return -1;
}

void sendHostReport(const quint8 *data, int dataLength)
{
    const PageOps &ops = pageOps();
    // Without a sender, or with a length outside 0..64, the report is dropped silently.
    if (!ops.sendToHost || dataLength < 0 || dataLength > kMostReportData)
        return;
    quint8 frame[kTransportBytes + 1 + kMostReportData] = {};
    frame[kTransportBytes] = kReportCommand;
    std::memcpy(frame + kTransportBytes + 1, data, size_t(dataLength));
    ops.sendToHost(frame, 1 + dataLength);
}

void reportWordVariable(quint16 address, quint16 value)
{
    const quint8 data[4] = {quint8(address >> 8), quint8(address), quint8(value >> 8), quint8(value)};
    sendHostReport(data, 4);
}

}  // namespace vimbrel::elements
