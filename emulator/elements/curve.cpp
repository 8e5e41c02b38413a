/*
 * Keeps the page's curve entries in a table and twelve sample rings that outlast page changes. A
 * curve walks its channel's ring from the newest sample back, drawing one segment every spacing
 * pixels across its rectangle. curve_load reads an entry, draws it alone, clears its channel's
 * flag and gives it the group of an earlier entry with the same rectangle, or else a new group.
 * The device-tick hook sets tickFlag, and curve_tick then redraws each group with new samples once
 * and clears every channel's flag.
 */
#include "emulator/elements/curve.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "shared/elementrecords.h"

namespace vimbrel::elements {

namespace cv = pelmora::records::curve;

namespace {

CurveTable table;
CurveChannel channels[kCurveChannels];

// In the channel byte the top bit selects the drawing direction and the low seven bits give the
// channel number.
constexpr quint8 kLeftToRight = 0x80;
constexpr quint8 kChannelBits = 0x7F;

// The row of sample s inside the rectangle, relative to y1: above the rectangle the top
// row, below it the lowest row a line of lineWidth still fits in.
int sampleRow(const CurveEntry &e, qint64 baseline, quint16 sample)
{
    // With scale 512 (two pixels per unit), sample 10 lies 20 rows above the baseline. When y1 =
    // 100, y2 = 199 and lineWidth = 3, the lowest usable row is 197, so rows are clamped to
    // between 0 and 97.
    const qint64 y = baseline - (qint64(e.scale) * sample) / 256;
    const qint64 lowest = qint64(e.y2) - e.lineWidth + 1;
    if (y < e.y1)
        return 0;
    if (y > lowest)
        return int(lowest - e.y1);
    return int(y - e.y1);
}

// The polyline into composeLayer, relative to (x1, y1).
void drawPolyline(const CurveEntry &e)
{
    // A spacing of 0 would never leave the first column.
    if (e.spacing == 0)
        return;
    const bool fromLeft = e.direction == 1;
    // A right-to-left curve starts lineWidth - 1 columns before x2, so its first thick segment
    // still fits. With x1 = 0, x2 = 99, spacing 10 and left-to-right drawing, the span is 100,
    // which allows 10 segments.
    qint64 r = fromLeft ? e.x1 : qint64(e.x2) - e.lineWidth + 1;
    const qint64 span = fromLeft ? qint64(e.x2) - e.x1 + 1 : r - e.x1 + 1;
    const qint64 count = span > 0 ? span / e.spacing : 0;
    // The baseline is placed so that a sample equal to referenceValue lands on the row
    // referenceLine below y1.
    const qint64 baseline = qint64(e.y1) + e.referenceLine + ((qint64(e.scale) * e.referenceValue) >> 8);
    const CurveChannel &c = channels[e.channel];
    // n starts at the newest sample, one slot before writeIndex, and each segment steps one slot
    // older, wrapping at 1024.
    int n = (int(c.writeIndex) - 1 + kCurveRing) % kCurveRing;
    for (qint64 s = 0; s < count; ++s) {
        const qint64 v = fromLeft ? r + e.spacing : r - e.spacing;
        // Drawing stops at the first segment whose far end would leave the rectangle.
        if (fromLeft ? v + e.lineWidth - 1 > e.x2 : v < e.x1)
            return;
        const int older = (n - 1 + kCurveRing) % kCurveRing;
        drawComposeThickLine(int(r - e.x1), sampleRow(e, baseline, c.samples[n]), int(v - e.x1),
                             sampleRow(e, baseline, c.samples[older]), e.lineColor, e.lineWidth);
        r = v;
        n = older;
    }
}

int width(const CurveEntry &e) { return e.x2 - e.x1 + 1; }
int height(const CurveEntry &e) { return e.y2 - e.y1 + 1; }

bool sameRectangle(const CurveEntry &a, const CurveEntry &b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

}  // namespace

const CurveTable &curveTable() { return table; }

CurveChannel &curveChannel(int channel)
{
    // An out-of-range channel is clamped to ring 0 or ring 11 rather than rejected.
    return channels[qBound(0, channel, kCurveChannels - 1)];
}

void curve_drawChannel(const CurveEntry &e)
{
    if (width(e) <= 0 || height(e) <= 0)
        return;
    composePageBackground(0, 0, e.x1, e.y1, width(e), height(e));
    drawPolyline(e);
    blitToDisplay(0, 0, engine.layers.composeLayer, e.x1, e.y1, width(e), height(e));
}

// The background is composed once, from the first entry of the group; every member's polyline is
// then drawn over it and the first entry's rectangle is copied out. Members share that rectangle
// by construction, so one copy covers them all.
void curve_draw(int group)
{
    const CurveEntry *first = nullptr;
    for (int i = 0; i < table.count; ++i) {
        const CurveEntry &e = table.entries[i];
        if (e.group != group)
            continue;
        if (!first) {
            first = &e;
            if (width(e) <= 0 || height(e) <= 0)
                return;
            composePageBackground(0, 0, e.x1, e.y1, width(e), height(e));
        }
        drawPolyline(e);
    }
    if (first)
        blitToDisplay(0, 0, engine.layers.composeLayer, first->x1, first->y1, width(*first), height(*first));
}

void curve_load(quint8 mode, const QByteArray &record)
{
    if (table.count >= kCurveCapacity)
        return;
    const Payload p = readPayload(mode, record, cv::layout.payloadLength);
    const quint8 channelByte = quint8(payloadField(p, cv::channel));
    CurveEntry e;
    e.channel = channelByte & kChannelBits;
    // Entries on channels above 11 are rejected before anything is drawn.
    if (e.channel >= kCurveChannels)
        return;
    e.direction = (channelByte & kLeftToRight) ? 1 : 0;
    e.x1 = int(payloadField(p, cv::x1)) + popupOffsetX();
    e.y1 = int(payloadField(p, cv::y1)) + popupOffsetY();
    e.x2 = int(payloadField(p, cv::x2)) + popupOffsetX();
    e.y2 = int(payloadField(p, cv::y2)) + popupOffsetY();
    e.referenceLine = int(payloadField(p, cv::referenceLine));
    e.referenceValue = int(payloadField(p, cv::referenceValue));
    e.scale = int(payloadField(p, cv::scale));
    e.lineColor = payloadField(p, cv::lineColor);
    e.spacing = quint8(payloadField(p, cv::spacing));
    e.lineWidth = quint8(payloadField(p, cv::lineWidth));

    curve_drawChannel(e);
    // Clearing the flag means the next tick redraws for this channel only if samples arrive after
    // the load; this also affects other curves that read the same channel.
    channels[e.channel].newData = 0;

    e.group = 0;
    // Group 0 means no group yet. The first entry with an equal rectangle lends its group;
    // otherwise groupCounter supplies a new one, starting at 1.
    for (int i = 0; i < table.count && e.group == 0; ++i)
        if (sameRectangle(table.entries[i], e))
            e.group = table.entries[i].group;
    if (e.group == 0)
        e.group = ++table.groupCounter;
    table.entries[table.count] = e;
    ++table.count;
}

void curve_deviceTick(int)
{
    // The tick count is ignored: any device tick with curves on the page sets the flag.
    if (table.count > 0)
        table.tickFlag = 1;
}

void curve_tick()
{
    if (table.count == 0 || table.tickFlag == 0)
        return;
    table.tickFlag = 0;
    // Groups are quint8, so 256 slots cover every group, and a group whose channels all have new
    // data is still drawn once.
    bool drawn[256] = {};
    for (int i = 0; i < table.count; ++i) {
        const CurveEntry &e = table.entries[i];
        if (channels[e.channel].newData && !drawn[e.group]) {
            drawn[e.group] = true;
            curve_draw(e.group);
        }
    }
    // Every channel's flag is cleared, including channels no curve on the page reads.
    for (CurveChannel &c : channels)
        c.newData = 0;
}

// This also resets groupCounter, so the next page numbers its groups from 1.
void curve_clear() { table = CurveTable(); }

void curve_reset()
{
    curve_clear();
    for (CurveChannel &c : channels)
        c = CurveChannel();
}

void registerCurve(DisplayKindOps base)
{
    base.draw = [](const ElementRecord &e, int) { curve_load(e.fromVariableMemory, recordBytes(e)); };
    base.tick = curve_tick;
    registerDisplayKind(pelmora::elements::Curve, base);
    curve_reset();
    frameHooks.deviceTicks = [previous = frameHooks.deviceTicks](int ticks) {
        callHook(previous, ticks);
        curve_deviceTick(ticks);
    };
    frameHooks.resetPageRuntime = [previous = frameHooks.resetPageRuntime](PageChange change) {
        callHook(previous, change);
        curve_clear();
    };
}

}  // namespace vimbrel::elements
