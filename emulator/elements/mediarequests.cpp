#include "emulator/elements/mediarequests.h"

#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"

namespace vimbrel::elements {

void requestWavPlay()
{
    vimbrel::runtime.media.wavPlayRequest = 1;
}

void requestMusicStop()
{
    vimbrel::runtime.media.wavPlayRequest = 0;
    vimbrel::runtime.media.musicStopRequest = 1;
}

void requestCameraStart()
{
    vimbrel::runtime.media.cameraStartRequest = 1;
}

void requestCameraClose()
{
    vimbrel::runtime.media.cameraCloseRequest = 1;
}

QString loadedImageFolder()
{
    return videoRequest.imageFolder;
}

}  // namespace vimbrel::elements
