#pragma once
// Start-up: each element kind of this layer takes its rows in the engine's dispatch table
// (drawing, refresh, tick, its touch table and touch) and its hooks in the frame loop.

namespace vimbrel::elements {

// Rows for label, number, icon, pngNumber, bitIcon, qrcode, textroll and RTC, the page-level
// rows of the wav, camera and video elements, and the sound and camera hooks.
void registerTextPictureKinds();
// The refresh rows of progress and rProgress, and of the runtime-table kinds (gif, Clock,
// uitimer, curve, autoVar, needle).
void registerProgressKinds();
void registerRuntimeKinds();
// The touch kinds' rows, one unit each (elements/touchkinds/).
void registerButton();
void registerKeypad();
void registerVarAdj();
void registerSlider();
void registerKbkey();
void registerSlmenu();
void registerRtouch();
void registerPopbox();
void registerKeyboards();  // enkeyB, cnkeyB
void registerBatVar();
void registerPageRecords();  // page swipe, slidemenuPro
// The encoder's display row and its key hook.
void registerEncoder();
// Every kind's rows above.
void registerKinds();
// The element runtime hooks of the frame loop and page changes: the device ticks and
// emptying the page tables; device-tick hooks already set keep running before these.
void registerFrameLoopHooks();

// The engine and the element runtime back to their start (state, clock, page tables, touch
// tables, dispatch rows and hooks), then this layer's kinds and hooks registered again:
// before an image starts, while no engine runs. The variables keep their values (the next
// image's initial variables, when it has them, replace them as it starts); the queued
// system writes and the host trigger are dropped.
void prepareForImage();

}  // namespace vimbrel::elements
