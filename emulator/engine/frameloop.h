#pragma once
// The engine's start-up and one frame of its loop, as plain functions over the engine
// state, so that the engine thread (enginethread.h) runs them and tests can step them.
// What the engine hands to the window goes through FrameOutput: frames, the start of
// sound, video and camera, and the `community` operations of the window.

#include "emulator/engine/enginerequests.h"

#include <QDateTime>
#include <QImage>
#include <QVector>

#include <functional>

namespace vimbrel {

// The window's operations that the engine calls on its own thread. The engine clears its
// stop and close requests itself after calling them; Close_Camera answers false while the
// window is still opening the camera, and the engine asks again in the next frame.
class community
{
public:
    virtual void showFrame() {}
    virtual void setVolume(int volume) { Q_UNUSED(volume); }
    virtual void stopMusic() {}
    virtual void Close_Video() {}
    virtual bool Close_Camera() { return true; }

protected:
    ~community() = default;
};

struct FrameOutput {
    std::function<void(const QImage &frame)> frame;
    std::function<void()> playWav;
    std::function<void(const VideoRequest &video)> playVideo;
    std::function<void(const CameraRequest &camera)> playCamera;
    community *window = nullptr;
};

// Model of the video player and of the camera (settings byte, modelIndex).
constexpr quint8 kVideoModel = 5;
constexpr quint8 kCameraModel = 4;

// Loads the settings, creates the layers and shows the start page. False when the image
// shows one fixed screen instead (blue for a colour format above 1, "Illegal UI file"
// for a failed settings check) and no frame is to run.
bool engineStartUp(const FrameOutput &output, const QDateTime &hostTime);

// Applies the window's requests in the order they were made (start of a frame).
void applyRequests(const QVector<EngineRequest> &requests);

// One frame after the requests: queued system write, refresh, media, dimming, camera,
// element ticks and touch loops, encoder, volume, cursor blink, pending page, frame.
void runFrame(const FrameOutput &output);

}  // namespace vimbrel
