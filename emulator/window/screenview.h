#pragma once
// How the window shows the emulated screen: darkened by the backlight, scaled by the
// view zoom; and how a mouse point maps back to device pixels.

#include <QImage>
#include <QPoint>

namespace vimbrel {

// The zoom steps: 0.2 up to 3.0 and down to 0.4, as float.
float zoomedIn(float zoom);
float zoomedOut(float zoom);

// The picture darkened by the backlight (pwm 0 unchanged, 255 black) over the
// rectangle (0, 0, width, height).
QImage darkenedPicture(const QImage &picture, int pwm, int width, int height);
// The frame as the screen label shows it: darkened over the screen size, then scaled
// to width * zoom by height * zoom (truncated), smooth.
QImage shownFrame(const QImage &frame, int pwm, int screenWidth, int screenHeight, float zoom);

// The device pixel under a point at offset (from the screen label's corner, in screen
// pixels) at the zoom, truncated toward zero.
QPoint devicePointOf(const QPoint &offset, float zoom);

}  // namespace vimbrel
