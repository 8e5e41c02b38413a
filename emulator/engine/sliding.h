#pragma once
// Dragging a sliding page sideways: the strip layer holds the left neighbour at x 0, the
// page itself at x = screenWidth and the right neighbour at 2 x screenWidth (rendered by
// loadTouchElements); while the finger drags, the window of the strip under it is shown in
// the page's slide band, and on release the page either moves on to the neighbour or snaps
// back. Engine thread only.

#include <QtGlobal>

namespace vimbrel {

struct SlideDrag {
    quint8 dragActive = 0;
    quint16 lastTouchX = 0;     // the press point, 0 = none
    quint16 slidePosition = 0;  // x of the window's left edge in the strip
    quint16 drawnPosition = 0;  // the position last drawn, a multiple of 4
};
extern SlideDrag slideDrag;

void resetSlideDrag();

// One step of the drag, once per frame while the page has a sliding page record: touchDown
// and touchX are the touch state the frame took from the window's requests. A move of more
// than 25 pixels from the press point starts a drag (the other touch kinds then let go);
// on release the page switches (switchPageIfValid of PageOps) to the right neighbour when
// the window stands more than 3/10 of a screen right of the page, to the left one when it
// stands more than 3/10 left of it, and snaps back otherwise. The release animations hand a
// frame to the window (PageOps::emitFrame) after each 4-pixel step.
void slidePage_drag(bool touchDown, quint16 touchX);

}  // namespace vimbrel
