#pragma once
// Joins the frame loop and page switching to the element lists, touch tables, refresh and
// sliding page, and those back to page switching: the frame hooks that call the element
// kinds through the dispatch table, and the page operations the lists call.

#include "emulator/engine/engineruntime.h"

#include <functional>

namespace vimbrel {

// Frame hooks that call the element lists, the touch tables, the refresh and the kinds'
// rows of the dispatch table.
FrameHooks elementRuntimeHooks();

// Gives the lists and the sliding page their page operations; emitFrame hands the display
// layer to the window (empty: not handed).
void installPageOps(void (*emitFrame)());

}  // namespace vimbrel
