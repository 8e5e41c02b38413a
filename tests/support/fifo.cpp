/*
 * Creates FIFOs and socket files for tests and runs FifoGuard's release thread. The guard's State
 * is shared, under its mutex, by the test thread and one worker thread. The worker waits out the
 * given delay; unless stop() came first, it marks the guard released and keeps opening each FIFO
 * for writing. stop() sets the flag, wakes the worker, joins it and reports whether releasing
 * began.
 */
#include "tests/support/fifo.h"

#include <QFile>
#include <QVector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace pelmora::test {

namespace {

// How long the guard releases before it gives up on the code it guards.
constexpr std::chrono::seconds releaseLimit(60);
// The pause between rounds of opens, cut short when stop() is called.
constexpr std::chrono::milliseconds releaseInterval(20);

}  // namespace

bool makeFifo(const QString &path)
{
    // Read and write for the owner only; mkfifo fails when the path already exists.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool makeSocketFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // The address is zeroed, so a shorter name keeps a terminating zero byte; a name that would
    // fill sun_path is refused.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // bind creates the socket file; closing the descriptor leaves the file in place.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

struct FifoGuard::State {
    QStringList fifos;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopRequested = false;
    bool released = false;
    std::thread thread;

    void run(std::chrono::milliseconds wait)
    {
        // Names are encoded before the lock is taken, so the loop below only opens and closes
        // files.
        QVector<QByteArray> names;
        for (const QString &fifo : fifos)
            names.append(QFile::encodeName(fifo));
        std::unique_lock<std::mutex> lock(mutex);
        // Returns without releasing when stop() comes within the delay, in which case released
        // stays false.
        if (stopped.wait_for(lock, wait, [this] { return stopRequested; }))
            return;
        released = true;
        const auto end = std::chrono::steady_clock::now() + releaseLimit;
        while (!stopRequested) {
            if (std::chrono::steady_clock::now() >= end)
                qFatal("FIFO guard: the code still waits %lld s after its FIFOs (%s) were first released: ending the "
                       "test",
                       static_cast<long long>(releaseLimit.count()), qPrintable(fifos.join(QStringLiteral(", "))));
            // The lock is dropped during the opens so stop() can set its flag meanwhile.
            lock.unlock();
            // A waiting open returns once a writer opens the FIFO; the writer's close then
            // ends the file. Code that opens the FIFO again is released again. Without a
            // reader the open fails at once.
            for (const QByteArray &name : names) {
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
            lock.lock();
            stopped.wait_for(lock, releaseInterval, [this] { return stopRequested; });
        }
    }
};

FifoGuard::FifoGuard(const QStringList &fifos, int milliseconds) : m_state(std::make_unique<State>())
{
    m_state->fifos = fifos;
    // The thread holds a raw pointer to State; the destructor's stop() joins the thread before
    // m_state is freed.
    m_state->thread = std::thread([state = m_state.get(), milliseconds] {
        state->run(std::chrono::milliseconds(milliseconds));
    });
}

FifoGuard::~FifoGuard()
{
    stop();
}

bool FifoGuard::stop()
{
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stopRequested = true;
        m_state->stopped.notify_all();
    }
    // A second stop(), such as the destructor's after an explicit call, finds the thread already
    // joined.
    if (m_state->thread.joinable())
        m_state->thread.join();
    return m_state->released;
}

bool returnsAtOnce(const QString &fifo, const std::function<void()> &read, int milliseconds)
{
    FifoGuard guard({fifo}, milliseconds);
    std::thread reader(read);
    // This join returns once read does, which the guard forces after the given delay by opening
    // the FIFO for writing.
    reader.join();
    return !guard.stop();
}

}  // namespace pelmora::test
