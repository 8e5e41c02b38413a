#pragma once
// The frame loop's media flags as the element kinds raise them.

#include <QString>
#include <QtGlobal>

namespace vimbrel::elements {

// A sound request is waiting in soundRequests(): the frame loop tells the window.
void requestWavPlay();
// Cancels a waiting sound and asks the frame loop to stop the music.
void requestMusicStop();
// The camera window is the page's camera element (cameraRequest in elementlists.h).
void requestCameraStart();
void requestCameraClose();
// The folder of the loaded image, ending in "/".
QString loadedImageFolder();

}  // namespace vimbrel::elements
