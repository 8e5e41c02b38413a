/*
 * Keeps one row of operations for each display code (0..63) and each touch code (0..15) in
 * file-scope arrays, each paired with a flag saying whether the slot was registered, plus one set
 * of hooks and page operations. Registration copies the row into its slot and sets the flag.
 * Lookups return a slot only when it is in range and flagged, otherwise null. resetElementDispatch
 * clears every slot and flag and the hooks.
 */
#include "emulator/engine/elementdispatch.h"

namespace vimbrel {

namespace {

// The rows the elements layer registered, and whether a slot holds one.
DisplayKindOps displayRows[kDisplayKindSlots];
// Kept apart from the rows so a registered row whose operations are all null is still found.
bool displayRowSet[kDisplayKindSlots] = {};
TouchKindOps touchRows[kTouchKindSlots];
bool touchRowSet[kTouchKindSlots] = {};
ElementHooks hooks;
PageOps pageOperations;

}  // namespace

void registerDisplayKind(int code, const DisplayKindOps &ops)
{
    if (code < 0 || code >= kDisplayKindSlots)
        return;
    // Registering a code again overwrites its row.
    displayRows[code] = ops;
    displayRowSet[code] = true;
}

void registerTouchKind(int code, const TouchKindOps &ops)
{
    if (code < 0 || code >= kTouchKindSlots)
        return;
    touchRows[code] = ops;
    touchRowSet[code] = true;
}

void setElementHooks(const ElementHooks &newHooks) { hooks = newHooks; }
void setPageOps(const PageOps &ops) { pageOperations = ops; }

void resetElementDispatch()
{
    for (int i = 0; i < kDisplayKindSlots; ++i) {
        displayRows[i] = DisplayKindOps();
        displayRowSet[i] = false;
    }
    for (int i = 0; i < kTouchKindSlots; ++i) {
        touchRows[i] = TouchKindOps();
        touchRowSet[i] = false;
    }
    hooks = ElementHooks();
    pageOperations = PageOps();
}

const DisplayKindOps *displayKindOps(int code)
{
    // A code such as 64 or -1 yields null before any array is read.
    return code >= 0 && code < kDisplayKindSlots && displayRowSet[code] ? &displayRows[code] : nullptr;
}

const TouchKindOps *touchKindOps(int code)
{
    return code >= 0 && code < kTouchKindSlots && touchRowSet[code] ? &touchRows[code] : nullptr;
}

const ElementHooks &elementHooks() { return hooks; }
const PageOps &pageOps() { return pageOperations; }

}  // namespace vimbrel
