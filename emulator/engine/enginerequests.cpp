/*
 * Each object guards its state with its own mutex, so the window and engine threads share it
 * without further locking. Window writes wait in the snapshot's pending list until a publish
 * reports them applied, and read() lays them over the published copy.
 */
#include "emulator/engine/enginerequests.h"

#include <cstring>

namespace vimbrel {

bool EngineRequestQueue::push(const EngineRequest &request)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (request.kind == EngineRequest::DeviceTick && !m_requests.isEmpty()) {
        EngineRequest &last = m_requests.last();
        // Ticks merge while the sum stays below 0xFFFF (3 + 1 gives 4); otherwise a new request is
        // appended. Merging comes before the capacity check, so a full queue still absorbs ticks.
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
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_dropped;
}

QVector<EngineRequest> EngineRequestQueue::takeAll()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    QVector<EngineRequest> taken;
    taken.swap(m_requests);
    return taken;
}

bool EngineRequestQueue::isEmpty() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_requests.isEmpty();
}

void EngineRequestQueue::clear()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_requests.clear();
}

bool LatestFrame::post(const QImage &frame)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    // Only the first frame after a take asks for a notice; later ones replace the waiting frame
    // and are counted as dropped.
    const bool notify = !m_waiting;
    if (m_waiting)
        m_dropped.fetch_add(1);
    m_frame = frame;
    m_waiting = true;
    return notify;
}

QImage LatestFrame::take()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (!m_waiting)
        return QImage();
    m_waiting = false;
    QImage frame;
    frame.swap(m_frame);
    return frame;
}

void VariableSnapshot::publish(const quint8 *bytes, int length, quint64 writesApplied)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_bytes.size() != length)
        m_bytes.resize(length);
    std::memcpy(m_bytes.data(), bytes, size_t(length));
    m_applied = writesApplied;
    // Pending writes are appended in sequence order, so retiring from the front suffices: with
    // pending 3, 4, 5 and writesApplied 4, only 5 stays.
    while (!m_pending.isEmpty() && m_pending.first().sequence <= m_applied)
        m_pending.removeFirst();
}

QByteArray VariableSnapshot::read(int offset, int count) const
{
    QByteArray out(qMax(count, 0), '\0');
    std::lock_guard<std::mutex> locker(m_mutex);
    const qint64 first = offset;
    // The 64-bit bounds keep offset + count from overflowing int, and bytes outside the published
    // copy stay 0.
    const qint64 end = first + out.size();
    for (qint64 at = qMax<qint64>(first, 0); at < qMin<qint64>(end, m_bytes.size()); ++at)
        out[int(at - first)] = m_bytes.at(int(at));
    // Later pending writes win where they overlap, because the engine applies them in order.
    for (const PendingWrite &write : m_pending) {
        const qint64 from = qMax<qint64>(first, write.offset);
        const qint64 to = qMin<qint64>(end, qint64(write.offset) + write.bytes.size());
        for (qint64 at = from; at < to; ++at)
            out[int(at - first)] = write.bytes.at(int(at - write.offset));
    }
    return out;
}

void VariableSnapshot::addPending(quint64 sequence, int offset, const QByteArray &bytes)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    // A write that the engine has already counted as applied is not laid over again.
    if (sequence > m_applied)
        m_pending.append({sequence, offset, bytes});
}

void VariableSnapshot::clearPending()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_pending.clear();
    m_applied = 0;
}

}  // namespace vimbrel
