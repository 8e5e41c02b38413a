#pragma once
// The uitimer element (display type 16): a timer kept in three variables (preset, count,
// control) and shown as a row of digit icons. The engine's one-second tick counts the
// timers of uitimerTable and of the carry-over table (clock.h); this unit loads the page's
// timers into that table, keeps where and how each is shown, redraws them once a second and
// hands the global-counting ones to the carry-over table when their page is left.

#include "emulator/engine/elementdispatch.h"

#include <QVector>
#include <QtGlobal>

namespace vimbrel::elements {

// How timer `index` of uitimerTable is shown.
struct UitimerView {
    quint16 x = 0, y = 0;
    quint16 firstIcon = 0;     // the digit 0; + 1..9 the digits, + 10 the colon
    quint8 displayFormat = 0;  // 0 nothing, 1 HH:MM:SS, 2 HH:MM, 3 MM:SS, 4 a plain number
    quint16 drawnWidth = 0;    // width of the digits last drawn, 0 after a wipe
};

// The icon offsets (from firstIcon) that a format shows for a count: 10 is the colon.
// Format 4 shows the last digits of the count with leading zeros, as many as the preset
// needs (1 to 5).
QVector<int> uitimerDigits(int displayFormat, quint16 count, quint16 preset);

// The view of timer `index`, or null outside the table.
const UitimerView *uitimerView(int index);

void uitimer_load(const ElementRecord &element, int index);
// Takes the fields of timer `index` again from its changed parameter block.
void uitimer_refill(const ElementRecord &element, int index);
void uitimer_draw(int index);
void uitimer_tick();
void uitimer_carryOver();

// The uitimer's load, refill, tick and hooks, added to the row registerRuntimeKinds made.
void registerUitimer();

}  // namespace vimbrel::elements
