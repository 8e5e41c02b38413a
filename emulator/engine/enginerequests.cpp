#include "emulator/engine/enginerequests.h"

#include <cstring>

namespace vimbrel {

bool EngineRequestQueue::push(const EngineRequest &request)
{
    QMutexLocker locker(&m_mutex);
    if (request.kind == EngineRequest::DeviceTick && !m_requests.isEmpty()) {
        EngineRequest &last = m_requests.last();
        if (last.kind == EngineRequest::DeviceTick && last.x < 0xFFFF - request.x) {
            last.x += request.x;
            return true;
        }
    }
    if (m_requests.size() >= capacity) {
        ++m_dropped;
        return false;
    }
    m_requests.append(request);
    return true;
}

int EngineRequestQueue::droppedCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_dropped;
}

QVector<EngineRequest> EngineRequestQueue::takeAll()
{
    QMutexLocker locker(&m_mutex);
    QVector<EngineRequest> taken;
    taken.swap(m_requests);
    return taken;
}

bool EngineRequestQueue::isEmpty() const
{
    QMutexLocker locker(&m_mutex);
    return m_requests.isEmpty();
}

void EngineRequestQueue::clear()
{
    QMutexLocker locker(&m_mutex);
    m_requests.clear();
}

bool LatestFrame::post(const QImage &frame)
{
    QMutexLocker locker(&m_mutex);
    const bool notify = !m_waiting;
    if (m_waiting)
        m_dropped.fetch_add(1);
    m_frame = frame;
    m_waiting = true;
    return notify;
}

QImage LatestFrame::take()
{
    QMutexLocker locker(&m_mutex);
    if (!m_waiting)
        return QImage();
    m_waiting = false;
    QImage frame;
    frame.swap(m_frame);
    return frame;
}

void VariableSnapshot::publish(const quint8 *bytes, int length)
{
    QMutexLocker locker(&m_mutex);
    if (m_bytes.size() != length)
        m_bytes.resize(length);
    std::memcpy(m_bytes.data(), bytes, size_t(length));
}

QByteArray VariableSnapshot::read(int offset, int count) const
{
    QByteArray out(qMax(count, 0), '\0');
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < out.size(); ++i) {
        const qint64 at = qint64(offset) + i;
        if (at >= 0 && at < m_bytes.size())
            out[i] = m_bytes.at(int(at));
    }
    return out;
}

}  // namespace vimbrel
