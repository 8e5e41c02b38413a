#pragma once
// The curve (display type 13): the newest samples of one of twelve data channels drawn as a
// polyline in a rectangle, the newest at one edge and older ones following at a fixed
// spacing. Curves with the same rectangle form a group and are redrawn together when one of
// their channels has new samples. The channel rings belong to the engine and outlive page
// changes; the table holds the curves of the page. Engine thread only.

#include "emulator/engine/elementdispatch.h"

#include <QByteArray>
#include <QtGlobal>

namespace vimbrel::elements {

constexpr int kCurveCapacity = 12;
constexpr int kCurveChannels = 12;
constexpr int kCurveRing = 1024;

struct CurveChannel {
    quint16 samples[kCurveRing] = {};
    quint16 writeIndex = 0;  // slot of the next sample; the newest lies one before
    quint8 newData = 0;
};

struct CurveEntry {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // pop-up offset included; x2, y2 the last column and row
    int referenceLine = 0;   // pixels below y1
    int referenceValue = 0;  // the sample drawn on the reference line
    quint32 lineColor = 0;
    int scale = 0;           // pixels per sample unit x 256
    quint8 channel = 0;
    quint8 spacing = 0;
    quint8 lineWidth = 0;
    quint8 group = 0;
    quint8 direction = 0;    // 0 newest at the right edge, 1 newest at the left edge
};

struct CurveTable {
    CurveEntry entries[kCurveCapacity];
    quint8 count = 0;
    quint8 tickFlag = 0;
    quint8 groupCounter = 0;
};

const CurveTable &curveTable();
// The channel rings; a feed of samples stores at writeIndex, advances it modulo
// kCurveRing and sets newData.
CurveChannel &curveChannel(int channel);

// Adds the curve (mode 0 from the record, 1 from its parameter block), gives it its group
// and draws it alone. A curve beyond the table's room or on a channel above 11 is skipped.
void curve_load(quint8 mode, const QByteArray &record);
void curve_deviceTick(int ticks);
// Redraws every group with a channel that has new samples, then clears the flags.
void curve_tick();
// Redraws the curves of one group over their rectangle's page background.
void curve_draw(int group);
// Draws one curve alone over the page background of its rectangle.
void curve_drawChannel(const CurveEntry &entry);
// The page's table empty (page changes).
void curve_clear();
// The table and every channel empty (image start, tests).
void curve_reset();

void registerCurve(DisplayKindOps base);

}  // namespace vimbrel::elements
