/*
 * Loads analogue clock elements into a fixed table and draws each one as a dial picture, three
 * anti-aliased hands and an optional centre picture. Clock_load appends an entry built by
 * clockEntry and draws it at once, Clock_refill rewrites an entry without drawing it, and
 * Clock_tick takes the engine clock's once-a-second flag and redraws every entry. Each draw is
 * composed in composeLayer with the dial's top-left corner at (0, 0), then copied to the display
 * at the entry's position. registerClock installs the dispatch row and chains a page-change hook
 * that empties the table.
 */
#include "emulator/elements/clock.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"
#include "shared/trigtables.h"

#include <cmath>

namespace vimbrel::elements {

ClockTable clockTable;

namespace {

namespace cf = pelmora::records::analogClock;

// For these formats Clock_draw composes the page background under the dial before drawing it;
// other formats are drawn straight onto the layer.
bool underlaysPage(int format)
{
    namespace pic = pelmora::picture;
    return format == pic::Softpng || format == pic::ARGB4444 || format == pic::ARGB8888;
}

// Icon numbers at or above this count name no picture; both the dial and the centre picture are
// checked against it.
quint32 iconCount() { return engine.directory[pelmora::flash::IconCount]; }

// The entry's fields from the record or its block; pictures looked up in the icon table.
ClockEntry clockEntry(quint8 mode, const QByteArray &record)
{
    const Payload p = readPayload(mode, record, cf::layout.blockCount);
    ClockEntry e;
    // The pop-up offset is added here, so every stored position is in screen coordinates.
    e.x = int(payloadField(p, cf::x)) + popupOffsetX();
    e.y = int(payloadField(p, cf::y)) + popupOffsetY();
    e.background = quint16(payloadField(p, cf::background));
    // Rows are hour, minute and second; columns are tip, tail, width and colour, read in that
    // order by the loop below.
    const pelmora::records::Field hands[3][4] = {
        {cf::hourLong, cf::hourShort, cf::hourWidth, cf::hourColour},
        {cf::minuteLong, cf::minuteShort, cf::minuteWidth, cf::minuteColour},
        {cf::secondLong, cf::secondShort, cf::secondWidth, cf::secondColour},
    };
    for (int i = 0; i < 3; ++i) {
        e.hands[i].tip = quint8(payloadField(p, hands[i][0]));
        e.hands[i].tail = quint8(payloadField(p, hands[i][1]));
        e.hands[i].width = quint8(payloadField(p, hands[i][2]));
        e.hands[i].colour = payloadField(p, hands[i][3]);
    }
    // The dial fields keep their defaults (length 0, format 255), so Clock_draw skips this entry.
    if (e.background >= iconCount())
        return e;  // no dial: the entry is never drawn
    const PictureDescriptor dial = iconDescriptor(e.background);
    e.dialWidth = dial.width;
    e.dialHeight = dial.height;
    e.dialAddress = dial.address;
    e.dialLength = dial.length;
    e.dialFormat = dial.format;
    // The pivot is the dial's centre, rounded down: a dial 101 wide at x = 20 puts pivotX at 70.
    e.pivotX = e.x + dial.width / 2;
    e.pivotY = e.y + dial.height / 2;
    const quint16 centre = quint16(payloadField(p, cf::centerIcon));
    // Without a valid centre icon, centreLength stays 0 and centreFormat stays 255, so Clock_draw
    // leaves the centre picture out.
    if (centre < iconCount()) {
        const PictureDescriptor c = iconDescriptor(centre);
        e.centreWidth = c.width;
        e.centreHeight = c.height;
        e.centreX = e.pivotX - c.width / 2;
        e.centreY = e.pivotY - c.height / 2;
        e.centreAddress = c.address;
        e.centreLength = c.length;
        e.centreFormat = c.format;
    }
    return e;
}

// The three hands as segments from tip to tail, hour first, the second hand on top.
void drawClockHands(const ClockEntry &e, int cx, int cy, const HandAngles &a)
{
    // Angles run clockwise from straight up, so the tip lies at (sin, -cos) times its length from
    // the pivot and the tail on the opposite side. At 90 degrees, s = 1 and c = 0, so the tip is
    // at (cx + tip, cy) and the tail at (cx - tail, cy). A width of 6 gives a radius of 3. Drawing
    // in array order leaves the second hand on top.
    const int angles[3] = {a.hour, a.minute, a.second};
    for (int i = 0; i < 3; ++i) {
        const ClockHand &h = e.hands[i];
        const float s = pelmora::sinDeg(angles[i]), c = pelmora::cosDeg(angles[i]);
        const float x = float(cx), y = float(cy);
        drawSmoothLine(x + h.tip * s, y - h.tip * c, x - h.tail * s, y + h.tail * c, (h.width >> 1) & 0x7F,
                       h.colour);
    }
}

}  // namespace

HandAngles clockHandAngles(int hour, int minute, int second)
{
    // The hour hand moves 30 degrees an hour plus half a degree a minute, and the minute hand 6
    // degrees a minute plus 1 every 10 seconds. For 15:30:20 this gives hour 15 + 3 * 30 = 105,
    // minute 2 + 180 = 182 and second 120.
    return HandAngles{minute / 2 + (hour % 12) * 30, second / 10 + minute * 6, second * 6};
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by, float radius)
{
    const float dx = bx - ax, dy = by - ay;
    const float length2 = dx * dx + dy * dy;
    // A segment of zero length keeps t = 1, which measures the distance to B; here B is the same
    // point as A.
    float t = 1.0f;
    if (length2 > 0.0f)
        t = qBound(0.0f, ((px - ax) * dx + (py - ay) * dy) / length2, 1.0f);
    const float ex = px - ax - t * dx, ey = py - ay - t * dy;
    return std::sqrt(ex * ex + ey * ey) - radius;
}

void drawSmoothLine(float ax, float ay, float bx, float by, int radius, quint32 colour)
{
    const QImage &compose = engine.layers.composeLayer;
    const float r = float(radius);
    // Pixels outside the layer are dropped: the scan stays inside it.
    const int top = qMax(0, int(std::floor(qMin(ay, by) - r)));
    // The scan box is the segment's bounding box widened by the radius and clipped to the layer.
    const int bottom = qMin(compose.height() - 1, int(std::ceil(qMax(ay, by) + r)));
    const int left = qMax(0, int(std::floor(qMin(ax, bx) - r)));
    const int right = qMin(compose.width() - 1, int(std::ceil(qMax(ax, bx) + r)));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            // With r = 3, a pixel 3.2 from the segment gets alpha 0.5 - 0.2 = 0.3, and pixels well
            // inside are capped at 1.
            const float alpha = 0.5f - segmentDistance(float(x), float(y), ax, ay, bx, by, r);
            if (alpha > 0.0f)
                blendPixel(x, y, qMin(alpha, 1.0f), colour);
        }
}

