// slidemenuPro: a slide area that shows a window of a larger content picture (a page
// picture); the finger scrolls it along one axis, stopping at the content's ends or wrapping
// around. The touch elements and icons of the content (slideFlag) are drawn into the content
// and hit at their scrolled place (touchHit), so the area scrolls a panel of buttons. A press
// in the area stays with the element under it until the finger has moved more than 25
// pixels along the axis; then the drag takes the touch.

#include "emulator/elements/touchkinds/slidemenupro.h"

#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/touchtables.h"
#include "shared/kindrecords.h"

namespace vimbrel::elements {

namespace {

namespace smp = pelmora::records::slidemenuPro;

constexpr int kDragDistance = 25;
// The content layers are made for pictures up to this many pixels (a picture of an image
// cannot ask for more memory than that).
constexpr qint64 kMostContentPixels = qint64(16) * 1024 * 1024;

// The drag of the slide menu shown: whether a finger pressed in the area is followed
// (tracking) and drives the content (dragging), its last coordinate along the axis and the
// position that follows the finger. Tracking is a flag of its own: a finger may well leave
// the screen at coordinate 0, and the touch is freed after every press all the same.
struct SlideMenuDrag {
    bool tracking = false;
    bool dragging = false;
    quint16 lastCoordinate = 0;
    int targetOffset = 0;
};
SlideMenuDrag drag;

int field(const pelmora::records::Field &f)
{
    const SlidemenuProRecord &s = touchTables.slidemenuPro;
    return int(pelmora::records::getField(s.payload, int(sizeof s.payload), f));
}

struct Area {
    int x1, y1, x2, y2;
    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
};
Area area() { return {field(smp::left), field(smp::top), field(smp::right), field(smp::bottom)}; }

bool horizontal() { return field(smp::direction) & 0x01; }
bool looping() { return field(smp::direction) & 0x80; }

// Content length and area extent along the axis.
int contentLength()
{
    const SlidemenuProRecord &s = touchTables.slidemenuPro;
    return horizontal() ? s.contentWidth : s.contentHeight;
}
int areaExtent() { return horizontal() ? area().width() : area().height(); }

// Shows the window of the content at `offset` along the axis. A looping menu shows the
// content's start after its end.
void showAt(int offset)
{
    const SlidemenuProRecord &s = touchTables.slidemenuPro;
    const QImage &content = engine.layers.overlayLayer;
    if (!s.present || content.isNull())
        return;
    const Area a = area();
    const int w = a.width(), h = a.height();
    switch (field(smp::direction)) {
    case 0x00:
        blitToDisplay(0, offset, content, a.x1, a.y1, w, h);
        break;
    case 0x01:
        blitToDisplay(offset, 0, content, a.x1, a.y1, w, h);
        break;
    case 0x80:
    case 0x81: {
        // The window is put together in the compose layer (the content, then its start
        // again after its end) and shown in one transfer.
        QImage &compose = engine.layers.composeLayer;
        const bool across = field(smp::direction) == 0x81;
        const int length = across ? s.contentWidth : s.contentHeight;
        const int extent = across ? w : h;
        const int first = qBound(0, length - offset, extent);
        if (across) {
            copyLayerRect(offset, 0, content, 0, 0, first, h, compose);
            copyLayerRect(0, 0, content, first, 0, extent - first, h, compose);
        } else {
            copyLayerRect(0, offset, content, 0, 0, w, first, compose);
            copyLayerRect(0, 0, content, 0, first, w, extent - first, compose);
        }
        blitToDisplay(0, 0, compose, a.x1, a.y1, w, h);
        break;
    }
    default:
        break;
    }
}

void slidemenuPro_draw(qint16 xOffset, qint16 yOffset) { showAt(horizontal() ? xOffset : yOffset); }

void slidemenuPro_load(int)
{
    SlidemenuProRecord &s = touchTables.slidemenuPro;
    drag = SlideMenuDrag();
    s.shownOffset = 0;
    // The content is a page's picture: a pageGoto at or past the page count names none, and
    // the menu is not run as for a picture of no pixels.
    const int page = field(smp::pageGoto);
    const PictureDescriptor d = page < pageCount() ? pagePictureDescriptor(quint32(page)) : PictureDescriptor();
    s.contentWidth = d.width;
    s.contentHeight = d.height;
    const qint64 pixels = qint64(d.width) * d.height;
    if (pixels == 0 || pixels > kMostContentPixels) {
        // No content to show: the menu is not run.
        s.present = 0;
        engine.slidemenuProPresent = 0;
        return;
    }
    DrawingLayers &l = engine.layers;
    l.overlayLayer = QImage(d.width, d.height, QImage::Format_ARGB32_Premultiplied);
    l.overlayLayer.fill(Qt::transparent);
    l.overlayBackdropLayer = l.overlayLayer.copy();
    if (engine.colourFormat > 1)
        return;
    drawPictureOnto(d.width, d.height, d.address, d.length, d.format, 5, 0, 0, d.width, d.height,
                    l.overlayBackdropLayer);
    drawPictureOnto(d.width, d.height, d.address, d.length, d.format, 5, 0, 0, d.width, d.height, l.overlayLayer);
    showAt(0);
}

// The finger pressed in the area has moved more than 25 pixels along the axis: the element
// that held the press lets go (drawn released, its press forgotten) and the drag takes the
// touch.
void startDrag(quint16 coordinate)
{
    drag.lastCoordinate = coordinate;
    for (int code = 1; code < kTouchTableCount; ++code) {
        const TouchKindOps *ops = touchKindOps(code);
        const TouchTable *t = touchTable(code);
        if (ops && ops->pressState && ops->drawReleased && t && t->state)
            ops->drawReleased(t->activeIndex);
    }
    clearPressedTouchState();
    drag.dragging = true;
    touchTables.touchBusy = 1;
}

// One step of the drag: the content follows the finger; a menu that stops at its ends
// stays within them, a looping one wraps.
void follow(quint16 coordinate)
{
    const int d = qint16(quint16(drag.lastCoordinate - coordinate));
    if (d == 0)
        return;
    drag.lastCoordinate = coordinate;
    const int length = contentLength();
    int t = drag.targetOffset + d;
    int q = 0;
    if (!looping()) {
        t = qMax(0, qMin(t, length - areaExtent()));
        q = t & ~3;
    } else {
        q = t - t % 4;
        if (q > length)
            t = q - length;
        if (t < 0)
            t = t + length - t % 4;
        q = t - t % 4;
    }
    drag.targetOffset = t;
    touchTables.slidemenuPro.shownOffset = qint16(q);
}

void slidemenuPro_touch(int)
{
    const SlidemenuProRecord &s = touchTables.slidemenuPro;
    if (!s.present)
        return;
    const TouchState &touch = engineRuntime.touch;
    const quint16 c = horizontal() ? touch.x : touch.y;
    if (touch.touchDown != 1) {
        if (drag.dragging) {
            // The content stays where the finger left it; the touch is freed in the next pass.
            drag.dragging = false;
        } else if (drag.tracking) {
            touchTables.touchBusy = 0;
            drag.tracking = false;
        }
        return;
    }
    if (drag.dragging) {
        follow(c);
        return;
    }
    const Area a = area();
    const TouchTable *slider = touchTable(TouchSlider);
    if (touch.x < a.x1 || touch.x > a.x2 || touch.y < a.y1 || touch.y > a.y2 || (slider && slider->activeFlag))
        return;
    if (!drag.tracking) {
        drag.tracking = true;
        drag.lastCoordinate = c;
    }
    const int moved = int(drag.lastCoordinate) - int(c);
    if (qAbs(moved) <= kDragDistance)
        return;
    startDrag(c);
}

// The frame loop's step after the touch: the content shown where the finger put it.
void slidemenuPro_animate()
{
    if (touchTables.slidemenuPro.present)
        showAt(drag.targetOffset);
}

}  // namespace

void registerSlidemenuProHooks()
{
    drag = SlideMenuDrag();
    ElementHooks hooks = elementHooks();
    hooks.slidemenuProLoad = slidemenuPro_load;
    hooks.slidemenuProTouch = slidemenuPro_touch;
    hooks.slidemenuProAnimate = slidemenuPro_animate;
    hooks.slidemenuProDraw = slidemenuPro_draw;
    setElementHooks(hooks);
}

}  // namespace vimbrel::elements
