#pragma once
// The engine's road to the element kinds. The kinds (emulator/elements) sit one layer
// above the engine, so the engine never names them: the elements layer registers one row
// of operations per kind code at start-up, and the element lists, the refresh, the touch
// tables and the frame loop call through these rows. A code without a row, or a row
// without the operation asked for, is skipped: an image may hold kinds this program does
// not run, and nothing is drawn for them.
//
// Everything here runs on the engine thread.

#include <QtGlobal>

namespace vimbrel {

// A display element (or the display record of a vice element) as the kinds receive it.
// The engine resolves where its parameters lie and bounds every span: `record` holds
// `recordSize` readable bytes (the record's own bytes, header and payload, as far as they
// lie in its list: never the records that follow it), `payload` holds
// `payloadSize` readable bytes. When fromVariableMemory is 1, payload points at the
// parameter block in the variable memory (after its length byte) and payloadSize is the
// block's count, cut where the memory ends; otherwise it is the record's own payload.
// Read fields through payloadU8/payloadU16: bytes outside the span read as 0.
struct ElementRecord {
    const quint8 *record = nullptr;   // type word at byte 0, parameterAddr at 2, length byte at 4
    int recordSize = 0;
    quint16 typeWord = 0;             // whole type word, flag nibble included
    quint16 parameterAddr = 0xFFFF;
    quint8 fromVariableMemory = 0;    // the "flag" of the kind functions
    const quint8 *payload = nullptr;
    int payloadSize = 0;
    int listOffset = 0;               // offset of the record in its list (the encoder wants it)
    quint16 ownerId = 0xFFFF;         // vice elements: the owner id; display records: 0xFFFF

    quint8 payloadU8(int index) const
    {
        return index >= 0 && index < payloadSize ? payload[index] : quint8(0);
    }
    quint16 payloadU16(int index) const  // little-endian
    {
        return quint16(payloadU8(index) | (payloadU8(index + 1) << 8));
    }
};

// The owner's rectangle on the screen that vice elements are drawn relative to.
struct ViceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the page refresh does with a display kind's records (flags of DisplayKindOps::refresh).
enum DisplayRefresh : quint8 {
    // The full pass draws the element again when its variable or block changed (changed).
    RedrawWhenChanged = 0x01,
    // The short pass after a write does so too, and brings its shadow up to date.
    RedrawAfterWrite = 0x02,
    // The full pass refills the kind's runtime record when its block changed (refill).
    RefillWhenChanged = 0x04,
    // Drawn when another page is rendered off screen (the sliding page's neighbours).
    DrawOffscreen = 0x08,
    // May stand in a vice list: drawn over its owner (drawVice) and kept in the shadow.
    ViceKind = 0x10,
};

// Operations of a display kind (codes 1..63: label 1, number 2, icon 3, ... see
// pelmora::elements::DisplayCode). Null where the kind has no such operation.
struct DisplayKindOps {
    // Loads the element (runtime-table kinds put it at the table's count and raise the
    // count) or draws it in the state of its variable (show kinds). `index` is the
    // element's running index among the elements of its kind in this pass of the list
    // (numberIndex for numbers, pngNumberIndex for pngNumbers, textrollCount for
    // textrolls). The encoder's load receives its record with listOffset set.
    void (*draw)(const ElementRecord &element, int index) = nullptr;
    // Runtime-table kinds (gif, RTC, Clock, uitimer, autoVar, needle): writes the
    // parameter fields of runtime record `index` again from the changed parameter block,
    // at the places draw puts them, adding the pop-up position to x and y while a pop-up
    // is open, as at load.
    void (*refill)(const ElementRecord &element, int index) = nullptr;
    // Draws the element as a vice element into composeLayer relative to its owner.
    void (*drawVice)(const ElementRecord &element, const ViceRect &owner) = nullptr;
    // Redraws runtime record `index` with the vice elements it owns (gif).
    void (*refreshOwned)(quint16 page, int index) = nullptr;
    // The vice owner id runtime record `index` holds, 0xFFFF for none (gif).
    quint16 (*runtimeOwnerId)(int index) = nullptr;
    // Advances the kind's elements of the current page by one frame; the frame loop ticks
    // the kinds in ascending tickOrder.
    void (*tick)() = nullptr;
    quint8 tickOrder = 0;

