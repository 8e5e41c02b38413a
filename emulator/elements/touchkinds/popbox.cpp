// popbox: a key that opens another page as a pop-up over the screen at a given corner,
// optionally darkening the screen first and optionally wiping the last pop-up's area. It
// acts at its release and when the host fires it through 0x700D.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/touchtables.h"

#include <QPainter>

#include <cstring>

namespace vimbrel::elements {

namespace {

// Record places (touchtables.h: nibble header, fields from byte 6). Right and bottom are
// exclusive: the designer stores the corner plus the size.
constexpr int kReturnValueAt = 14;
constexpr int kUnpressedIconAt = 16;
constexpr int kPressedIconAt = 18;
constexpr int kPageGotoAt = 20;
constexpr int kBoxXAt = 22;
constexpr int kBoxYAt = 24;
constexpr int kOptionsAt = 26;
constexpr int kRecordSize = 28;
constexpr quint8 kDimming = 0x01;
constexpr quint8 kClearLastBox = 0x02;
constexpr quint16 kReportingPopbox = 0xC008;
constexpr quint16 kNone = 0xFFFF;
// Models above this index darken the screen and keep a copy of it.
constexpr quint8 kLastPlainModel = 2;
constexpr int kDimmingAlpha = 125;

namespace pf = pelmora::records::popbox;
const TouchFieldCopy kFields[] = {fieldSpan(6, pf::left, pf::options)};

// Whether the touch lies in the record's rectangle, right and bottom edges excluded.
bool popboxHit(const quint8 *r)
{
    const quint16 x1 = recordU16(r, kX1At), x2 = recordU16(r, kX2At);
    const quint16 y1 = recordU16(r, kY1At), y2 = recordU16(r, kY2At);
    if (x2 <= x1 || y2 <= y1)
        return false;
    return touchHit(x1, quint16(x2 - 1), y1, quint16(y2 - 1), r[kSlideFlagAt]);
}

bool savesScreen() { return engine.modelIndex > kLastPlainModel; }

// The screen as it now stands becomes the page background and the saved screen.
void keepScreen()
{
    DrawingLayers &l = engine.layers;
    l.pageBackgroundLayer = l.displayLayer.copy();
    l.popupSaveLayer = l.displayLayer.copy();
}

void darkenScreen()
{
    QImage &display = engine.layers.displayLayer;
    if (display.isNull())
        return;
    QPainter painter(&display);
    painter.fillRect(display.rect(), QColor(0, 0, 0, kDimmingAlpha));
}

// Puts the saved screen back over the area of the pop-up recorded last.
void clearLastBox()
{
    const PopupWindow &popup = engine.popupWindow;
    const PictureDescriptor d = pagePictureDescriptor(popup.page);
    DrawingLayers &l = engine.layers;
    copyLayerRect(popup.x, popup.y, l.popupSaveLayer, popup.x, popup.y, d.width, d.height, l.displayLayer);
}

void release(const quint8 *r)
{
    if (recordU16(r, kTypeWordAt) == kReportingPopbox) {
        const quint16 value = recordU16(r, kReturnValueAt);
        const quint8 data[4] = {0xFF, 0xFF, quint8(value >> 8), quint8(value)};
        sendHostReport(data, 4);
    }
    drawTouchIcon(r, kUnpressedIconAt, -1, false);
    const quint8 options = r[kOptionsAt];
    if (savesScreen() && (options & kDimming)) {
        darkenScreen();
        keepScreen();
    }
    if (options & kClearLastBox)
        clearLastBox();
    const quint16 page = recordU16(r, kPageGotoAt);
    if (page != kNone)
        openPopupIfValid(page, recordU16(r, kBoxXAt), recordU16(r, kBoxYAt));
}

void popbox_touch()
{
    TouchTable &t = *touchTable(TouchPopbox);
    if (engineRuntime.touch.touchDown == 1) {
        for (int i = 0; i < t.count; ++i) {
            const quint8 *r = t.record(i);
            if (!r || t.state != 0 || touchTables.touchBusy != 0 || !popboxHit(r))
                continue;
            drawTouchIcon(r, kPressedIconAt, -1, false);
            t.state = 1;
            t.activeIndex = quint8(i);
            touchTables.touchBusy = 1;
        }
    }

    // The host's popbox takes the press; its release below opens it (at once when no
    // finger is down).
    const int fired = takeHostTrigger(t);
    if (fired >= 0) {
        if (engine.popupWindow.open == 0 && savesScreen()) {
            if (t.record(fired)[kOptionsAt] & kDimming)
                darkenScreen();
            keepScreen();
        }
        t.state = 1;
        t.activeIndex = quint8(fired);
        touchTables.touchBusy = 1;
    }

    if (!touchReleaseDue(t) || !t.record(t.activeIndex))
        return;
    // A copy: the pop-up refills the table.
    quint8 r[kRecordSize];
    std::memcpy(r, t.record(t.activeIndex), sizeof r);
    touchEndPress(t);
    release(r);
}

}  // namespace

void registerPopbox()
{
    TouchKindOps o;
    o.recordSize = kRecordSize;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, 1, p, r); };
    o.load = [](int, quint8 *r, bool offscreen) {
        addPopupToCorners(r, false);
        drawTouchIcon(r, kUnpressedIconAt, -1, offscreen);
    };
    o.touch = popbox_touch;
    o.drawnOffscreen = true;
    o.poll = TouchPoll::First;
    o.pollRank = 4;
    registerTouchKind(TouchPopbox, o);
}

}  // namespace vimbrel::elements
