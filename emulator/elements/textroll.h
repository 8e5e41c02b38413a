#pragma once
// The textroll (display type 9): the text of a window of variables in a box, moved one
// pixel to the left per step when it does not fit (or always, with scrollMode), with a
// trailing gap before it comes back. The text laid out with the flash font makes a strip;
// the box shows the strip's window at the entry's offset. Table in elementstate.h.

#include <QByteArray>
#include <QtGlobal>

namespace vimbrel::elements {

// Strips wider than this are not shown.
constexpr int kMaxStripWidth = 16384;
// The text never reads more than this many bytes of its window.
constexpr int kTextrollTextBuffer = 1024;

// Loads the element into the entry at elementRuntime.textrollCount and draws it; the caller
// counts the textroll afterwards (also when nothing was loaded).
void textroll_load(quint8 mode, const QByteArray &record);
// Device ticks of 10 ms passed: every entry counts them and the tick flag is set.
void textroll_deviceTick(int ticks);
void textroll_tick();
void textroll_step(int index);
// Measures the entry's text, sets its strip width and scrolling flag and composes the
// strip's window at offset into composeLayer at the box's place (composeLayer keeps its
// size); 1 when the strip is too large (nothing composed), else 0.
int textroll_drawStrip(int index, int offset);
// The text's width in pixels by the strip's width rules.
int textroll_textWidth(int index);

}  // namespace vimbrel::elements
