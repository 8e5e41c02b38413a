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
#include "shared/flashimage.h"

#include <cstring>

namespace vimbrel {

TouchTables touchTables;

namespace {

namespace el = pelmora::elements;
namespace fl = pelmora::flash;
constexpr quint16 kNone = 0xFFFF;

// One run of payload bytes copied into a record; u24 fields copy 3 bytes and clear the fourth.
struct FieldCopy {
    quint8 at;
    quint8 from;
    quint8 count;
    bool u24 = false;
};

struct TouchLayout {
    int recordSize;
    bool shortHeader;
    std::vector<FieldCopy> fields;
};

// The record layouts: where each payload run lands in the record.
const TouchLayout &layout(int code)
{
    static const TouchLayout none{0, false, {}};
    static const TouchLayout layouts[kTouchTableCount] = {
        none,
        {24, false, {{6, 0, 18}}},  // button
        {52, false, {{6, 0, 13}, {20, 13, 8}, {28, 21, 2}, {31, 23, 1}, {32, 24, 2}, {34, 26, 1}, {36, 31, 4},
                     {40, 27, 4}, {44, 35, 1}, {48, 36, 3, true}}},  // keypad
        {36, false, {{6, 0, 13}, {20, 13, 2}, {30, 23, 1}, {32, 19, 2}, {34, 21, 2}}},  // varAdj; limits below
        {44, false, {{6, 23, 2}, {8, 25, 2}, {10, 27, 2}, {12, 0, 6}, {18, 8, 8}, {26, 6, 2}, {28, 16, 2},
                     {30, 18, 1}, {40, 21, 2}, {42, 19, 2}}},  // slider
        {16, true, {{4, 0, 12}}},  // kbkey
        {34, true, {{4, 0, 10}, {14, 10, 4}, {18, 14, 1}, {20, 15, 4}, {26, 21, 2}, {28, 19, 2}, {30, 23, 2}}},
        {72, true, {{4, 0, 15}, {20, 15, 4}, {24, 19, 4}, {28, 23, 4}, {32, 27, 4}, {36, 31, 3, true}, {40, 34, 4},
                    {44, 38, 1}, {66, 39, 1}, {68, 40, 2}}},  // rtouch
        {28, false, {{6, 0, 21}}},  // popbox
        {44, false, {{6, 0, 17}, {24, 17, 3, true}, {28, 20, 11}}},  // enkeyB
        {68, false, {{6, 0, 16}, {36, 16, 3}, {22, 19, 1}, {24, 20, 3, true}, {28, 23, 4}, {32, 27, 3, true},
                     {40, 30, 9}, {50, 39, 6}}},  // cnkeyB
        {54, false, {{6, 0, 14}, {52, 46, 2}}},  // batVar; pairs below
    };
    return code > 0 && code < kTouchTableCount ? layouts[code] : none;
}

quint16 getU16(const quint8 *p, int at) { return quint16(p[at] | (p[at + 1] << 8)); }
void putU16(quint8 *p, int at, quint16 v)
{
    p[at] = quint8(v);
    p[at + 1] = quint8(v >> 8);
}
void addTo(quint8 *p, int at, quint16 delta) { putU16(p, at, quint16(getU16(p, at) + delta)); }

void addPopupToCorners(quint8 *r, bool always)
{
    const PopupWindow &popup = engine.popupWindow;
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
    for (int at : xs)
        addTo(r, at, popup.x);
    for (int at : ys)
        addTo(r, at, popup.y);
}

// Fills record r of a table kind from the record at data (payload p of length L).
void fillRecord(int code, quint16 typeWord, quint8 length, const quint8 *p, quint8 *r, bool offscreen)
{
    const TouchLayout &l = layout(code);
    if (l.shortHeader) {
        putU16(r, 0, typeWord);
        r[2] = length;
    } else {
        if (!offscreen)
            r[0] = quint8((typeWord >> 8) & 0x0F);
        putU16(r, 2, typeWord);
        r[4] = length;
    }
    for (const FieldCopy &f : l.fields) {
        if (offscreen && ((code == TouchButton && f.at >= 20) || (code == TouchBatVar && f.at >= 50)))
            continue;
        const int count = code == TouchButton && offscreen ? qMin<int>(f.count, 20 - f.at) : f.count;
        std::memcpy(r + f.at, p + f.from, size_t(count));
        if (f.u24)
            r[f.at + 3] = 0;
    }
    if (code == TouchVarAdj) {
        // Signed and unsigned types keep their limits in different slots.
        const bool signedType = (p[10] & 0x80) || offscreen;
        std::memcpy(r + (signedType ? 24 : 28), p + 15, 2);
        std::memcpy(r + (signedType ? 22 : 26), p + 17, 2);
    } else if (code == TouchBatVar) {
        for (int k = 0; k < 8; ++k) {
            std::memcpy(r + 20 + 2 * k, p + 14 + 4 * k, 2);
            std::memcpy(r + 36 + 2 * k, p + 16 + 4 * k, 2);
        }
    }
}

void addPopupPosition(int code, quint8 *r, bool offscreen)
{
    switch (code) {
    case TouchButton:
        addPopupToCorners(r, offscreen);
        break;
    case TouchKeypad: case TouchVarAdj: case TouchPopbox: case TouchEnkeyB: case TouchCnkeyB: case TouchBatVar:
        addPopupToCorners(r, false);
        break;
    case TouchSlider:
        addPopupToPoints(r, {6, 12, 18, 22}, {8, 14, 20, 24});
        break;
    case TouchSlmenu:
        addPopupToCorners(r, true);
        break;
    case TouchRtouch:
        addPopupToPoints(r, {6, 28}, {8, 30});
        break;
    default:
        break;
    }
}

void drawTouchIcon(quint8 *r, int iconAt, int ownerAt, bool offscreen)
{
    const quint16 icon = getU16(r, iconAt);
    const quint16 x1 = getU16(r, 6);
    if (offscreen) {
        if (icon != kNone)
            drawIcon(icon, x1, getU16(r, 8), 0, 0);
        return;
    }
    if (icon == kNone || x1 == kNone)
        return;
    const quint16 owner = ownerAt >= 0 ? getU16(r, ownerAt) : kNone;
    if (owner != kNone)
        drawIconWithVice(icon, x1, getU16(r, 8), owner, r[0]);
    else
        drawIcon(icon, x1, getU16(r, 8), 0, r[0]);
}

void loadStep(int code, int index, quint8 *r, bool offscreen)
{
    const TouchKindOps *ops = touchKindOps(code);
    switch (code) {
    case TouchButton:
        drawTouchIcon(r, 16, offscreen ? -1 : 22, offscreen);
        break;
    case TouchVarAdj:
        drawTouchIcon(r, 32, -1, offscreen);
        break;
    case TouchPopbox:
        drawTouchIcon(r, 16, -1, offscreen);
        break;
    case TouchBatVar:
        drawTouchIcon(r, 14, offscreen ? -1 : 52, offscreen);
        break;
    case TouchSlider:
        if (r[30] <= 1) {
            if (getU16(r, 12) > getU16(r, 18))
                putU16(r, 18, getU16(r, 12));
        } else if (r[30] <= 3) {
            if (getU16(r, 14) > getU16(r, 20))
                putU16(r, 20, getU16(r, 14));
        }
        if (ops && ops->draw)
            ops->draw(index);
        break;
    case TouchSlmenu:
        slmenuClampAndOffset(r);
        if (ops && ops->prepare)
            ops->prepare(index);
        if (ops && ops->draw)
            ops->draw(index);
        break;
    case TouchRtouch:
        if (ops && ops->prepare)
            ops->prepare(index);
        if (ops && ops->drawAtAngle)
            ops->drawAtAngle(index, rtouchRecordAngle(r, false));
        break;
    default:
        break;
    }
}

// The record at offset: type word, L and a zero-padded copy of its payload.
struct TouchItem {
    quint16 typeWord = 0;
    quint8 length = 0;
    quint8 payload[256] = {};
};

TouchItem touchItem(const QByteArray &list, int offset)
{
    TouchItem item;
    const auto byte = [&](int at) { return at < list.size() ? quint8(list.at(at)) : quint8(0); };
    item.typeWord = quint16(byte(offset) | (byte(offset + 1) << 8));
    item.length = byte(offset + 2);
    for (int i = 0; i < item.length; ++i)
        item.payload[i] = byte(offset + 3 + i);
    return item;
}

int touchStep(const QByteArray &list, int offset)
{
    return (offset + 2 < list.size() ? quint8(list.at(offset + 2)) : 0) + el::kTouchHeaderSize;
}

// Puts a table kind's record into its table (skipped beyond the capacity) and runs its
// load step; false when the table is full.
void addTableRecord(int code, const TouchItem &item, bool offscreen)
{
    TouchTable *table = touchTable(code);
    if (!table || table->count >= table->capacity)
        return;
    const int index = table->count;
    quint8 *r = table->record(index);
    fillRecord(code, item.typeWord, item.length, item.payload, r, offscreen);
    addPopupPosition(code, r, offscreen);
    loadStep(code, index, r, offscreen);
    table->count = quint16(index + 1);
}

void setCurrentPagePicture(quint16 page, bool setPageNumber)
{
    const PictureDescriptor d =
        readPictureDescriptor(quint64(engine.directory[fl::PicturePartStart]) + quint64(fl::kPageEntrySize) * page);
    PagePicture &p = engine.currentPagePicture;
    p.address = d.address;
    p.width = d.width;
    p.height = d.height;
    p.lengthOrColour = d.length;
    p.format = d.format;
    if (setPageNumber)
        engine.currentPage = page;
}

void kbkeyPressPage(const TouchItem &item)
{
    const quint16 pressPage = quint16(item.payload[10] | (item.payload[11] << 8));
    if (touchTables.tables[TouchKeypad].open == 1)
        return;
    if ((touchTables.tables[TouchEnkeyB].open == 1 || touchTables.tables[TouchCnkeyB].open == 1)
        && pressPage < engine.directory[fl::PageCount])
        setCurrentPagePicture(pressPage, false);
}

void emptyCounts()
{
    for (TouchTable &t : touchTables.tables)
        t.count = 0;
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
    if (s.leftPage != kNone && ops.renderPageOffscreen) {
        ops.renderPageOffscreen(s.leftPage);
        copyToSlideStrip(0, 0, engine.layers.displayLayer, 0, 0, w, h);
    }
    if (s.rightPage != kNone && ops.renderPageOffscreen) {
        ops.renderPageOffscreen(s.rightPage);
        copyToSlideStrip(0, 0, engine.layers.displayLayer, 2 * w, 0, w, h);
    }
    emptyCounts();
    for (int code : {TouchButton, TouchVarAdj, TouchSlider, TouchKbkey, TouchSlmenu, TouchBatVar, TouchEnkeyB,
                     TouchCnkeyB})
        touchTables.tables[code].state = 0;
    touchTables.tables[TouchKeypad].open = 0;
    touchTables.touchBusy = 0;
    engine.popupWindow.open = 0;
    setCurrentPagePicture(page, true);
    const PagePicture &p = engine.currentPagePicture;
    drawPictureOnto(p.width, p.height, p.address, p.lengthOrColour, p.format, 0, 0, 0, p.width, p.height,
                    engine.layers.pageBackgroundLayer);
    engine.layers.displayLayer = engine.layers.pageBackgroundLayer.copy();
}

bool findSlidingPage(const QByteArray &list)
{
    for (int offset = 0; offset < list.size(); offset += touchStep(list, offset)) {
        const TouchItem item = touchItem(list, offset);
        if ((item.typeWord & 0xBFFF) != pelmora::swiperecord::kSlidingTypeWord)
            continue;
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

void loadPageSwipe(const QByteArray &list, int offset, const TouchItem &item)
{
    quint8 bytes[pelmora::swiperecord::kSwipeSize] = {};
    for (int i = 0; i < pelmora::swiperecord::kSwipeSize; ++i)
        bytes[i] = offset + i < list.size() ? quint8(list.at(offset + i)) : 0;
    PageSwipeRecord &s = touchTables.pageSwipe;
    if (!pelmora::readSwipeRecord(bytes, sizeof bytes, engine.screenRotation, &s.links))
        return;
    s.typeWord = item.typeWord;
    s.present = 1;
}

void loadSlidemenuPro(const TouchItem &item)
{
    SlidemenuProRecord &s = touchTables.slidemenuPro;
    s.typeWord = item.typeWord;
    s.length = item.length;
    std::memset(s.payload, 0, sizeof s.payload);
    std::memcpy(s.payload, item.payload, qMin<size_t>(item.length, sizeof s.payload));
    s.present = 1;
    engine.slidemenuProPresent = 1;
    if (elementHooks().slidemenuProLoad)
        elementHooks().slidemenuProLoad(0);
}

}  // namespace

TouchTable *touchTable(int code)
{
    return code > 0 && code < kTouchTableCount ? &touchTables.tables[code] : nullptr;
}

int touchRecordSize(int code) { return layout(code).recordSize; }

void resetTouchTables()
{
    touchTables = TouchTables();
    for (int code = 1; code < kTouchTableCount; ++code) {
        TouchTable &t = touchTables.tables[code];
        t.recordSize = layout(code).recordSize;
        const el::TouchKindInfo *info = el::touchKind(code);
        t.capacity = info ? info->capacity : 0;
        t.bytes.assign(size_t(t.capacity) * size_t(t.recordSize), 0);
    }
}

void emptyTouchTables()
{
    if (touchTables.tables[TouchButton].bytes.empty())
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
    for (int code : {TouchButton, TouchVarAdj, TouchSlider, TouchKeypad, TouchKbkey, TouchEnkeyB, TouchCnkeyB,
                     TouchBatVar, TouchSlmenu}) {
        TouchTable &t = touchTables.tables[code];
        t.state = 0;
        t.activeFlag = 0;
    }
}

void loadTouchElements(quint16 page)
{
    if (touchTables.tables[TouchButton].bytes.empty())
        resetTouchTables();
    PageLists lists = readPageLists(page);
    if (!listPresent(lists.touchLength)) {
        readViceList(page);
        return;
    }
    const QByteArray list = readList(lists.touchAddress, lists.touchLength);
    emptyCounts();
    if (findSlidingPage(list))
        prepareSlidingPage(page);
    readViceList(page);

    bool kbkeyExamined = false;
    for (int offset = 0; offset < list.size(); offset += touchStep(list, offset)) {
        const TouchItem item = touchItem(list, offset);
        if ((item.typeWord & el::kTouchBase) == 0)
            continue;
        const int code = int(item.typeWord & el::kTouchKindMask) - el::kTouchBase;
        switch (code) {
        case TouchPageSwipe:
            loadPageSwipe(list, offset, item);
            break;
        case TouchKbkey:
            if (!kbkeyExamined && quint16(item.payload[10] | (item.payload[11] << 8)) != kNone) {
                kbkeyExamined = true;
                kbkeyPressPage(item);
            }
            addTableRecord(code, item, false);
            break;
        case TouchSlidemenuPro:
            loadSlidemenuPro(item);
            break;
        default:
            if (code > 0 && code < kTouchTableCount)
                addTableRecord(code, item, false);
            break;
        }
    }
}

void renderTouchElements(quint16 page)
{
    if (touchTables.tables[TouchButton].bytes.empty())
        resetTouchTables();
    const PageLists lists = readPageLists(page);
    const QByteArray list = readList(lists.touchAddress, lists.touchLength);
    for (TouchTable &t : touchTables.tables)
        t.count = 0;
    touchTables.pageSwipe.present = 0;
    for (int offset = 0; offset < list.size(); offset += touchStep(list, offset)) {
        const TouchItem item = touchItem(list, offset);
        const int code = int(item.typeWord & 0xBFFF) - el::kTouchBase;
        switch (code) {
        case TouchButton: case TouchVarAdj: case TouchSlider: case TouchSlmenu: case TouchRtouch: case TouchPopbox:
        case TouchBatVar:
            addTableRecord(code, item, true);
            break;
        default:
            break;
        }
    }
}

quint16 rtouchAngle(int value, qint16 minimum, qint16 maximum, quint16 startAngle, quint16 finalAngle)
{
    if (value <= minimum)
        return startAngle;
    if (value < maximum)
        return quint16(startAngle
                       + qint64(value - minimum) * (qint64(finalAngle) - startAngle) / (int(maximum) - int(minimum)));
    return finalAngle > 359 ? 359 : finalAngle;
}

quint16 rtouchRecordAngle(const quint8 *r, bool signedValue)
{
    const quint16 raw = readVariable(getU16(r, 4));
    const int value = signedValue ? int(qint16(raw)) : int(raw);
    return rtouchAngle(value, qint16(getU16(r, 20)), qint16(getU16(r, 22)), getU16(r, 24), getU16(r, 26));
}

quint16 slmenuClampAndOffset(quint8 *r)
{
    const quint16 address = getU16(r, 4);
    const quint16 value = readVariable(address);
    const quint16 maximum = getU16(r, 26), minimum = getU16(r, 28), step = getU16(r, 30);
    const bool horizontal = r[18] & 1;
    const quint16 usable = horizontal ? quint16(getU16(r, 10) - getU16(r, 6) - getU16(r, 14) - getU16(r, 16))
                                      : quint16(getU16(r, 12) - getU16(r, 8) - getU16(r, 14) - getU16(r, 16));
    quint16 offset = 0;
    if (value > maximum) {
        writeVariable(address, maximum);
        offset = step ? quint16((maximum - minimum) / step * usable) : 0;
    } else if (value > minimum) {
        offset = step ? quint16((value - minimum) / step * usable) : 0;
    } else {
        writeVariable(address, minimum);
    }
    putU16(r, 32, offset);
    return offset;
}

}  // namespace vimbrel