    // --- the page refresh --------------------------------------------------------------
    quint8 refresh = 0;  // DisplayRefresh flags
    // The counter of elementLists that numbers the kind's elements across the passes of a
    // page (number, pngNumber, textroll); null: each pass counts them from 0. The load and
    // the refresh both take an element's index from nextElementIndex (elementlists.h).
    quint8 *ordinal = nullptr;
    // Whether the element needs drawing again although its parameter block is unchanged:
    // its variable (or its vice owner's) changed. Null: never.
    bool (*changed)(quint16 page, const ElementRecord &element) = nullptr;
    // The shadow copy of the element's variables after a pass (the block is copied for
    // every kind); null: the variable span of the element lists.
    void (*shadowVariables)(const ElementRecord &element) = nullptr;
    // Runs for each of the kind's records after the full pass has refilled them
    // (`index` counts the kind's records).
    void (*afterRefresh)(const ElementRecord &element, int index) = nullptr;
    // On a page with an encoder, the short pass after a write runs it for each of the
    // kind's records with the exact type word (`index` counts them).
    void (*encoderRefresh)(const ElementRecord &element, int index) = nullptr;
    // As a vice element: whether it needs drawing again with its owner.
    bool (*viceChanged)(const ElementRecord &element) = nullptr;
    // --- loading -------------------------------------------------------------------------
    // Whether loading the element first copies its parameter block and its variable to
    // the shadow (and then draws it).
    bool readsParameters = false;
    // Loaded before every other record of the list, by the list's first record whose whole
    // type word is the kind's code; the page background then becomes the restore copy that
    // the page's selections are drawn over (the encoder).
    bool loadsFirst = false;
    // On a page whose encoder is loaded, records whose whole type word is the kind's code
    // are loaded again after the main pass, their block and variable copied to the shadow
    // first (icons drawn over the restore copy); `index` counts them.
    void (*encoderPageLoad)(const ElementRecord &element, int index) = nullptr;
    // Page-level elements that are loaded once when the page's list is read and never
    // drawn or refreshed (sound, camera window, video file). Null: none.
    void (*pageLoad)(const ElementRecord &element) = nullptr;
    // The bytes of the variable memory that the element shows and the shadow keeps: their
    // count, the first one's byte offset in *byteOffset. Null: none.
    quint32 (*variableSpan)(const ElementRecord &element, quint32 *byteOffset) = nullptr;
};

struct TouchListItem;

// The moments of a page refresh at which a touch kind's refresh runs.
enum class TouchRefreshStep : quint8 {
    None,
    Values,   // first: the kinds that follow their write variable (slider, rtouch)
    Owners,   // then the kinds whose pictures own vice elements (button, batVar)
    Late,     // after the vice shadow in the full pass, after Values in the short pass
};

// One refresh of the touch kinds: the page, whether the kinds clear their state byte, and
// whether an owner's changed vice elements redraw the element (full and short pass).
struct TouchRefreshPass {
    quint16 page = 0;
    bool clearState = false;
    bool ownerBranch = false;
};

// When the frame loop polls a kind's touch.
enum class TouchPoll : quint8 { None, First, Second };

// Operations of a touch kind (codes 0..15 of the touch type word AND 0xB0FF without
// 0x8000: page swipe 0, button 1, keypad 2, varAdj 3, slider 4, ...). Null where the kind
// has none.
struct TouchKindOps {
    // Polls the touch state for the kind's records of the touch tables (touchtables.h).
    void (*touch)() = nullptr;
    // slider_draw, slmenu_draw.
    void (*draw)(int index) = nullptr;
    // slmenu_loadIcons, rtouch_loadGeometry: what the kind reads before it draws.
    void (*prepare)(int index) = nullptr;
    // rtouch_draw at an angle in degrees.
    void (*drawAtAngle)(int index, int angle) = nullptr;
    // button_refresh, batVar_refresh: redraws record `index` when its vice elements changed.
    void (*refreshOwned)(quint16 page, int index) = nullptr;
    // Draws pressed record `index` released (its unpressed picture at its place) when a drag
    // of the slide menu takes the touch from it; null: the kind shows nothing for it.
    void (*drawReleased)(int index) = nullptr;

