// The page swipe and the slidemenuPro strip: one record per page each, kept as the touch
// tables' single records.

#include "emulator/elements/registration.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"

#include <cstring>

namespace vimbrel::elements {

namespace {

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
    swipe.listRecord = loadPageSwipe;
    registerTouchKind(TouchPageSwipe, swipe);
    TouchKindOps slidemenuPro;
    slidemenuPro.listRecord = loadSlidemenuPro;
    registerTouchKind(TouchSlidemenuPro, slidemenuPro);
}

}  // namespace vimbrel::elements
