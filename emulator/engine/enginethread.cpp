#include "emulator/engine/enginethread.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/variables.h"


namespace vimbrel {

namespace {
constexpr int kFramePauseMs = 20;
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

void WorkThread::startImage(const QByteArray &image, bool imageCheckFailed, const QString &imageFolder)
{
    stop();
    engine.flashImage = image;
    engine.imageCheckFailed = imageCheckFailed ? 1 : 0;
    runtime.imageFolder = imageFolder;
    m_requests.clear();
    {
        QMutexLocker locker(&m_stopMutex);
        m_stopRequested = false;
    }
    start();
}

void WorkThread::stop()
{
    {
        QMutexLocker locker(&m_stopMutex);
        m_stopRequested = true;
        m_stopWake.wakeAll();
    }
    wait();
}

bool WorkThread::pause()
{
    QMutexLocker locker(&m_stopMutex);
    if (!m_stopRequested)
        m_stopWake.wait(&m_stopMutex, kFramePauseMs);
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
    const QDateTime now = m_hostClock ? m_hostClock() : QDateTime::currentDateTime();
    const bool running = engineStartUp(output, now);
    m_variables.publish(variableMemory.bytes, int(sizeof variableMemory.bytes));
    if (!running)
        return;
    do {
        applyRequests(m_requests.takeAll());
        runFrame(output);
        m_variables.publish(variableMemory.bytes, int(sizeof variableMemory.bytes));
    } while (pause());
}

}  // namespace vimbrel