    // --- the kind's table (touchtables.h) -------------------------------------------------
    // Bytes of one record of the kind's table; 0: the kind keeps no table.
    int recordSize = 0;
    // The record begins with the short header (type word, length) instead of the nibble
    // header (flag nibble, type word, length).
    bool shortHeader = false;
    // Copies the payload's fields into a record whose header is written. Off screen (the
    // sliding page's neighbours) the kinds fill what the off-screen drawing reads.
    void (*fill)(const quint8 *payload, quint8 *record, bool offscreen) = nullptr;
    // Adds the pop-up position and draws what the element shows before it is touched,
    // right after record `index` is filled.
    void (*load)(int index, quint8 *record, bool offscreen) = nullptr;
    // Takes the kind's record from a page's touch list; null: the record goes into the
    // kind's table (fill, load). listStart runs before each page's list is walked.
    void (*listRecord)(const TouchListItem &item) = nullptr;
    void (*listStart)() = nullptr;
    // Rendered off screen for the sliding page's neighbours.
    bool drawnOffscreen = false;
    // A drag of the sliding page clears the state byte (dragClearsState) and closes the
    // keyboard (dragClosesKeyboard); a drag that takes over the touch clears the state and
    // active flag of kinds with pressState.
    bool dragClearsState = false;
    bool dragClosesKeyboard = false;
    bool pressState = false;
    TouchPoll poll = TouchPoll::None;
    quint8 pollRank = 0;  // order within its poll, ascending

    // --- the page refresh -----------------------------------------------------------------
    TouchRefreshStep refreshStep = TouchRefreshStep::None;
    void (*refresh)(const TouchRefreshPass &pass) = nullptr;
    // Copies the kind's write variables to the shadow after a pass.
    void (*shadowWriteVariables)() = nullptr;
};

// Operations that belong to no one row.
struct ElementHooks {
    void (*wavPlay)(quint16 code) = nullptr;           // sound code: 1..0x7FFF, bit 15 repeat
    void (*cameraPoll)() = nullptr;
    void (*encoderPoll)() = nullptr;
    void (*uitimerDraw)(int index) = nullptr;           // draws a timer's time
    void (*uitimerCarryOver)() = nullptr;               // before the uitimer table is emptied
    void (*slidemenuProLoad)(int mode) = nullptr;       // sizes and draws the strip
    void (*slidemenuProTouch)(int mode) = nullptr;
    void (*slidemenuProAnimate)() = nullptr;
    void (*slidemenuProDraw)(qint16 from, qint16 to) = nullptr;
    // Empties the display runtime tables (gif, textroll, Clock, RTC, curve, needle,
    // uitimer, autoVar) and the kinds' own page state; page switching and pop-ups call it.
    void (*emptyRuntimeTables)() = nullptr;
};

// Operations of the page switching and the frame loop that the lists, the touch tables
// and the sliding page call. Null ones do nothing.
struct PageOps {
    void (*switchPageIfValid)(quint16 page) = nullptr;
    // Draws another page with its elements into pageBackgroundLayer and displayLayer
    // (the sliding page's neighbours).
    void (*renderPageOffscreen)(quint16 page) = nullptr;
    // Hands displayLayer to the window as a frame (the release animation of a drag).
    void (*emitFrame)() = nullptr;
    void (*sendToHost)(const quint8 *frame, int length) = nullptr;
    // Pauses the engine thread (the release animation); tests leave it null.
    void (*sleepMicroseconds)(int microseconds) = nullptr;
    // The real-time clock's once-a-second flag as the RTC elements see it (vice RTCs are
    // redrawn with their owner when it is set).
    bool (*rtcSecondFlag)() = nullptr;
};

constexpr int kDisplayKindSlots = 64;
constexpr int kTouchKindSlots = 16;

// Registration (start-up, tests). Codes outside the slots are ignored.
void registerDisplayKind(int code, const DisplayKindOps &ops);
void registerTouchKind(int code, const TouchKindOps &ops);
void setElementHooks(const ElementHooks &hooks);
void setPageOps(const PageOps &ops);
// Forgets every row and hook.
void resetElementDispatch();

// The row of a code, or null when the code is outside the slots or has no row.
const DisplayKindOps *displayKindOps(int code);
const TouchKindOps *touchKindOps(int code);
const ElementHooks &elementHooks();
const PageOps &pageOps();

}  // namespace vimbrel
