/*
 * Sets a Linux inotify watch on one file when constructed and, when asked, drains the events
 * queued since, latching whether any of them was an open or a read of that file.
 */
#include "tests/support/openwatch.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pelmora::test {

// Non-blocking, so opened() can drain the queue without waiting.
OpenWatch::OpenWatch(const QString &path) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
}

OpenWatch::~OpenWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OpenWatch::isValid() const
{
    return m_fd >= 0 && m_watch >= 0;
}

bool OpenWatch::opened() const
{
    if (!isValid())
        return false;
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;  // EAGAIN: no event waiting
        for (ssize_t at = 0; at + ssize_t(sizeof(struct inotify_event)) <= got;) {
            struct inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            // Each event is a fixed header plus len bytes of name, so the next event starts sizeof
            // plus len further on.
            at += ssize_t(sizeof event) + ssize_t(event.len);
            if (event.wd == m_watch && (event.mask & (IN_OPEN | IN_ACCESS)))
                m_opened = true;
        }
    }
    return m_opened;
}

}  // namespace pelmora::test
