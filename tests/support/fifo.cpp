#include "tests/support/fifo.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace pelmora::test {

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool returnsAtOnce(const QString &fifo, const std::function<void()> &read, int milliseconds)
{
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::thread reader([&] {
        read();
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
        returned.notify_all();
    });
    bool atOnce = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        atOnce = returned.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return done; });
        // A waiting open returns once a writer opens the FIFO; the writer's close then
        // ends the file. A read that opens the FIFO again is released again.
        const QByteArray name = QFile::encodeName(fifo);
        while (!done) {
            lock.unlock();
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            lock.lock();
            returned.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; });
        }
    }
    reader.join();
    return atOnce;
}

}  // namespace pelmora::test
