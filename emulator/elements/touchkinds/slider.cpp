// slider: a bar that fills from one of four edges by the share of a signed variable between
// its limits, with an optional knob on an optional background; dragging along the touch
// range writes the value at the finger to the variable and reports it at the release.

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/kindrecords.h"
#include "shared/pictureformat.h"

#include <iterator>

namespace vimbrel::elements {

namespace {

namespace smp = pelmora::records::slidemenuPro;

// Record places (touchtables.h: nibble header, fields from byte 6).
constexpr int kBackgroundXAt = 6;
constexpr int kBackgroundYAt = 8;
constexpr int kBackgroundAt = 10;
constexpr int kBarXAt = 12;
constexpr int kBarYAt = 14;
constexpr int kBarIconAt = 16;
constexpr int kX1At = 18;
constexpr int kY1At = 20;
constexpr int kX2At = 22;
constexpr int kY2At = 24;
constexpr int kWriteVariableAt = 26;
constexpr int kKnobAt = 28;
constexpr int kDirectionAt = 30;
constexpr int kLastXAt = 32;
constexpr int kLastYAt = 34;
constexpr int kMinAt = 40;
constexpr int kMaxAt = 42;
constexpr int kRecordSize = 44;
constexpr quint16 kReportingSlider = 0xC004;
constexpr quint16 kNone = 0xFFFF;

enum Direction : quint8 { LeftToRight = 0, RightToLeft = 1, TopToBottom = 2, BottomToTop = 3 };

namespace sf = pelmora::records::slider;
const TouchFieldCopy kFields[] = {fieldSpan(6, sf::x, sf::x),
                                  fieldSpan(8, sf::y, sf::y),
                                  fieldSpan(10, sf::background, sf::background),
                                  fieldSpan(12, sf::barX, sf::barIcon),
                                  fieldSpan(18, sf::touchLeft, sf::touchBottom),
                                  fieldSpan(26, sf::writeAddr, sf::writeAddr),
                                  fieldSpan(28, sf::slideButton, sf::slideButton),
                                  fieldSpan(30, sf::direction, sf::direction),
                                  fieldSpan(40, sf::minValue, sf::minValue),
                                  fieldSpan(42, sf::maxValue, sf::maxValue)};

bool vertical(const quint8 *r) { return r[kDirectionAt] >= TopToBottom; }

bool pictureOf(quint16 icon, PictureDescriptor *d)
{
    if (icon == kNone)
        return false;
    *d = iconDescriptor(icon);
    return isDrawable(*d);
}

bool underlaysPage(int format)
{
    namespace pic = pelmora::picture;
    return format == pic::Softpng || format == pic::ARGB4444 || format == pic::ARGB8888;
}

void drawWhole(const PictureDescriptor &d, int x, int y)
{
    drawPicture(x, y, engine.layers.composeLayer, 0, 0, d.width, d.address, d.width, d.height, d.format);
}

// The background under the block at (x, y): the page's, or for a slider of the slide menu's
// content the content picture's (its place is in content coordinates).
void composeUnderlay(const quint8 *r, int x, int y, int w, int h) { composeBackdrop(r[kSlideFlagAt] != 0, x, y, w, h); }

// Draws slider `index`: its block (the background's rectangle, else the bar's with room for
// the knob) composed over the page background, the bar's share and the knob, then shown; a
// slider of the slide menu's content goes into the content layer, which the menu shows.
void slider_draw(int index)
{
    TouchTable &t = *touchTable(TouchSlider);
    quint8 *r = t.record(index);
    if (!r || index >= t.count)
        return;
    PictureDescriptor bar, knob, back;
    if (!pictureOf(recordU16(r, kBarIconAt), &bar))
        return;
    const bool hasKnob = pictureOf(recordU16(r, kKnobAt), &knob);
    const int bw = hasKnob ? knob.width : 0, bh = hasKnob ? knob.height : 0;
    const int w = bar.width, h = bar.height;
    const bool upright = vertical(r);
    const int barX = recordU16(r, kBarXAt), barY = recordU16(r, kBarYAt);

    // The block (X, Y, W, H), the bar's offset in it and the knob's offset across the bar.
    int X = barX, Y = barY, W = w, H = h, barOffX = 0, barOffY = 0, knobAcross = 0;
    const bool hasBackground = pictureOf(recordU16(r, kBackgroundAt), &back);
    if (hasBackground) {
        X = recordU16(r, kBackgroundXAt);
        Y = recordU16(r, kBackgroundYAt);
        W = back.width;
        H = back.height;
        barOffX = barX - X;
        barOffY = barY - Y;
        knobAcross = upright ? barOffX + (w - bw) / 2 : barOffY + (h - bh) / 2;
        if (underlaysPage(back.format))
            composeUnderlay(r, X, Y, W, H);
        drawWhole(back, 0, 0);
    } else {
        if (!upright) {
            H = qMax(h, bh);
            if (bh < h) {
                knobAcross = (h - bh) / 2;
            } else {
                Y = barY - (bh - h) / 2;
                barOffY = (bh - h) / 2;
            }
        } else {
            W = qMax(w, bw);
            if (bw < w) {
                knobAcross = (w - bw) / 2;
            } else {
                X = barX - (bw - w) / 2;
                barOffX = (bw - w) / 2;
            }
        }
        composeUnderlay(r, X, Y, W, H);
    }

    // The touch range kept inside the block, so the knob's middle reaches the ends.
    if (hasKnob) {
        const int at1 = upright ? kY1At : kX1At, at2 = upright ? kY2At : kX2At;
        const int start = upright ? Y : X, length = upright ? H : W, half = (upright ? bh : bw) / 2;
        if (recordU16(r, at1) - start < half)
            putRecordU16(r, at1, quint16(start + half));
        if (start + length - recordU16(r, at2) < half)
            putRecordU16(r, at2, quint16(start + length - half));
    }

    const int minValue = qint16(recordU16(r, kMinAt)), maxValue = qint16(recordU16(r, kMaxAt));
    const int v = qBound(qMin(minValue, maxValue), int(qint16(readVariable(recordU16(r, kWriteVariableAt)))),
                         qMax(minValue, maxValue));
    // Equal limits leave no range to share: the value stands at both ends.
    const auto share = [&](int length) {
        return maxValue == minValue ? length : int(qint64(v - minValue) * length / (maxValue - minValue));
    };
    QImage &compose = engine.layers.composeLayer;
    switch (r[kDirectionAt]) {
    case LeftToRight: drawPicture(barOffX, barOffY, compose, 0, 0, w, bar.address, share(w), h, bar.format); break;
    case RightToLeft: {
        const int s = share(w);
        drawPicture(barOffX + w - s, barOffY, compose, w - s, 0, w, bar.address, s, h, bar.format);
        break;
    }
    case TopToBottom: drawPicture(barOffX, barOffY, compose, 0, 0, w, bar.address, w, share(h), bar.format); break;
    case BottomToTop: {
        const int s = share(h);
        drawPicture(barOffX, barOffY + h - s, compose, 0, h - s, w, bar.address, w, s, bar.format);
        break;
    }
    default: break;
    }

    if (hasKnob) {
        const int x1 = recordU16(r, kX1At), x2 = recordU16(r, kX2At);
        const int y1 = recordU16(r, kY1At), y2 = recordU16(r, kY2At);
        int kx = knobAcross, ky = knobAcross;
        switch (r[kDirectionAt]) {
        case LeftToRight: kx = x1 + share(x2 - x1) - bw / 2 - X; break;
        case RightToLeft: kx = x2 - X - share(x2 - x1) - bw / 2; break;
        case TopToBottom: ky = y1 + share(y2 - y1) - bh / 2 - Y; break;
        case BottomToTop: ky = y2 - Y - share(y2 - y1) - bh / 2; break;
        default: break;
        }
        drawWhole(knob, kx, ky);
    }
    if (r[kSlideFlagAt] != 0) {
        copyLayerRect(0, 0, compose, X, Y, W, H, engine.layers.overlayLayer);
        // The menu shows its content again, slider included, where it stands.
        const qint16 at = touchTables.slidemenuPro.shownOffset;
        if (elementHooks().slidemenuProDraw)
            elementHooks().slidemenuProDraw(at, at);
    } else {
        blitToDisplay(0, 0, compose, X, Y, W, H);
    }
}

// Draws through the kind's row, so that what the row holds is what runs.
void draw(int index)
{
    const TouchKindOps *ops = touchKindOps(TouchSlider);
    if (ops && ops->draw)
        ops->draw(index);
}

int slideField(const pelmora::records::Field &f)
{
    const SlidemenuProRecord &s = touchTables.slidemenuPro;
    return int(pelmora::records::getField(s.payload, int(sizeof s.payload), f));
}

// The touch position along the slider's axis; for the slide menu's content in content
// coordinates (scrolled, wrapped past the content's end).
int positionAlong(const quint8 *r)
{
    const bool upright = vertical(r);
    const int p = upright ? engineRuntime.touch.y : engineRuntime.touch.x;
    if (r[kSlideFlagAt] == 0)
        return p;
    const bool menuHorizontal = slideField(smp::direction) & 1;
    const int areaStart = upright ? slideField(smp::top) : slideField(smp::left);
    if (upright == menuHorizontal)
        return p - areaStart;
    const SlidemenuProRecord &menu = touchTables.slidemenuPro;
    const int content = menuHorizontal ? menu.contentWidth : menu.contentHeight;
    const int area = menuHorizontal ? slideField(smp::right) - slideField(smp::left) + 1
                                    : slideField(smp::bottom) - slideField(smp::top) + 1;
    const int s = menu.shownOffset;
    int q = p + s - areaStart;
    if (s > content - area)
        q -= content;
    return q;
}

// The value at position p of the range [start, end]: min at the start for directions 0 and
// 2, max there for 1 and 3; between the ends the share in floating point, cut to 16 bits.
qint16 valueAt(const quint8 *r, int p, int start, int end)
{
    const int minValue = qint16(recordU16(r, kMinAt)), maxValue = qint16(recordU16(r, kMaxAt));
    const bool forward = r[kDirectionAt] == LeftToRight || r[kDirectionAt] == TopToBottom;
    if (p <= start)
        return qint16(forward ? minValue : maxValue);
    if (p >= end)
        return qint16(forward ? maxValue : minValue);
    const double perPixel = double(maxValue - minValue) / double(end - start);
    return qint16(int(minValue + perPixel * (forward ? p - start : end - p)));
}

void slider_touch()
{
    TouchTable &t = *touchTable(TouchSlider);
    const TouchState &touch = engineRuntime.touch;
    if (touch.touchDown == 1) {
        for (int i = 0; i < t.count; ++i) {
            quint8 *r = t.record(i);
            if (!r || (recordU16(r, kLastXAt) == touch.x && recordU16(r, kLastYAt) == touch.y))
                continue;
            const quint16 x1 = recordU16(r, kX1At), x2 = recordU16(r, kX2At);
            const quint16 y1 = recordU16(r, kY1At), y2 = recordU16(r, kY2At);
            if (!touchHit(x1, x2, y1, y2, r[kSlideFlagAt]))
                continue;
            if (t.activeFlag == 0) {
                if (touchTables.touchBusy != 0)
                    continue;
                t.activeFlag = 1;
            } else if (t.activeIndex != i) {
                continue;
            }
            t.activeIndex = quint8(i);
            touchTables.touchBusy = 1;

            const bool upright = vertical(r);
            const int p = positionAlong(r);
            const qint16 v = upright ? valueAt(r, p, y1, y2) : valueAt(r, p, x1, x2);
            const quint16 address = recordU16(r, kWriteVariableAt);
            writeVariable(address, quint16(v));
            const bool moved = upright ? recordU16(r, kLastYAt) != touch.y : recordU16(r, kLastXAt) != touch.x;
            putRecordU16(r, kLastXAt, touch.x);
            putRecordU16(r, kLastYAt, touch.y);
            if (!moved)
                continue;
            if (address > 0x6FFF)
                systemVariableWrite(address);
            refreshPageAfterWrite(engine.currentPage);
            draw(i);
        }
        return;
    }
    if (t.activeFlag == 0)
        return;
    t.activeFlag = 0;
    touchTables.touchBusy = 0;
    const quint8 *r = t.record(t.activeIndex);
    if (!r || recordU16(r, kTypeWordAt) != kReportingSlider)
        return;
    const quint16 address = recordU16(r, kWriteVariableAt);
    reportWordVariable(address, readVariable(address));
}

void load(int index, quint8 *r, bool)
{
    addPopupToPoints(r, {kBackgroundXAt, kBarXAt, kX1At, kX2At}, {kBackgroundYAt, kBarYAt, kY1At, kY2At});
    // The touch range starts no earlier than the bar.
    if (r[kDirectionAt] <= RightToLeft) {
        if (recordU16(r, kBarXAt) > recordU16(r, kX1At))
            putRecordU16(r, kX1At, recordU16(r, kBarXAt));
    } else if (r[kDirectionAt] <= BottomToTop) {
        if (recordU16(r, kBarYAt) > recordU16(r, kY1At))
            putRecordU16(r, kY1At, recordU16(r, kBarYAt));
    }
    // No point handled yet: the table may hold the last page's.
    putRecordU16(r, kLastXAt, kNone);
    putRecordU16(r, kLastYAt, kNone);
    draw(index);
}

void refresh(const TouchRefreshPass &pass)
{
    TouchTable &t = *touchTable(TouchSlider);
    for (int i = 0; i < t.count; ++i) {
        if (pass.clearState)
            t.state = 0;
        if (touchWriteVariableChanged(t.record(i), kWriteVariableAt) && touchMayRedraw(t, i))
            draw(i);
    }
}

}  // namespace

void registerSlider()
{
    TouchKindOps o;
    o.recordSize = kRecordSize;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, int(std::size(kFields)), p, r); };
    o.load = load;
    o.touch = slider_touch;
    o.draw = slider_draw;
    o.drawnOffscreen = true;
    o.dragClearsState = true;
    o.pressState = true;
    o.poll = TouchPoll::Second;
    o.pollRank = 1;
    o.refreshStep = TouchRefreshStep::Values;
    o.refresh = refresh;
    o.shadowWriteVariables = [] { copyTouchWriteVariablesToShadow(TouchSlider, kWriteVariableAt); };
    registerTouchKind(TouchSlider, o);
}

}  // namespace vimbrel::elements
