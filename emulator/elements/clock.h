#pragma once
// The analogue clock (display type 8): a dial picture, three anti-aliased hands for the
// hours, minutes and seconds of the engine's clock (clock.h) and an optional centre picture,
// redrawn once a second. Its anti-aliased segments serve the needle gauge too.

#include <QByteArray>
#include <QtGlobal>

namespace vimbrel {
struct ElementRecord;
}

namespace vimbrel::elements {

// The Clocks a page holds at most (the designer's capacity); later ones are not loaded.
constexpr int kClockCapacity = 8;

struct ClockHand {
    quint8 tip = 0, tail = 0, width = 0;
    quint32 colour = 0;
};

struct ClockEntry {
    int pivotX = 0, pivotY = 0;
    quint16 background = 0xFFFF;
    ClockHand hands[3];  // hour, minute, second
    int x = 0, y = 0;
    int dialWidth = 0, dialHeight = 0;
    quint32 dialAddress = 0, dialLength = 0;
    int dialFormat = 255;
    int centreX = 0, centreY = 0, centreWidth = 0, centreHeight = 0;
    quint32 centreAddress = 0, centreLength = 0;
    int centreFormat = 255;
};

struct ClockTable {
    ClockEntry entries[kClockCapacity];
    int count = 0;
};
extern ClockTable clockTable;

void Clock_load(quint8 mode, const QByteArray &record);
// Reads entry index's position, hands and pictures again from its changed block.
void Clock_refill(quint8 mode, const QByteArray &record, int index);
// Once a second (the engine clock's flag): every entry drawn.
void Clock_tick();
void Clock_draw(int index);
// The table emptied (page changes, tests).
void resetClockTable();
// The Clock's row of the dispatch table and its page-change hook.
void registerClock();

// The hand angles in degrees, clockwise from straight up, for a time of day.
struct HandAngles {
    int hour, minute, second;
};
HandAngles clockHandAngles(int hour, int minute, int second);

// Distance of P from the segment AB less the radius.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by, float radius);
// An anti-aliased segment of the given radius into composeLayer: full cover within
// radius - 0.5 of it, nothing beyond radius + 0.5, a linear ramp between.
void drawSmoothLine(float ax, float ay, float bx, float by, int radius, quint32 colour);

}  // namespace vimbrel::elements
