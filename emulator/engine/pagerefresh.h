#pragma once
// Showing variable changes on the page loaded last: every element's variable, and its
// parameter block when it lies in the variable memory, is compared with variableShadow (the
// values last drawn); an element is redrawn, or its runtime record refilled, only when one
// of its bytes differs, and the shadow is then brought up to date. Also the vice elements,
// drawn over the icon or touch element that owns them, and the off-screen renderer of a
// page's display elements for the sliding page. Every range compared or copied is cut where
// the variable memory ends. Engine thread only.

#include "emulator/engine/elementdispatch.h"

#include <QtGlobal>

namespace vimbrel {

// The full pass: display list, uitimers, sliders, rtouches, buttons, batVars, gifs, vice
// elements, slmenus, then the shadow. The frame loop calls it about every 210 ms with the
// current page; RTC_tick and batVar_touch call it too.
void refreshPage(quint16 page);

// The short pass that a touch element, the encoder or an autoVar runs right after it wrote a
// variable (current page).
void refreshPageAfterWrite(quint16 page);

// 1 when a vice element of the owner needs redrawing (its variable or block changed, or the
// clock's second passed for an RTC), else 0.
quint8 viceOwnerVariablesChanged(quint16 page, quint16 owner);

// Copies the variables and blocks of the page's vice elements to the shadow.
void updateViceShadow(quint16 page);

// Reads page P's display list and draws its label, number, icon, pngNumber, qrcode,
// progress, rProgress and bitIcon records (type words without flag bits), without shadow
// copies. The off-screen rendering of a sliding page's neighbours calls it.
void renderDisplayElements(quint16 page);

}  // namespace vimbrel
