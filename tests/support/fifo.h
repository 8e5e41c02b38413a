#pragma once
// FIFOs standing where a program reads a file, and guards that keep a test that opens one
// from hanging. An open of a FIFO for reading waits for a writer, for good if none comes.
// FifoGuard stands beside code that runs on the test's own thread (a window's thread, say):
// when the code has not finished in time, it opens the FIFOs for writing and closes them
// again (a waiting open returns, and the read then gets an empty file) until it is
// stopped, and says it had to. returnsAtOnce runs a read on a thread of its own beside such
// a guard. A read that still waits a minute after the guard began releasing ends the test
// (qFatal) instead of hanging it.
//
//     QVERIFY(pelmora::test::makeFifo(path));
//     QVERIFY2(pelmora::test::returnsAtOnce(path, [&] { read(path); }), "the read waited");
//
//     pelmora::test::FifoGuard guard({path}, 20000);
//     runOnThisThread(path);
//     QVERIFY2(!guard.stop(), "the code waited on the FIFO");

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace pelmora::test {

// Makes a FIFO at path (mkfifo); false when it cannot.
bool makeFifo(const QString &path);
// Makes a Unix socket file at path (bound, then closed: the file stays); false when it
// cannot. An open of it fails at once, but it is no file a program reads either.
bool makeSocketFile(const QString &path);

// From milliseconds after it is made until stop() (or its end), a thread of its own opens
// each of fifos for writing (without waiting for a reader) and closes it again, every 20 ms.
// When it has released for a minute and still not been stopped, it ends the test (qFatal).
class FifoGuard
{
public:
    explicit FifoGuard(const QStringList &fifos, int milliseconds = 3000);
    ~FifoGuard();
    FifoGuard(const FifoGuard &) = delete;
    FifoGuard &operator=(const FifoGuard &) = delete;

    // Stops releasing. True when the time ran out before: the guard had to release.
    bool stop();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Runs read on a thread of its own and waits for it to return. True when it returned
// within milliseconds; false when it had to be released by writers opening fifo (it has
// returned by then).
bool returnsAtOnce(const QString &fifo, const std::function<void()> &read, int milliseconds = 3000);

}  // namespace pelmora::test
