/*
 * Raises the media flags in engineRuntime that the frame loop reads; each request sets one flag,
 * and a music stop also withdraws a waiting play.
 */
#include "emulator/elements/mediarequests.h"

#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"

namespace vimbrel::elements {

void requestWavPlay()
{
    vimbrel::engineRuntime.media.wavPlayRequest = 1;
}

void requestMusicStop()
{
    // Cleared first so a play raised earlier in the same frame is not acted on after the stop.
    vimbrel::engineRuntime.media.wavPlayRequest = 0;
    vimbrel::engineRuntime.media.musicStopRequest = 1;
}

void requestCameraStart()
{
    vimbrel::engineRuntime.media.cameraStartRequest = 1;
}

void requestCameraClose()
{
    vimbrel::engineRuntime.media.cameraCloseRequest = 1;
}

QString loadedImageFolder()
{
    return videoRequest.imageFolder;
}

}  // namespace vimbrel::elements
