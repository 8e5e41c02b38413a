#pragma once
// Drawing a vice owner with the vice elements it owns: the owner's elements over its
// rectangle, and an icon of the icon part with its vice elements over it. The page refresh,
// the touch elements (button and batVar pictures) and the element kinds call it.

#include <QtGlobal>

namespace vimbrel {

// Draws the vice elements of the page whose owner id is `owner`, relative to the owner's
// rectangle, into composeLayer (through the kinds' drawVice).
void drawViceElements(quint16 page, quint16 owner, int x, int y, int width, int height);

// Draws icon n at (x, y) with the vice elements of the owner over it. An icon that is not
// in the image (no descriptor, or format 255) draws nothing at all.
void drawIconWithVice(int icon, int x, int y, quint16 owner, quint8 overlay);

}  // namespace vimbrel
