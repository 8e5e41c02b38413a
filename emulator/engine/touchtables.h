#pragma once
// The touch element tables of the page loaded last: one table of fixed-size records per
// touch kind, filled from the page's touch list, and three single records for page-level
// touch behaviour (the page swipe, the sliding page and the slidemenuPro strip). The touch
// kinds (emulator/elements) work only on these tables.
//
// Records keep the byte layout the touch kinds read (little-endian fields). Most begin with
// the nibble header: byte 0 the flag nibble (type word bits 8-11), bytes 2-3 the type word,
// byte 4 the payload length, fields from byte 6; kbkey, slmenu and rtouch records begin
// with the short header: bytes 0-1 the type word, byte 2 the length, fields from byte 4.
// Fields the loader does not fill keep what the table held; the kinds fill them.
//
// Each table is sized by the designer's per-page capacity of its kind, so every record an
// image built by the designer holds fits; a record beyond the capacity is skipped. The
// touch list is read whole, at its stored length. Engine thread only.

#include "shared/swiperecord.h"

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

namespace vimbrel {

enum TouchKindCode : int {
    TouchPageSwipe = 0, TouchButton = 1, TouchKeypad = 2, TouchVarAdj = 3, TouchSlider = 4, TouchKbkey = 5,
    TouchSlmenu = 6, TouchRtouch = 7, TouchPopbox = 8, TouchEnkeyB = 9, TouchCnkeyB = 10, TouchBatVar = 11,
    TouchSlidingPage = 12, TouchSlidemenuPro = 15,
};

constexpr int kTouchTableCount = 12;  // codes 1..11 (slot 0 unused)

struct TouchTable {
    quint16 count = 0;  // varAdj holds up to 256 records
    // slider, rtouch, slmenu: set by the kind while it follows a finger on record activeIndex.
    // button, batVar: activeIndex is the pressed record while `state` is set.
    quint8 activeFlag = 0;
    quint8 activeIndex = 0;
    // The kind's own state byte: the pressed flag of button, varAdj, kbkey, batVar, ...;
    // the slider's third state byte. The loader and the sliding page clear it.
    quint8 state = 0;
    // keypad, enkeyB, cnkeyB: the keyboard is open; its input is active.
    quint8 open = 0;
    quint8 inputActive = 0;
    int recordSize = 0;
    int capacity = 0;
    std::vector<quint8> bytes;  // capacity x recordSize

