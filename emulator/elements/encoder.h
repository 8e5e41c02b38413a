#pragma once
// The rotary encoder of a page: the first encoder record of the display list is a list of
// items that the keys walk through (Right, Left) and run (keys 1, 2 and 3). The window's
// keys reach it as the engine's key code (EngineRuntime::encoderKeyCode). Engine thread only.

#include "emulator/engine/elementdispatch.h"

#include <QtGlobal>

namespace vimbrel::elements {

// The key codes the window hands over.
enum EncoderKey : quint8 { EncoderRight = 0, EncoderLeft = 1, EncoderKey1 = 2, EncoderKey2 = 3, EncoderKey3 = 4 };

// Registers the encoder of the page being loaded: its items (the first 256), its selected
// index (the low byte of its variable, at most the last index); the key code waiting is dropped.
void encoder_load(const ElementRecord &element, int index);
// Consumes the key code waiting and acts on it.
void encoder_poll();
// The variable of the page's encoder that holds its selected index.
quint16 encoderWriteAddress();

}  // namespace vimbrel::elements
