#pragma once
// The page-level touch record that a page's header line compiles to, first in the page's
// touch element list: a swipe record (type word 0x8000, 19 bytes) mapping the four swipe
// directions to target pages, or a sliding page record (0x800C, 23 bytes) that also
// carries the vertical band where sliding works. 0x4000 is added to the type word when
// the page reports to the host. Little-endian:
//
//   0-1   type word            swipe 0x8000 / 0xC000, sliding 0x800C / 0xC00C
//   2     payload length       16 / 20
//   3-18  four link slots      each: target page u16 (0xFFFF none), return value u16
//   19-22 (sliding only)       slide band top Y u16, bottom Y u16
//
// Slot order of a swipe record depends on the screen rotation (swipeSlotOrder); a sliding
// page record always uses the order of rotation 0: top, bottom, left, right.

#include <QtGlobal>

#include <array>

namespace pelmora {

enum class SwipeDirection { Top = 0, Bottom = 1, Left = 2, Right = 3 };

namespace swiperecord {
constexpr quint16 kSwipeTypeWord = 0x8000;
constexpr quint16 kSlidingTypeWord = 0x800C;
constexpr quint16 kReportBit = 0x4000;
constexpr int kSwipeSize = 19;
constexpr int kSlidingSize = 23;
constexpr int kMaxSize = kSlidingSize;
constexpr int kSlotsOffset = 3;
constexpr int kSlotSize = 4;
constexpr int kSlideTopOffset = 19;
constexpr int kSlideBottomOffset = 21;
constexpr quint16 kNoPage = 0xFFFF;
}  // namespace swiperecord

struct PageLink {
    quint16 page = swiperecord::kNoPage;  // target page number, 0xFFFF for none
    quint16 returnValue = 0;
};

struct PageSwipe {
    PageLink top, bottom, left, right;
    bool sliding = false;       // a sliding page record
    bool report = false;        // report to the host
    quint16 slideTop = 0;       // sliding page only
    quint16 slideBottom = 0;

    PageLink &link(SwipeDirection d);
    const PageLink &link(SwipeDirection d) const;
};

// The direction each of the four slots of a swipe record holds, for screen rotation 0..3
// (any other rotation counts as 0).
std::array<SwipeDirection, 4> swipeSlotOrder(int rotation);

// Writes the record into out (room for kMaxSize bytes) and returns its length: 23 for a
// sliding page, 19 for a swipe record, 0 when no link names a page.
int writeSwipeRecord(uchar *out, const PageSwipe &swipe, int rotation);

// Reads a record written by writeSwipeRecord with the same rotation back into its
// directions. False when the data do not hold a whole swipe or sliding page record.
bool readSwipeRecord(const uchar *data, int size, int rotation, PageSwipe *swipe);

}  // namespace pelmora
