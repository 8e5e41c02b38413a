#pragma once
// The frame loop's media flags as the element kinds raise them. The engine keeps two
// hook tables of the same name (the element lists' and the frame loop's), which no one
// source file may include together: the kinds reach the frame loop's flags through here.

#include <QString>
#include <QtGlobal>

namespace vimbrel::elements {

// A sound request is waiting in soundRequests(): the frame loop tells the window.
void requestWavPlay();
// Cancels a waiting sound and asks the frame loop to stop the music.
void requestMusicStop();
void requestCameraStart(int x, int y, int width, int height, int direction);
void requestCameraClose();
// The folder of the loaded image, ending in "/".
QString loadedImageFolder();

}  // namespace vimbrel::elements
