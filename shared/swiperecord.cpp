/*
 * Encodes and decodes the page-level swipe or sliding page record. writeSwipeRecord lays the four
 * links of a PageSwipe into slots in the order swipeSlotOrder gives. readSwipeRecord puts them
 * back through that same order, so a record read with the rotation it was written with gives back
 * the same directions. PageSwipe::link maps a direction to its field for both.
 */
#include "shared/swiperecord.h"

#include <QtEndian>

namespace pelmora {

using namespace swiperecord;

PageLink &PageSwipe::link(SwipeDirection d)
{
    // Right, and any value outside the four enumerators, falls through to the right link.
    switch (d) {
    case SwipeDirection::Top: return top;
    case SwipeDirection::Bottom: return bottom;
    case SwipeDirection::Left: return left;
    case SwipeDirection::Right: break;
    }
    return right;
}

// The const overload reuses the non-const lookup and hands the field back as const.
const PageLink &PageSwipe::link(SwipeDirection d) const { return const_cast<PageSwipe *>(this)->link(d); }

std::array<SwipeDirection, 4> swipeSlotOrder(int rotation)
{
    using D = SwipeDirection;
    // Each order is a permutation of the four directions. For example, rotation 1 puts the left
    // link in slot 0 and the bottom link in slot 2.
    switch (rotation) {
    case 1: return {D::Left, D::Right, D::Bottom, D::Top};
    case 2: return {D::Bottom, D::Top, D::Right, D::Left};
    case 3: return {D::Right, D::Left, D::Top, D::Bottom};
    default: return {D::Top, D::Bottom, D::Left, D::Right};
    }
}

int writeSwipeRecord(uchar *out, const PageSwipe &swipe, int rotation)
{
    // A sliding record always uses rotation 0's order, matching readSwipeRecord below.
    const auto order = swipeSlotOrder(swipe.sliding ? 0 : rotation);
    quint16 type = swipe.sliding ? kSlidingTypeWord : kSwipeTypeWord;
    if (swipe.report)
        type |= kReportBit;
    qToLittleEndian(type, out);
    // This is the payload length after the 3-byte head: 23 - 3 = 20 for sliding, 19 - 3 = 16 for
    // swipe.
    out[2] = uchar(swipe.sliding ? kSlidingSize - kSlotsOffset : kSwipeSize - kSlotsOffset);
    bool anyLink = false;
    for (int slot = 0; slot < 4; ++slot) {
        const PageLink &l = swipe.link(order[size_t(slot)]);
        anyLink = anyLink || l.page != kNoPage;
        qToLittleEndian(l.page, out + kSlotsOffset + slot * kSlotSize);
        qToLittleEndian(l.returnValue, out + kSlotsOffset + slot * kSlotSize + 2);
    }
    if (swipe.sliding) {
        qToLittleEndian(swipe.slideTop, out + kSlideTopOffset);
        qToLittleEndian(swipe.slideBottom, out + kSlideBottomOffset);
    }
    // All slots are written even when none names a page. The 0 return tells the caller to drop
    // what was written to out.
    if (!anyLink)
        return 0;
    return swipe.sliding ? kSlidingSize : kSwipeSize;
}

bool readSwipeRecord(const uchar *data, int size, int rotation, PageSwipe *swipe)
{
    // Every record is at least 19 bytes. The longer sliding size is tested once the type word is
    // known.
    if (!data || size < kSwipeSize)
        return false;
    const quint16 type = qFromLittleEndian<quint16>(data);
    // This strips the report bit, so 0xC00C reads as 0x800C with report set.
    const quint16 kind = type & quint16(~kReportBit);
    PageSwipe s;
    s.report = type & kReportBit;
    if (kind == kSlidingTypeWord) {
        if (size < kSlidingSize || data[2] != kSlidingSize - kSlotsOffset)
            return false;
        s.sliding = true;
        s.slideTop = qFromLittleEndian<quint16>(data + kSlideTopOffset);
        s.slideBottom = qFromLittleEndian<quint16>(data + kSlideBottomOffset);
    } else if (kind != kSwipeTypeWord || data[2] != kSwipeSize - kSlotsOffset) {
        return false;
    }
    const auto order = swipeSlotOrder(s.sliding ? 0 : rotation);
    for (int slot = 0; slot < 4; ++slot) {
        PageLink &l = s.link(order[size_t(slot)]);
        l.page = qFromLittleEndian<quint16>(data + kSlotsOffset + slot * kSlotSize);
        l.returnValue = qFromLittleEndian<quint16>(data + kSlotsOffset + slot * kSlotSize + 2);
    }
    // With a null swipe the call only checks that the data hold a whole record.
    if (swipe)
        *swipe = s;
    return true;
}

}  // namespace pelmora
