#include "emulator/engine/enginethread.h"

#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/variables.h"

#include <algorithm>

namespace vimbrel {

namespace {
constexpr std::chrono::milliseconds kFramePeriod(20);
// The engine that runs (one at a time: the engine state is one), for the sliding page's
// release animation, which hands frames over in the middle of a frame.
WorkThread *runningEngine = nullptr;
}

WorkThread::WorkThread() : QThread(nullptr) {}

WorkThread::~WorkThread()
{
    stop();
}

void WorkThread::setCommunity(community *window)
{
    m_window = window;
}

void WorkThread::setHostClock(std::function<QDateTime()> clock)
{
    m_hostClock = std::move(clock);
}

void WorkThread::setAnimationPause(std::function<void(int)> pause)
{
    m_animationPause = std::move(pause);
}

void WorkThread::pauseAnimation(int microseconds)
{
    if (m_animationPause)
        m_animationPause(microseconds);
    else
        QThread::usleep(quint64(microseconds));
}

void WorkThread::startImage(const QByteArray &image, bool imageCheckFailed, const QString &imageFolder)
{
    stop();
    engine.flashImage = image;
    engine.imageCheckFailed = imageCheckFailed ? 1 : 0;
    videoRequest.imageFolder = imageFolder;
    m_requests.clear();
    m_leftover.clear();
    m_variables.clearPending();
    m_writesQueued = 0;
    m_writesApplied = 0;
    {
        std::lock_guard<std::mutex> locker(m_stopMutex);
        m_stopRequested = false;
    }
    start();
}

bool WorkThread::writeVariables(int byteOffset, const QByteArray &bytes)
{
    if (byteOffset < 0 || byteOffset % 2 != 0)
        return false;
    if (!m_requests.push(EngineRequest::variableWrite(quint16(byteOffset / 2), bytes)))
        return false;
    // The engine may apply it before it is laid over; the snapshot then drops it.
    m_variables.addPending(++m_writesQueued, byteOffset, bytes);
    return true;
}

void WorkThread::stop()
{
    {
        std::lock_guard<std::mutex> locker(m_stopMutex);
        m_stopRequested = true;
    }
    m_stopWake.notify_all();
    wait();
    // Takes over what the engine left (see run()).
    std::lock_guard<std::mutex> locker(m_stopMutex);
}

bool WorkThread::pause()
{
    // Frames start every 20 ms; one that ran late does not make the next ones hurry.
    const auto now = std::chrono::steady_clock::now();
    m_nextFrame = std::max(m_nextFrame + kFramePeriod, now);
    std::unique_lock<std::mutex> locker(m_stopMutex);
    m_stopWake.wait_until(locker, m_nextFrame, [this] { return m_stopRequested; });
    return !m_stopRequested;
}

void WorkThread::handOver(const QImage &frame)
{
    m_frameCount.fetch_add(1);
    if (m_frames.post(frame))
        emit Update_to_MainWindow(frame);
}

void WorkThread::run()
{
    runEngine();
    // Hands everything the engine did to the thread that waits in stop() through a lock the
    // thread sanitizer sees (QThread::wait alone synchronises inside Qt, unseen).
    std::lock_guard<std::mutex> locker(m_stopMutex);
}

void WorkThread::runEngine()
{
    FrameOutput output;
    output.window = m_window;
    output.frame = [this](const QImage &frame) { handOver(frame); };
    output.playWav = [this] { emit Play_Wav_Signals(); };
    output.playVideo = [this](const VideoRequest &video) {
        if (m_videos.post(video))
            emit Play_Video_Signals();
    };
    output.playCamera = [this](const CameraRequest &camera) {
        if (m_cameras.post(camera))
            emit Play_Camera_Signals();
    };
    runningEngine = this;
    installPageOps([] { runningEngine->handOver(engine.layers.displayLayer.copy()); });
    PageOps ops = pageOps();
    ops.sleepMicroseconds = [](int microseconds) { runningEngine->pauseAnimation(microseconds); };
    setPageOps(ops);
    const QDateTime now = m_hostClock ? m_hostClock() : QDateTime::currentDateTime();
    const bool running = engineStartUp(output, now);
    m_variables.publish(variableMemory.bytes, int(sizeof variableMemory.bytes), m_writesApplied);
    if (!running)
        return;
    m_nextFrame = std::chrono::steady_clock::now();
    do {
        QVector<EngineRequest> requests = m_leftover + m_requests.takeAll();
        const int applied = applyRequests(requests);
        for (int n = 0; n < applied; ++n)
            m_writesApplied += requests.at(n).kind == EngineRequest::VariableWrite ? 1 : 0;
        m_leftover = requests.mid(applied);
        runFrame(output);
        m_variables.publish(variableMemory.bytes, int(sizeof variableMemory.bytes), m_writesApplied);
    } while (pause());
}

}  // namespace vimbrel
