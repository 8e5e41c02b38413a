// The page swipe and the slidemenuPro strip: one record per page each, kept as the touch
// tables' single records. A finger that moved 50 pixels or more between press and release
// selects the swipe's direction: up, down, left or right on the device screen.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/slidemenupro.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

#include <cstring>

namespace vimbrel::elements {

namespace {

constexpr int kSwipeDistance = 50;
constexpr quint16 kReportingSwipe = 0xC000;

// Set while a finger is down on a page with a swipe record.
quint8 swipeArmed = 0;

void loadPageSwipe(const TouchListItem &item)
{
    quint8 bytes[pelmora::swiperecord::kSwipeSize] = {};
    const QByteArray &list = *item.list;
    for (int i = 0; i < pelmora::swiperecord::kSwipeSize; ++i)
        bytes[i] = item.offset + i < list.size() ? quint8(list.at(item.offset + i)) : 0;
    PageSwipeRecord &s = touchTables.pageSwipe;
    if (!pelmora::readSwipeRecord(bytes, sizeof bytes, engine.screenRotation, &s.links))
        return;
    s.typeWord = item.typeWord;
    s.present = 1;
    swipeArmed = 0;
}

// The link of a direction on the device screen (0 up, 1 down, 2 left, 3 right): the record
// holds the slots in that order, which the loader read back into the designer's names.
const pelmora::PageLink &deviceLink(int direction)
{
    const auto order = pelmora::swipeSlotOrder(engine.screenRotation);
    return touchTables.pageSwipe.links.link(order[size_t(direction)]);
}

void pageSwipe_touch()
{
    const TouchState &touch = engineRuntime.touch;
    if (touch.touchDown == 1) {
        swipeArmed = 1;
        return;
    }
    if (!swipeArmed)
        return;
    swipeArmed = 0;
    const int dx = qint16(quint16(touch.x - touch.originX));
    const int dy = qint16(quint16(touch.y - touch.originY));
    if (qAbs(dx) < kSwipeDistance && qAbs(dy) < kSwipeDistance)
        return;
    int direction = 0;
    if (qAbs(dy) > qAbs(dx))
        direction = dy < 0 ? 0 : 1;
    else
        direction = dx < 0 ? 2 : 3;
    const pelmora::PageLink link = deviceLink(direction);
    if (link.page == pelmora::swiperecord::kNoPage)
        return;
    PageSwipeRecord &s = touchTables.pageSwipe;
    s.present = 0;
    if (s.typeWord == kReportingSwipe) {
        const quint8 data[4] = {0xFF, 0xFF, quint8(link.returnValue >> 8), quint8(link.returnValue)};
        sendHostReport(data, 4);
    }
    if (pageOps().switchPageIfValid)
        pageOps().switchPageIfValid(link.page);
}

void loadSlidemenuPro(const TouchListItem &item)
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

void registerPageRecords()
{
    TouchKindOps swipe;
    swipeArmed = 0;
    swipe.listRecord = loadPageSwipe;
    swipe.touch = pageSwipe_touch;
    registerTouchKind(TouchPageSwipe, swipe);
    TouchKindOps slidemenuPro;
    slidemenuPro.listRecord = loadSlidemenuPro;
    registerTouchKind(TouchSlidemenuPro, slidemenuPro);
    registerSlidemenuProHooks();
}

}  // namespace vimbrel::elements
