/*
 * Follows a sideways finger drag over a sliding page and moves to a neighbouring page when the
 * finger lets go. slidePage_drag runs once per frame. The first touched frame records a press
 * point, and a later frame more than kStartDistance away starts the drag. startDrag copies the
 * display into the middle of the strip layer, follow moves the shown window with the finger, and
 * release animates to a neighbour or back to the page. All progress lives in slideDrag, and
 * touchBusy holds off other touch handling for the length of the drag.
 */
#include "emulator/engine/sliding.h"

#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/touchtables.h"

namespace vimbrel {

SlideDrag slideDrag;

namespace {

// The move must exceed this distance, so a move of exactly 25 pixels does not start a drag.
constexpr int kStartDistance = 25;
constexpr int kStep = 4;
constexpr int kAnimationPauseMicroseconds = 400;
// Host reports are sent only for sliding pages whose record carries this type word.
constexpr quint16 kReportTypeWord = 0xC00C;

// The strip window at position onto the slide band of the screen.
void showStripAt(int position)
{
    // The band shown runs from areaTop to areaBottom across the full screen width, taken from the
    // strip at the given position.
    const SlidingPageRecord &s = touchTables.slidingPage;
    blitToDisplay(position, s.areaTop, engine.layers.slideStripLayer, 0, s.areaTop, engine.screenWidth,
                  int(s.areaBottom) - int(s.areaTop));
}

void showAnimated(int position)
{
    showStripAt(position);
    const PageOps &ops = pageOps();
    // The pause and the frame hand-off are each skipped when their PageOps hook is not set.
    if (ops.sleepMicroseconds)
        ops.sleepMicroseconds(kAnimationPauseMicroseconds);
    if (ops.emitFrame)
        ops.emitFrame();
}

void reportToHost(quint16 returnValue)
{
    // The return value goes big-endian into the last two bytes of the frame.
    if (touchTables.slidingPage.typeWord != kReportTypeWord || !pageOps().sendToHost)
        return;
    quint8 frame[8] = {0, 0, 0, 0x41, 0xFF, 0xFF, quint8(returnValue >> 8), quint8(returnValue)};
    pageOps().sendToHost(frame, 5);
}

void switchTo(quint16 page)
{
    if (pageOps().switchPageIfValid)
        pageOps().switchPageIfValid(page);
}

void startDrag(quint16 touchX)
{
    // touchBusy and the cleared press state keep the other touch kinds from acting during the
    // drag. The page as it stands is copied to strip x = screenWidth, between the two neighbours.
    slideDrag.dragActive = 1;
    touchTables.touchBusy = 1;
    clearPressedTouchState();
    engine.popupWindow.open = 0;
    slideDrag.lastTouchX = touchX;
    copyToSlideStrip(0, 0, engine.layers.displayLayer, engine.screenWidth, 0, engine.screenWidth,
                     engine.screenHeight);
}

void follow(quint16 touchX)
{
    if (touchX == slideDrag.lastTouchX)
        return;
    const SlidingPageRecord &s = touchTables.slidingPage;
    const int w = engine.screenWidth;
    // Moving the finger left moves the window right, towards the right neighbour. With w 480,
    // position 480, last 200 and touch 150, the result is 530.
    int position = int(slideDrag.slidePosition) + int(slideDrag.lastTouchX) - int(touchX);
    slideDrag.lastTouchX = touchX;
    // The window never leaves the strip, nor passes the page towards a missing neighbour.
    position = qBound(0, position, 2 * w);
    // 0xFFFF marks a missing neighbour, so the window may not pass the page on that side.
    if (s.rightPage == 0xFFFF)
        position = qMin(position, w);
    if (s.leftPage == 0xFFFF)
        position = qMax(position, w);
    slideDrag.slidePosition = quint16(position);
    // Drawing follows in 4-pixel steps towards the rounded-down target (530 gives 528), showing
    // each step in turn.
    const int target = position & ~(kStep - 1);
    int drawn = slideDrag.drawnPosition;
    while (drawn != target) {
        drawn += drawn < target ? kStep : -kStep;
        showStripAt(drawn);
    }
    slideDrag.drawnPosition = quint16(target);
}

void release()
{
    slideDrag.dragActive = 0;
    touchTables.touchBusy = 0;
    clearPressedTouchState();
    const SlidingPageRecord &s = touchTables.slidingPage;
    const int w = engine.screenWidth;
    const int position = slideDrag.slidePosition;
    const int drawn = slideDrag.drawnPosition;
    // With w 480, a position above 624 goes right and one below 336 goes left.
    if (position > w + 3 * w / 10) {
        // Steps up from drawn and stops short of 2w. From 628 the last frame shown is 956, and the
        // page switch draws the rest.
        for (int k = 0; kStep * k < 2 * w - drawn; ++k)
            showAnimated(drawn + kStep * k);
        slideDrag.slidePosition = quint16(w);
        reportToHost(s.rightReturnValue);
        switchTo(s.rightPage);
    } else if (position < 7 * w / 10) {
        for (int k = 0; drawn > kStep * k; ++k)
            showAnimated(drawn - kStep * k);
        slideDrag.slidePosition = quint16(w);
        reportToHost(s.leftReturnValue);
        switchTo(s.leftPage);
    } else if (drawn != w) {
        // Steps towards w until less than one step remains, then lands exactly on w.
        for (int at = drawn; at != w && qAbs(at - w) >= kStep; at += at < w ? kStep : -kStep)
            showAnimated(at);
        showAnimated(w);
    }
    // Recentres the window and clears the press point, so the next touch starts afresh.
    slideDrag.slidePosition = quint16(w);
    slideDrag.drawnPosition = quint16(w);
    slideDrag.lastTouchX = 0;
}

}  // namespace

void resetSlideDrag() { slideDrag = SlideDrag(); }

void slidePage_drag(bool touchDown, quint16 touchX)
{
    // While no drag is active, both positions are reset to the page each frame. A press at x 0 is
    // taken as no press point and gets recorded again on the next frame.
    if (touchDown) {
        if (slideDrag.dragActive) {
            follow(touchX);
            return;
        }
        slideDrag.slidePosition = slideDrag.drawnPosition = engine.screenWidth;
        if (slideDrag.lastTouchX == 0) {
            slideDrag.lastTouchX = touchX;
            return;
        }
        if (qAbs(int(touchX) - int(slideDrag.lastTouchX)) <= kStartDistance)
            return;
        startDrag(touchX);
        return;
    }
    if (slideDrag.dragActive)
        release();
    else
        slideDrag.lastTouchX = 0;
}

}  // namespace vimbrel
