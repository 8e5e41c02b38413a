// batVar: a touch area that writes up to eight address/value pairs at its release or when
// the host fires it through 0x700D; its icon may own vice elements.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"

#include <cstring>

namespace vimbrel::elements {

namespace {

constexpr int kUnpressedIconAt = 14;
constexpr int kPressedIconAt = 16;
constexpr int kPageGotoAt = 18;
constexpr int kAddressesAt = 20;
constexpr int kValuesAt = 36;
constexpr int kOwnerAt = 52;
constexpr int kRecordSize = 54;
constexpr int kPairs = 8;
constexpr quint16 kReportingBatVar = 0xC00B;
constexpr quint16 kNone = 0xFFFF;
// The highest address a pair may write: a release reaches the system variables, the host
// also the words after them (which this engine does not keep: such a write changes nothing).
constexpr quint16 kReleaseBound = 0x70FF;
constexpr quint16 kHostBound = 0x71FF;
constexpr quint16 kPageVariable = 0x7000;

namespace bf = pelmora::records::batVar;
const TouchFieldCopy kFields[] = {fieldSpan(6, bf::left, bf::pageGoto), fieldSpan(52, bf::overlay, bf::overlay)};

void fill(const quint8 *p, quint8 *r, bool offscreen)
{
    // Off screen the record keeps no owner.
    copyTouchFields(kFields, offscreen ? 1 : 2, p, r);
    for (int k = 0; k < kPairs; ++k) {
        std::memcpy(r + kAddressesAt + 2 * k, p + 14 + 4 * k, 2);
        std::memcpy(r + kValuesAt + 2 * k, p + 16 + 4 * k, 2);
    }
}

void load(int, quint8 *r, bool offscreen)
{
    addPopupToCorners(r, false);
    drawTouchIcon(r, kUnpressedIconAt, offscreen ? -1 : kOwnerAt, offscreen);
}

quint16 address(const quint8 *r, int k) { return recordU16(r, kAddressesAt + 2 * k); }
quint16 value(const quint8 *r, int k) { return recordU16(r, kValuesAt + 2 * k); }

// Writes the pairs up to the road's bound; system variables act at once, but a page
// written to 0x7000 waits until the pairs are written and reported. Returns whether one did.
bool writePairs(const quint8 *r, quint16 bound)
{
    bool pageWritten = false;
    for (int k = 0; k < kPairs; ++k) {
        const quint16 a = address(r, k);
        if (a > bound)
            continue;
        writeVariable(a, value(r, k));
        if (a == kPageVariable)
            pageWritten = true;
        else if (a > kPageVariable && a < kVariableCount)
            systemVariableWrite(a);
    }
    return pageWritten;
}

// The report, the page written by a pair, then the batVar's own page.
void finish(const quint8 *r, bool pageWritten)
{
    if (recordU16(r, kTypeWordAt) == kReportingBatVar) {
        quint8 data[4 * kPairs];
        for (int k = 0; k < kPairs; ++k) {
            data[4 * k] = quint8(address(r, k) >> 8);
            data[4 * k + 1] = quint8(address(r, k));
            data[4 * k + 2] = quint8(value(r, k) >> 8);
            data[4 * k + 3] = quint8(value(r, k));
        }
        sendHostReport(data, int(sizeof data));
    }
    if (pageWritten)
        systemVariableWrite(kPageVariable);
    const quint16 page = recordU16(r, kPageGotoAt);
    if (page != kNone && pageOps().switchPageIfValid)
        pageOps().switchPageIfValid(page);
}

void batVar_touch()
{
    TouchTable &t = *touchTable(TouchBatVar);
    touchPressPhase(t, kPressedIconAt, kOwnerAt);

    // A copy: a page switch refills the table.
    quint8 r[kRecordSize];
    const int fired = takeHostTrigger(t);
    if (fired >= 0) {
        t.activeIndex = quint8(fired);
        std::memcpy(r, t.record(fired), sizeof r);
        const bool pageWritten = writePairs(r, kHostBound);
        refreshPage(engine.currentPage);
        finish(r, pageWritten);
    }

    if (!touchReleaseDue(t) || !t.record(t.activeIndex))
        return;
    std::memcpy(r, t.record(t.activeIndex), sizeof r);
    drawTouchIcon(r, kUnpressedIconAt, kOwnerAt, false);
    touchEndPress(t);
    finish(r, writePairs(r, kReleaseBound));
}

// As the button's: the pressed picture while a batVar is held, with the vice elements.
void batVar_refresh(quint16 page, int index)
{
    refreshOwnerPicture(*touchTable(TouchBatVar), index, page, kUnpressedIconAt, kPressedIconAt, kOwnerAt);
}

}  // namespace

void registerBatVar()
{
    TouchKindOps o = pressedPictureKind(kRecordSize, fill, load, 3);
    o.touch = batVar_touch;
    o.refreshOwned = batVar_refresh;
    o.refreshStep = TouchRefreshStep::Owners;
    o.refresh = [](const TouchRefreshPass &pass) { refreshOwnedRecords(TouchBatVar, pass.page); };
    o.drawReleased = [](int index) {
        if (const quint8 *r = touchTable(TouchBatVar)->record(index))
            drawTouchIcon(r, kUnpressedIconAt, kOwnerAt, false);
    };
    registerTouchKind(TouchBatVar, o);
}

}  // namespace vimbrel::elements
