/*
 * Loads a page's timer elements into uitimerTable, keeps in views, under the same index, where and
 * in what format each is shown, and draws each as a row of digit icons. uitimer_load reads the
 * element and drops any carried-over record with the same preset address. It then appends the
 * timer and draws it at once; uitimer_refill replaces a record and its view in place without
 * drawing. uitimer_tick acts once for each second flag raised by secondTick, and uitimer_carryOver
 * copies the global-counting timers into carryOverTable. registerUitimer puts load, refill and
 * tick into the display kind's row and draw and carry-over into the element hooks.
 */
#include "emulator/elements/uitimer.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/kindrecords.h"

namespace vimbrel::elements {

namespace {

namespace rf = pelmora::records::uitimer;

// Timers whose preset, count or control variable lies above this are not loaded; actions
// above it are skipped (clock.cpp).
constexpr quint16 kHighestAddress = 0x70FE;
constexpr int kColon = 10;
// A control value of 2 makes uitimer_draw wipe the timer's area instead of drawing digits.
constexpr quint16 kCancelled = 2;

// Indexed like uitimerTable.records; only entries below uitimerTable.count are meaningful.
UitimerView views[UitimerTable::capacity];

// Tens then units; a value of 100 or more loses its hundreds, e.g. 125 gives 2, 5.
void appendTwo(QVector<int> &codes, int value)
{
    codes << (value / 10) % 10 << value % 10;
}

// The comparisons are strict: preset 1000 gives 3 digits and 1001 gives 4; any preset up to 10
// gives 1.
int numberDigits(quint16 preset)
{
    return preset > 10000 ? 5 : preset > 1000 ? 4 : preset > 100 ? 3 : preset > 10 ? 2 : 1;
}

// The timer's record and view as the element's fields give them.
void readFields(const ElementRecord &e, UitimerRecord *timer, UitimerView *view)
{
    timer->presetAddress = e.payloadU16(rf::presetAddr.offset);
    timer->timeAddress = e.payloadU16(rf::countAddr.offset);
    timer->controlAddress = e.payloadU16(rf::controlAddr.offset);
    timer->countMode = e.payloadU8(rf::countUp.offset);
    timer->globalCounting = e.payloadU8(rf::globalCounting.offset);
    timer->reportFlag = e.payloadU8(rf::reportToHost.offset);
    for (int k = 0; k < rf::kWritePairs; ++k) {
        timer->actionAddresses[k] = e.payloadU16(rf::writeAddr.offset + k * rf::writeAddr.stride);
        timer->actionValues[k] = e.payloadU16(rf::writeValue.offset + k * rf::writeValue.stride);
    }
    // The popup offsets are added to the element's position, and the quint16 cast wraps a sum
    // above 65535.
    view->x = quint16(e.payloadU16(rf::x.offset) + popupOffsetX());
    view->y = quint16(e.payloadU16(rf::y.offset) + popupOffsetY());
    view->firstIcon = e.payloadU16(rf::firstIcon.offset);
    view->displayFormat = e.payloadU8(rf::displayFormat.offset);
}

// Action addresses are not checked here; performActions skips each one above 0x70FE when the timer
// ends.
bool addressesUsable(const UitimerRecord &t)
{
    return t.presetAddress <= kHighestAddress && t.timeAddress <= kHighestAddress
        && t.controlAddress <= kHighestAddress;
}

// Removes only the first match, moving the last record into its slot, so the table's order is not
// kept; uitimer_carryOver never adds a second record with the same preset address.
void removeCarriedOver(quint16 presetAddress)
{
    UitimerTable &carried = carryOverTable;
    for (int i = 0; i < carried.count; ++i) {
        if (carried.records[i].presetAddress != presetAddress)
            continue;
        carried.records[i] = carried.records[carried.count - 1];
        --carried.count;
        return;
    }
}

// Whether the open keyboard's rectangle holds the timer's point (its digits h high).
bool keyboardCovers(int x, int y, int h)
{
    // No hook or an empty rectangle means no keyboard. Only the timer's left x is tested across,
    // and its span from y to y + h is tested against the rectangle's height.
    if (!elementRuntime.openKeyboardRect)
        return false;
    const std::optional<QRect> k = elementRuntime.openKeyboardRect();
    if (!k || k->isEmpty())
        return false;
    return k->left() <= x && x <= k->right() && y <= k->bottom() && y + h >= k->top();
}

}  // namespace

// Example: count 3725 is 1 h 2 min 5 s, so format 1 gives 0,1,10,0,2,10,0,5 and format 3 gives
// 0,2,10,0,5 with the hours dropped. The tens of hours can only be 0 or 1, because a 16-bit count
// stays below 65536 seconds (about 18 h). Format 4 with preset 500 shows three digits, so count
// 1234 gives 2,3,4; any other format gives nothing.
QVector<int> uitimerDigits(int displayFormat, quint16 count, quint16 preset)
{
    QVector<int> codes;
    const int c = count;
    const int hours = c / 3600, minutes = (c % 3600) / 60, seconds = c % 60;
    switch (displayFormat) {
    case 1:
    case 2:
        codes << (c >= 36000 ? 1 : 0) << hours % 10 << kColon;
        appendTwo(codes, minutes);
        if (displayFormat == 1) {
            codes << kColon;
            appendTwo(codes, seconds);
        }
        break;
    case 3:
        appendTwo(codes, minutes);
        codes << kColon;
        appendTwo(codes, seconds);
        break;
    case 4: {
        int divisor = 1;
        for (int n = numberDigits(preset); n > 1; --n)
            divisor *= 10;
        for (; divisor > 0; divisor /= 10)
            codes << (c / divisor) % 10;
        break;
    }
    default:
        break;
    }
    return codes;
}

const UitimerView *uitimerView(int index)
{
    return index >= 0 && index < uitimerTable.count ? &views[index] : nullptr;
}

void uitimer_draw(int index)
{
    if (index < 0 || index >= uitimerTable.count)
        return;
    const UitimerRecord &timer = uitimerTable.records[index];
    UitimerView &view = views[index];
    // With drawnWidth 0 there is nothing to wipe. Otherwise the page picture is copied back over
    // the width last drawn and the height of the first icon, and the width is set to 0 so later
    // ticks skip the wipe.
    if (readVariable(timer.controlAddress) == kCancelled) {
        if (view.drawnWidth == 0)
            return;
        const PagePicture &page = engine.currentPagePicture;
        const int height = iconDescriptor(view.firstIcon).height;
        drawPictureCut(view.x, view.y, view.x, view.y, view.drawnWidth, height, engine.screenWidth, page.address,
                       page.lengthOrColour, page.format);
        view.drawnWidth = 0;
        return;
    }
    const QVector<int> codes =
        uitimerDigits(view.displayFormat, readVariable(timer.timeAddress), readVariable(timer.presetAddress));
    // When the keyboard covers the timer, nothing is drawn and drawnWidth keeps its old value.
    if (codes.isEmpty() || keyboardCovers(view.x, view.y, iconDescriptor(view.firstIcon).height))
        return;
    int width = 0;
    for (const int code : codes) {
        const PictureDescriptor d = iconDescriptor(view.firstIcon + code);
        // An icon that cannot be drawn is skipped and does not move the next digit along.
        if (!isDrawable(d))
            continue;
        drawPictureOnto(d.width, d.height, d.address, d.length, d.format, 0, view.x + width, view.y, d.width, d.height,
                        engine.layers.displayLayer);
        width += d.width;
    }
    view.drawnWidth = quint16(qMin(width, 0xFFFF));
}

void uitimer_load(const ElementRecord &e, int)
{
    UitimerRecord timer;
    UitimerView view;
    readFields(e, &timer, &view);
    // The page's own element counts this timer from now on.
    removeCarriedOver(timer.presetAddress);
    // The element's index is ignored: the timer goes to the end of the table. A full table or
    // unusable addresses leave no view and draw nothing, though the carried record has already
    // been removed.
    if (!addressesUsable(timer) || !uitimerTable.append(timer))
        return;
    views[uitimerTable.count - 1] = view;
    uitimer_draw(uitimerTable.count - 1);
}

void uitimer_refill(const ElementRecord &e, int index)
{
    if (index < 0 || index >= uitimerTable.count)
        return;
    UitimerRecord timer;
    UitimerView view;
    readFields(e, &timer, &view);
    // A block naming variables outside the timers' range leaves the timer as it was.
    if (!addressesUsable(timer))
        return;
    uitimerTable.records[index] = timer;
    // Keeping the old width lets a later cancel still wipe the area already drawn.
    view.drawnWidth = views[index].drawnWidth;
    views[index] = view;
}

void uitimer_tick()
{
    // Clearing the flag makes further calls within the same second do nothing.
    if (uitimerTable.count == 0 || secondFlags.uitimerSecondFlag == 0)
        return;
    secondFlags.uitimerSecondFlag = 0;
    for (int i = 0; i < uitimerTable.count; ++i) {
        const UitimerRecord &timer = uitimerTable.records[i];
        // Control 1 (running) and control 2 (cancelled) are drawn every second; a stopped timer is
        // redrawn only when its count differs from the shadow copy, which is then updated.
        if (readVariable(timer.controlAddress) != 0) {
            uitimer_draw(i);
            continue;
        }
        const quint16 count = readVariable(timer.timeAddress);
        if (count == readShadowVariable(timer.timeAddress))
            continue;
        writeShadowVariable(timer.timeAddress, count);
        uitimer_draw(i);
    }
}

void uitimer_carryOver()
{
    for (int i = 0; i < uitimerTable.count; ++i) {
        const UitimerRecord &timer = uitimerTable.records[i];
        if (timer.globalCounting != 1)
            continue;
        bool carried = false;
        for (int k = 0; k < carryOverTable.count && !carried; ++k)
            carried = carryOverTable.records[k].presetAddress == timer.presetAddress;
        // Append fails silently when carryOverTable is full.
        if (!carried)
            carryOverTable.append(timer);
    }
}

void registerUitimer()
{
    const DisplayKindOps *row = displayKindOps(pelmora::elements::Uitimer);
    // Starting from the existing row keeps the fields this function does not set; with no row, it
    // starts from default ops.
    DisplayKindOps ops = row ? *row : DisplayKindOps();
    ops.draw = uitimer_load;
    ops.refill = uitimer_refill;
    ops.tick = uitimer_tick;
    registerDisplayKind(pelmora::elements::Uitimer, ops);
    // The hooks are copied, changed and set back, so the other hooks stay as they were.
    ElementHooks hooks = elementHooks();
    hooks.uitimerDraw = uitimer_draw;
    hooks.uitimerCarryOver = uitimer_carryOver;
    setElementHooks(hooks);
}

}  // namespace vimbrel::elements
