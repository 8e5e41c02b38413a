#include "emulator/elements/mediarequests.h"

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

void requestCameraStart(int x, int y, int width, int height, int direction)
{
    vimbrel::runtime.cameraWindow = CameraRequest{x, y, width, height, direction};
    vimbrel::runtime.media.cameraStartRequest = 1;
}

void requestCameraClose()
{
    vimbrel::runtime.media.cameraCloseRequest = 1;
}

QString loadedImageFolder()
{
    return vimbrel::runtime.imageFolder;
}

}  // namespace vimbrel::elements
