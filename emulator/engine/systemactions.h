#pragma once
// What writes to the system variables (0x7000 up) do to the module: switch the page, set
// the backlight, the clock and the volume, play music, start a video, raise the host
// trigger and switch the language; and the backlight dimming after a time without touch.
// Engine thread only: the window's writes reach systemVariableWrite through the request
// queue, the one-second tick's through pendingSystemWrites.

#include <QtGlobal>

namespace vimbrel {

// Acts on a write that has already been stored in the variable memory.
void systemVariableWrite(quint16 address);
// Once per frame while auto-dimming (low byte of 0x700E) is 1.
void autoDimming();
// The key that the window passed: wakes a dimmed backlight (and is then taken by nothing),
// otherwise it is the encoder's key code.
void takeKey(quint8 code);

}  // namespace vimbrel