    // Record i, or null outside 0..capacity-1.
    quint8 *record(int i) { return i >= 0 && i < capacity ? bytes.data() + size_t(i) * size_t(recordSize) : nullptr; }
    const quint8 *record(int i) const
    {
        return i >= 0 && i < capacity ? bytes.data() + size_t(i) * size_t(recordSize) : nullptr;
    }
};

// The page swipe record, by meaning: each direction's link as the designer named it.
struct PageSwipeRecord {
    quint8 present = 0;
    quint16 typeWord = 0;
    pelmora::PageSwipe links;
};

// The sliding page. rightPage is the page the strip shows right of the current one, reached
// when the finger moves left: the designer's "left" link (the target of a left swipe);
// leftPage is its "right" link.
struct SlidingPageRecord {
    quint8 present = 0;
    quint16 typeWord = 0;   // 0xC00C: report to the host
    quint8 length = 0;
    quint16 rightPage = 0xFFFF;
    quint16 rightReturnValue = 0;
    quint16 leftPage = 0xFFFF;
    quint16 leftReturnValue = 0;
    quint16 areaTop = 0;
    quint16 areaBottom = 0;
};

// The slidemenuPro strip: its payload as the list holds it, and room for what
// slidemenuPro_load computes.
struct SlidemenuProRecord {
    static constexpr int kPayloadRoom = 64;
    quint8 present = 0;
    quint16 typeWord = 0;
    quint8 length = 0;
    quint8 payload[kPayloadRoom] = {};  // payload bytes (what lies past the room is dropped)
    quint8 runtime[64] = {};            // the kind's own fields
    // What the hit test of the content's touch elements reads: the size of the content
    // picture and the scroll offset last shown (the slidemenuPro kind keeps them).
    quint16 contentWidth = 0;
    quint16 contentHeight = 0;
    qint16 shownOffset = 0;
};

struct TouchTables {
    TouchTable tables[kTouchTableCount];
    PageSwipeRecord pageSwipe;
    SlidingPageRecord slidingPage;
    SlidemenuProRecord slidemenuPro;
    // The touch is taken: by the pressed element of a touch kind or by a sliding-page drag.
    // While it is set no other element can be pressed.
    quint8 touchBusy = 0;
    bool sized = false;    // resetTouchTables has sized the tables
};

extern TouchTables touchTables;

// The table of a touch kind code 1..11, or null.
TouchTable *touchTable(int code);
// The record size of a kind's table as its row of the dispatch table gives it; 0 for codes
// without a row or a table.
int touchRecordSize(int code);

// Sizes the tables by the registered kinds and zeroes every record, count, flag and single
// record (program start, tests).
void resetTouchTables();
// Empties the tables for a new page: counts, state bytes and flags 0, single records
// absent; record bytes are kept (page switching, pop-ups).
void emptyTouchTables();
// Clears the pressed and active state of the tables of kinds with a pressed state (a drag
// takes over the touch).
void clearPressedTouchState();

// Reads page P's touch list into the tables, draws the touch elements that show something
// before they are touched, renders a sliding page's neighbours into slideStripLayer and reads
// the page's vice list. Called by page switching and pop-ups (before loadDisplayElements)
// and by the keyboards for their keyboard page.
void loadTouchElements(quint16 page);

// Draws page P's records of the kinds drawn off screen, without flag bits and without vice
// elements, into the tables (the sliding page's neighbours).
void renderTouchElements(quint16 page);

// --- for the touch kinds -------------------------------------------------------------------

// One record of a page's touch list: type word, length and a zero-padded copy of its payload,
// with the list and the record's offset in it.
struct TouchListItem {
    quint16 typeWord = 0;
    quint8 length = 0;
    quint8 payload[256] = {};
    const QByteArray *list = nullptr;
    int offset = 0;
};
// The kind code of a list record: its type word AND 0xB0FF without 0x8000.
int touchItemCode(const TouchListItem &item);

// Puts the record into its kind's table (skipped beyond the capacity, or when the kind keeps
// no table): the header, then the kind's fill and load.
void addTouchTableRecord(const TouchListItem &item, bool offscreen);

// One run of payload bytes copied into a record; u24 fields copy 3 bytes and clear the fourth.
struct TouchFieldCopy {
    quint8 at;
    quint8 from;
    quint8 count;
    bool u24 = false;
};
void copyTouchFields(const TouchFieldCopy *fields, int count, const quint8 *payload, quint8 *record);

// While a pop-up is open: its position added to the corners at 6, 8, 10, 12 (unless x1 is
// 0xFFFF and not always), or to the x and y words at the given offsets.
void addPopupToCorners(quint8 *record, bool always);
void addPopupToPoints(quint8 *record, std::initializer_list<int> xs, std::initializer_list<int> ys);
// Draws the icon at iconAt of the record at its corner (6, 8), with the vice elements of the
// owner at ownerAt (-1: none); off screen without the flag nibble and without vice elements.
void drawTouchIcon(const quint8 *record, int iconAt, int ownerAt, bool offscreen);
// The page picture of `page` becomes the current one (and the page the current page).
void setCurrentPagePicture(quint16 page, bool setPageNumber);

// A touch element whose write variable changed may be drawn unless a finger drives it.
bool touchMayRedraw(const TouchTable &table, int index);
// Whether the variable whose address is the record's word at `at` changed since drawn.
bool touchWriteVariableChanged(const quint8 *record, int at);
// Copies the variables whose addresses the records of table `code` hold at `at` to the shadow.
void copyTouchWriteVariablesToShadow(int code, int at);

// Who asks for an rtouch's angle: the page load holds the final angle at 359 at most, the
// refresh takes it as it stands.
enum class RtouchAngleFor { PageLoad, Refresh };
// The angle of an rtouch for a value between its signed limits (degrees).
quint16 rtouchAngle(int value, qint16 minimum, qint16 maximum, quint16 startAngle, quint16 finalAngle,
                    RtouchAngleFor use);

}  // namespace vimbrel
