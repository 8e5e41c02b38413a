#pragma once
// A HID device behind the debugger's device interface: it records every report
// written and hands out the input reports a test queues. Shared with the I/O thread
// under a mutex; the test keeps a pointer through FakeHidDevice::State.

#include "debugger/hidtransport.h"

#include <QThread>
#include <memory>
#include <mutex>
#include <vector>

struct FakeHidState {
    std::mutex mutex;
    std::vector<QByteArray> written;  // whole reports as written (report ID first); never shared with the test

    QList<QByteArray> toRead;      // input reports waiting to be read
    QList<talquist::HidDevice::Info> attached;
    bool open = false;
    bool failWrites = false;
    QString openedPath;
    int enumerations = 0;  // calls of enumerate(), one per VID/PID pair of a list refresh

    // A copy of its own, so the I/O thread's appends never touch a list the test holds.
    QList<QByteArray> writtenReports()
    {
        std::lock_guard<std::mutex> locker(mutex);
        QList<QByteArray> copy;
        for (const QByteArray &report : written)
            copy.append(report);
        return copy;
    }
    void queueInput(const QByteArray &report)
    {
        std::lock_guard<std::mutex> locker(mutex);
        toRead.append(report);
    }
};

class FakeHidDevice : public talquist::HidDevice
{
public:
    explicit FakeHidDevice(std::shared_ptr<FakeHidState> state) : m_state(std::move(state)) {}

    QList<Info> enumerate(quint16 vendorId, quint16 productId) override
    {
        std::lock_guard<std::mutex> locker(m_state->mutex);
        ++m_state->enumerations;
        QList<Info> found;
        for (const Info &info : qAsConst(m_state->attached)) {
            if ((vendorId == 0 && productId == 0) || (info.vendorId == vendorId && info.productId == productId))
                found.append(info);
        }
        return found;
    }
    bool open(const QString &path) override
    {
        std::lock_guard<std::mutex> locker(m_state->mutex);
        if (m_state->open)
            return true;
        for (const Info &info : qAsConst(m_state->attached)) {
            if (info.path == path) {
                m_state->open = true;
                m_state->openedPath = path;
                return true;
            }
        }
        return false;
    }
    void close() override
    {
        std::lock_guard<std::mutex> locker(m_state->mutex);
        m_state->open = false;
    }
    bool isOpen() const override
    {
        std::lock_guard<std::mutex> locker(m_state->mutex);
        return m_state->open;
    }
    int write(const quint8 *bytes, int count) override
    {
        std::lock_guard<std::mutex> locker(m_state->mutex);
        if (m_state->failWrites)
            return -1;
        m_state->written.push_back(QByteArray(reinterpret_cast<const char *>(bytes), count));
        return count;
    }
    int read(quint8 *bytes, int capacity, int timeoutMs) override
    {
        {
            std::lock_guard<std::mutex> locker(m_state->mutex);
            if (!m_state->toRead.isEmpty()) {
                const QByteArray report = m_state->toRead.takeFirst().left(capacity);
                std::memcpy(bytes, report.constData(), size_t(report.size()));
                return report.size();
            }
        }
        QThread::msleep(ulong(qMin(timeoutMs, 5)));
        return 0;
    }

private:
    std::shared_ptr<FakeHidState> m_state;
};
