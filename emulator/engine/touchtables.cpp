/*
 * Keeps the per-kind touch tables of the current page. It reads the page's touch list, and for
 * each record the kind's TouchKindOps either takes the record itself or has it copied into a
 * fixed-size table slot. loadTouchElements is the on-screen path, and renderTouchElements refills
 * the tables for a page drawn off screen. Tables are sized on first use from each kind's record
 * size and capacity, and each holds count records of recordSize bytes. A page with a sliding-page
 * record first renders its neighbours into the slide strip, and shared helpers read and write
 * little-endian 16-bit record fields.
 */
#include "emulator/engine/touchtables.h"

#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/vicedraw.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"

#include <cstring>

namespace vimbrel {

TouchTables touchTables;

namespace {

namespace el = pelmora::elements;
constexpr quint16 kNone = 0xFFFF;

// Fields are little-endian 16-bit; addTo wraps modulo 65536.
quint16 getU16(const quint8 *p, int at) { return quint16(p[at] | (p[at + 1] << 8)); }
void putU16(quint8 *p, int at, quint16 v)
{
    p[at] = quint8(v);
    p[at + 1] = quint8(v >> 8);
}
void addTo(quint8 *p, int at, quint16 delta) { putU16(p, at, quint16(getU16(p, at) + delta)); }

TouchListItem touchItem(const QByteArray &list, int offset)
{
    const el::TouchView v = el::touchRecordAt(list, offset);
    TouchListItem item;
    item.typeWord = v.typeWord;
    item.length = quint8(v.payloadLength);
    const int from = offset + el::kTouchHeaderSize;
    // A record whose length runs past the list's end has its payload copied only up to that end.
    const int inside = qBound(0, list.size() - from, int(item.length));
    if (inside > 0)
        std::memcpy(item.payload, list.constData() + from, size_t(inside));
    // The item keeps a pointer to list, so it must not outlive that byte array.
    item.list = &list;
    item.offset = offset;
    return item;
}

int touchStep(const QByteArray &list, int offset) { return el::touchRecordAt(list, offset).size; }

void emptyCounts()
{
    for (TouchTable &t : touchTables.tables)
        t.count = 0;
    // Only the presence flags of the page swipe and slidemenuPro are cleared; their other fields
    // and each table's states stay.
    touchTables.pageSwipe.present = 0;
    touchTables.slidemenuPro.present = 0;
    engine.slidemenuProPresent = 0;
}

// The sliding page's neighbours into the strip; the page itself then becomes current again.
void prepareSlidingPage(quint16 page)
{
    const SlidingPageRecord &s = touchTables.slidingPage;
    const int w = engine.screenWidth, h = engine.screenHeight;
    const PageOps &ops = pageOps();
    // Each neighbour is rendered through displayLayer and copied out of it: the left one to x 0 of
    // the strip, the right one to x 2w.
    if (s.leftPage != kNone && ops.renderPageOffscreen) {
        ops.renderPageOffscreen(s.leftPage);
        copyToSlideStrip(0, 0, engine.layers.displayLayer, 0, 0, w, h);
    }
    if (s.rightPage != kNone && ops.renderPageOffscreen) {
        ops.renderPageOffscreen(s.rightPage);
        copyToSlideStrip(0, 0, engine.layers.displayLayer, 2 * w, 0, w, h);
    }
    // Counts are emptied after the neighbour renders and before this page's list is read, and the
    // drag-related per-kind state is cleared as well.
    emptyCounts();
    for (int code = 1; code < kTouchTableCount; ++code) {
        const TouchKindOps *ops = touchKindOps(code);
        if (ops && ops->dragClearsState)
            touchTables.tables[code].state = 0;
        if (ops && ops->dragClosesKeyboard)
            touchTables.tables[code].open = 0;
    }
    touchTables.touchBusy = 0;
    engine.popupWindow.open = 0;
    // This page's picture and number become current again, and its background is redrawn,
    // replacing the last neighbour's pixels in displayLayer.
    setCurrentPagePicture(page, true);
    const PagePicture &p = engine.currentPagePicture;
    drawPictureOnto(p.width, p.height, p.address, p.lengthOrColour, p.format, 0, 0, 0, p.width, p.height,
                    engine.layers.pageBackgroundLayer);
    engine.layers.displayLayer = engine.layers.pageBackgroundLayer.copy();
}

bool findSlidingPage(const QByteArray &list)
{
    for (int offset = 0; offset < list.size(); offset += touchStep(list, offset)) {
        const TouchListItem item = touchItem(list, offset);
        // Bit 14 of the type word is ignored when looking for the sliding record.
        if ((item.typeWord & 0xBFFF) != pelmora::swiperecord::kSlidingTypeWord)
            continue;
        // The swipe record is zero-padded where it runs past the list's end, so readSwipeRecord
        // always gets kMaxSize bytes. An unreadable record ends the search with false.
        quint8 bytes[pelmora::swiperecord::kMaxSize] = {};
        for (int i = 0; i < pelmora::swiperecord::kMaxSize; ++i)
            bytes[i] = offset + i < list.size() ? quint8(list.at(offset + i)) : 0;
        pelmora::PageSwipe swipe;
        if (!pelmora::readSwipeRecord(bytes, sizeof bytes, 0, &swipe))
            return false;
        SlidingPageRecord &s = touchTables.slidingPage;
        s.present = 1;
        s.typeWord = item.typeWord;
        s.length = item.length;
        // The page right of this one is the one a left swipe leads to, and vice versa.
        s.rightPage = swipe.left.page;
        s.rightReturnValue = swipe.left.returnValue;
        s.leftPage = swipe.right.page;
        s.leftReturnValue = swipe.right.returnValue;
        s.areaTop = swipe.slideTop;
        s.areaBottom = swipe.slideBottom;
        return true;
    }
    return false;
}

}  // namespace

TouchTable *touchTable(int code)
{
    // Code 0 and codes from kTouchTableCount up have no table.
    return code > 0 && code < kTouchTableCount ? &touchTables.tables[code] : nullptr;
}

int touchRecordSize(int code)
{
    const TouchKindOps *ops = code > 0 && code < kTouchTableCount ? touchKindOps(code) : nullptr;
    return ops ? ops->recordSize : 0;
}

namespace {

// Sizes table `code` for its kind's records (no bytes when the kind keeps no table).
void sizeTable(int code)
{
    TouchTable &t = touchTables.tables[code];
    t.recordSize = touchRecordSize(code);
    const el::TouchKindInfo *info = el::touchKind(code);
    // A kind without info or without a record size gets capacity 0, so its table accepts no
    // record.
    t.capacity = info && t.recordSize > 0 ? info->capacity : 0;
    t.bytes.assign(size_t(t.capacity) * size_t(t.recordSize), 0);
}

}  // namespace

void resetTouchTables()
{
    touchTables = TouchTables();
    for (int code = 1; code < kTouchTableCount; ++code)
        sizeTable(code);
    touchTables.sized = true;
}

void emptyTouchTables()
{
    // Tables are sized on first use. Later calls keep their bytes and only zero the counts and
    // per-table state.
    if (!touchTables.sized)
        resetTouchTables();
    for (TouchTable &t : touchTables.tables) {
        t.count = t.activeFlag = t.activeIndex = t.state = t.open = t.inputActive = 0;
    }
    touchTables.pageSwipe = PageSwipeRecord();
    touchTables.slidingPage = SlidingPageRecord();
    touchTables.slidemenuPro.present = 0;
    engine.slidemenuProPresent = 0;
    touchTables.touchBusy = 0;
}

void clearPressedTouchState()
{
    for (int code = 1; code < kTouchTableCount; ++code) {
        const TouchKindOps *ops = touchKindOps(code);
        // Only kinds that keep a pressed state are reset.
        if (!ops || !ops->pressState)
            continue;
        TouchTable &t = touchTables.tables[code];
        t.state = 0;
        t.activeFlag = 0;
    }
}

void addTouchTableRecord(const TouchListItem &item, bool offscreen)
{
    const int code = touchItemCode(item);
    TouchTable *table = touchTable(code);
    const TouchKindOps *ops = touchKindOps(code);
    if (!table || !ops || ops->recordSize <= 0)
        return;
    // A kind registered after the tables were sized gets its table now.
    if (table->recordSize != ops->recordSize)
        sizeTable(code);
    // A full table drops further records without notice.
    if (table->count >= table->capacity)
        return;
    const int index = table->count;
    quint8 *r = table->record(index);
    // Short header: type word at bytes 0-1, length at byte 2. Long header: bits 8-11 of the type
    // word at byte 0 (left as it was when off screen), type word at bytes 2-3, length at byte 4.
    // The kind's fill then writes the rest.
    if (ops->shortHeader) {
        putU16(r, 0, item.typeWord);
        r[2] = item.length;
    } else {
        if (!offscreen)
            r[0] = quint8((item.typeWord >> 8) & 0x0F);
        putU16(r, 2, item.typeWord);
        r[4] = item.length;
    }
    if (ops->fill)
        ops->fill(item.payload, r, offscreen);
    // Counted before the kind's load, which may draw the element it has just listed.
    table->count = quint16(index + 1);
    if (ops->load)
        ops->load(index, r, offscreen);
}

// Masks the kind bits and subtracts the base, so the base itself maps to code 0.
int touchItemCode(const TouchListItem &item) { return int(item.typeWord & el::kTouchKindMask) - el::kTouchBase; }

void copyTouchFields(const TouchFieldCopy *fields, int count, const quint8 *payload, quint8 *record)
{
    for (int i = 0; i < count; ++i) {
        const TouchFieldCopy &f = fields[i];
        std::memcpy(record + f.at, payload + f.from, size_t(f.count));
        // After the copy, the byte at at + 3 is zeroed, giving the four-byte field a zero top
        // byte.
        if (f.u24)
            record[f.at + 3] = 0;
    }
}

void addPopupToCorners(quint8 *r, bool always)
{
    const PopupWindow &popup = engine.popupWindow;
    // Moves the rectangle at bytes 6-13 by the open popup's origin. Unless always is set, a record
    // whose first x is 0xFFFF stays where it is. For example, x1 100 with popup x 40 becomes 140.
    if (popup.open != 1 || (!always && getU16(r, 6) == kNone))
        return;
    addTo(r, 6, popup.x);
    addTo(r, 8, popup.y);
    addTo(r, 10, popup.x);
    addTo(r, 12, popup.y);
}

void addPopupToPoints(quint8 *r, std::initializer_list<int> xs, std::initializer_list<int> ys)
{
    const PopupWindow &popup = engine.popupWindow;
    if (popup.open != 1)
        return;
    // Each listed offset has the popup's x or y added to it.
    for (int at : xs)
        addTo(r, at, popup.x);
    for (int at : ys)
        addTo(r, at, popup.y);
}

void drawTouchIcon(const quint8 *r, int iconAt, int ownerAt, bool offscreen)
{
    const quint16 icon = getU16(r, iconAt);
    const quint16 x1 = getU16(r, 6);
    // Off screen the icon is drawn at (x1, y1) with both trailing arguments 0, and x1 is not
    // checked.
    if (offscreen) {
        if (icon != kNone)
            drawIcon(icon, x1, getU16(r, 8), 0, 0);
        return;
    }
    if (icon == kNone || x1 == kNone)
        return;
    // A negative ownerAt means the record has no owner field.
    const quint16 owner = ownerAt >= 0 ? getU16(r, ownerAt) : kNone;
    if (owner != kNone)
        drawIconWithVice(icon, x1, getU16(r, 8), owner, r[0]);
    else
        drawIcon(icon, x1, getU16(r, 8), 0, r[0]);
}

void setCurrentPagePicture(quint16 page, bool setPageNumber)
{
    const PictureDescriptor d = pagePictureDescriptor(page);
    PagePicture &p = engine.currentPagePicture;
    p.address = d.address;
    p.width = d.width;
    p.height = d.height;
    p.lengthOrColour = d.length;
    p.format = d.format;
    if (setPageNumber)
        engine.currentPage = page;
}

bool touchMayRedraw(const TouchTable &table, int index)
{
    // With flag 0 every index may redraw, with flag 1 all but activeIndex may, and any other flag
    // blocks all.
    return table.activeFlag == 0 || (table.activeFlag == 1 && index != table.activeIndex);
}

// The record's field holds a variable number, and doubling it gives the byte address: variable
// 0x10 is bytes 0x20-0x21.
bool touchWriteVariableChanged(const quint8 *record, int at) { return rangeChanged(2u * getU16(record, at), 2); }

void copyTouchWriteVariablesToShadow(int code, int at)
{
    const TouchTable *t = touchTable(code);
    if (!t)
        return;
    // Each listed record's two-byte variable is copied to the shadow, so later change checks
    // compare against it.
    for (int i = 0; i < t->count; ++i)
        copyRangeToShadow(2u * getU16(t->record(i), at), 2);
}

void loadTouchElements(quint16 page)
{
    if (!touchTables.sized)
        resetTouchTables();
    PageLists lists = readPageLists(page);
    // Without a touch list only the vice list is read, and counts from the previous page are not
    // emptied here.
    if (!listPresent(lists.touchLength)) {
        readViceList(page);
        return;
    }
    const QByteArray list = readList(lists.touchAddress, lists.touchLength);
    emptyCounts();
    // The sliding page is prepared first, because its neighbour renders reuse displayLayer and end
    // with the counts emptied.
    if (findSlidingPage(list))
        prepareSlidingPage(page);
    readViceList(page);

    // Every kind slot, code 0 included, gets listStart before any record is handed out.
    for (int code = 0; code < kTouchKindSlots; ++code)
        if (const TouchKindOps *ops = touchKindOps(code))
            if (ops->listStart)
                ops->listStart();
    for (int offset = 0; offset < list.size(); offset += touchStep(list, offset)) {
        const TouchListItem item = touchItem(list, offset);
        // Records without the base bit are not touch kinds and are skipped.
        if ((item.typeWord & el::kTouchBase) == 0)
            continue;
        const TouchKindOps *ops = touchKindOps(touchItemCode(item));
        // A kind with listRecord takes its records itself; the others are stored as on-screen
        // records.
        if (ops && ops->listRecord)
            ops->listRecord(item);
        else
            addTouchTableRecord(item, false);
    }
}

void renderTouchElements(quint16 page)
{
    if (!touchTables.sized)
        resetTouchTables();
    const PageLists lists = readPageLists(page);
    const QByteArray list = readList(lists.touchAddress, lists.touchLength);
    // Only counts and the page-swipe flag are reset; states, the sliding page and the popup stay.
    for (TouchTable &t : touchTables.tables)
        t.count = 0;
    touchTables.pageSwipe.present = 0;
    for (int offset = 0; offset < list.size(); offset += touchStep(list, offset)) {
        const TouchListItem item = touchItem(list, offset);
        const int code = int(item.typeWord & 0xBFFF) - el::kTouchBase;
        const TouchKindOps *ops = touchKindOps(code);
        // Only kinds drawn off screen are stored, and only when clearing bit 14 gives the same
        // code as kTouchKindMask does.
        if (ops && ops->drawnOffscreen && code == touchItemCode(item))
            addTouchTableRecord(item, true);
    }
}

quint16 rtouchAngle(int value, qint16 minimum, qint16 maximum, quint16 startAngle, quint16 finalAngle,
                    RtouchAngleFor use)
{
    // Maps [minimum, maximum] linearly onto [startAngle, finalAngle] in 64-bit arithmetic. For a
    // range 0-100 and angles 0-270, value 50 gives 135, and values at or beyond the ends give the
    // end angles.
    if (value <= minimum)
        return startAngle;
    if (value < maximum)
        return quint16(startAngle
                       + qint64(value - minimum) * (qint64(finalAngle) - startAngle) / (int(maximum) - int(minimum)));
    // At page load, a final angle above 359 is held to 359.
    return use == RtouchAngleFor::PageLoad && finalAngle > 359 ? 359 : finalAngle;
}

}  // namespace vimbrel
