#pragma once
// The engine's worker thread: start-up, then one frame every 20 ms until asked to stop.
// The window hands requests to requests() (drained at the start of every frame) and takes
// what the engine hands back whole: the newest frame (frames()), the video and camera to
// start, and the variables as the last frame left them. The thread stops on a flag at the
// next frame boundary; it is never terminated, so an image is never replaced mid-frame.

#include "emulator/engine/enginerequests.h"
#include "emulator/engine/frameloop.h"

#include <QDateTime>
#include <mutex>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>

namespace vimbrel {

class WorkThread : public QThread
{
    Q_OBJECT
public:
    WorkThread();
    ~WorkThread() override;

    void setCommunity(community *window);
    // Tests give a fixed host time; by default the host's current time at start-up.
    void setHostClock(std::function<QDateTime()> clock);
    // The pause between the frames of a sliding page's release animation (microseconds);
    // by default the thread sleeps. Tests count the pauses.
    void setAnimationPause(std::function<void(int microseconds)> pause);

    // Stops a running engine, installs the image and starts the engine on it. The
    // requests still waiting for the previous image are dropped.
    void startImage(const QByteArray &image, bool imageCheckFailed, const QString &imageFolder);
    // Asks the loop to stop and waits until it has.
    void stop();

    EngineRequestQueue *requests() { return &m_requests; }
    // The newest frame; Update_to_MainWindow tells the window that one waits.
    LatestFrame *frames() { return &m_frames; }
    VideoRequestSlot *videoRequests() { return &m_videos; }
    CameraRequestSlot *cameraRequests() { return &m_cameras; }
    const VariableSnapshot *variables() const { return &m_variables; }
    // Window thread: stores bytes from byteOffset on (an even offset: a variable) through
    // the request queue; variables() shows them at once. False when the queue is full.
    bool writeVariables(int byteOffset, const QByteArray &bytes);
    // Frames handed over since the start (the fixed screens count as one).
    int frameCount() const { return m_frameCount.load(); }

signals:
    void Update_to_MainWindow(const QImage &image);
    void Play_Wav_Signals();
    void Play_Video_Signals();
    void Play_Camera_Signals();

protected:
    void run() override;

private:
    void runEngine();
    void handOver(const QImage &frame);
    void pauseAnimation(int microseconds);
    // Waits for the start of the next frame, 20 ms after the last one began; false when a
    // stop was asked meanwhile.
    bool pause();

    community *m_window = nullptr;
    std::function<QDateTime()> m_hostClock;
    std::function<void(int)> m_animationPause;
    EngineRequestQueue m_requests;
    QVector<EngineRequest> m_leftover;  // engine thread: requests held for the next frame
    LatestFrame m_frames;
    VideoRequestSlot m_videos;
    CameraRequestSlot m_cameras;
    VariableSnapshot m_variables;
    std::atomic<int> m_frameCount{0};
    quint64 m_writesQueued = 0;   // window thread
    quint64 m_writesApplied = 0;  // engine thread
    std::mutex m_stopMutex;
    std::condition_variable m_stopWake;
    bool m_stopRequested = false;
    std::chrono::steady_clock::time_point m_nextFrame;  // engine thread
};

}  // namespace vimbrel
