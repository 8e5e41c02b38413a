#pragma once
// Watches a file for being opened or read (Linux inotify), so that a test can show an
// operation never opened it: a file outside a project that a link planted inside it
// points to, say. Looking at a file (stat, lstat, QFileInfo) is no open and is not seen.
//
//     pelmora::test::OpenWatch watch(outsideFile);
//     QVERIFY(watch.isValid());
//     runTheOperation();
//     QVERIFY2(!watch.opened(), "the outside file was opened");

#include <QString>

namespace pelmora::test {

class OpenWatch
{
public:
    // Starts watching the file at path for opens and reads (IN_OPEN | IN_ACCESS), through
    // any name it has. A link at path is followed: the file it points to is watched.
    explicit OpenWatch(const QString &path);
    ~OpenWatch();
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    // False when the watch could not be set (no such file, or no inotify): a test then
    // cannot tell anything from opened().
    bool isValid() const;

    // True once the file has been opened or read since the watch began (it stays true).
    // Reads the events waiting; never blocks.
    bool opened() const;

private:
    int m_fd = -1;
    int m_watch = -1;
    mutable bool m_opened = false;
};

}  // namespace pelmora::test