void Clock_draw(int index)
{
    if (index < 0 || index >= clockTable.count || index >= kClockCapacity)
        return;
    const ClockEntry &e = clockTable.entries[index];
    // Entries without a usable dial are never drawn, not even their hands.
    if (e.background >= iconCount() || e.dialLength == 0 || e.dialFormat == 255)
        return;
    // The whole clock is skipped while an open keyboard overlaps the dial's rectangle, so the
    // clock does not paint over it.
    if (keyboardCoversRect(e.x, e.y, e.dialWidth, e.dialHeight))
        return;
    QImage &compose = engine.layers.composeLayer;
    if (underlaysPage(e.dialFormat))
        composePageBackground(0, 0, e.x, e.y, e.dialWidth, e.dialHeight);
    drawPicture(0, 0, compose, 0, 0, e.dialWidth, e.dialAddress, e.dialWidth, e.dialHeight, e.dialFormat);
    // The hand pivot is passed relative to the dial's corner because the dial sits at the compose
    // layer's origin. The centre picture is drawn after the hands so that it covers where they
    // meet.
    drawClockHands(e, e.pivotX - e.x, e.pivotY - e.y, clockHandAngles(rtcState.hour, rtcState.minute, rtcState.second));
    if (e.centreLength != 0 && e.centreFormat != 255)
        drawPicture(e.centreX - e.x, e.centreY - e.y, compose, 0, 0, e.centreWidth, e.centreAddress, e.centreWidth,
                    e.centreHeight, e.centreFormat);
    // Only the dial's rectangle reaches the display; hand parts drawn beyond it are not shown.
    blitToDisplay(0, 0, compose, e.x, e.y, e.dialWidth, e.dialHeight);
}

void Clock_load(quint8 mode, const QByteArray &record)
{
    // A page with more Clocks than the table holds shows the first ones only.
    if (clockTable.count >= kClockCapacity)
        return;
    clockTable.entries[clockTable.count] = clockEntry(mode, record);
    ++clockTable.count;
    Clock_draw(clockTable.count - 1);
}

// An index outside the table is ignored. The new fields appear at the next Clock_tick.
void Clock_refill(quint8 mode, const QByteArray &record, int index)
{
    if (index >= 0 && index < clockTable.count && index < kClockCapacity)
        clockTable.entries[index] = clockEntry(mode, record);
}

void Clock_tick()
{
    // When there are no clocks the flag is left set. Otherwise it is cleared, so each second draws
    // the clocks once.
    if (clockTable.count == 0 || secondFlags.clockSecondFlag != 1)
        return;
    secondFlags.clockSecondFlag = 0;
    for (int i = 0; i < clockTable.count; ++i)
        Clock_draw(i);
}

void resetClockTable()
{
    clockTable = ClockTable();
}

namespace {

void keepNoVariables(const ElementRecord &) {}

}  // namespace

void registerClock()
{
    DisplayKindOps o;
    o.draw = [](const ElementRecord &e, int) { Clock_load(e.fromVariableMemory, recordBytes(e)); };
    o.refill = [](const ElementRecord &e, int index) { Clock_refill(e.fromVariableMemory, recordBytes(e), index); };
    o.tick = Clock_tick;
    o.tickOrder = 2;
    o.refresh = RefillWhenChanged;
    o.shadowVariables = keepNoVariables;  // the clock shows the time, no variable
    o.readsParameters = true;
    registerDisplayKind(pelmora::elements::Clock, o);
    // Every page change (also an off-screen page) empties the table.
    resetClockTable();
    // The earlier hook runs first. Setting count to 0 is enough, because every read is bounded by
    // count.
    frameHooks.resetPageRuntime = [previous = frameHooks.resetPageRuntime](PageChange change) {
        callHook(previous, change);
        clockTable.count = 0;
    };
}

}  // namespace vimbrel::elements
