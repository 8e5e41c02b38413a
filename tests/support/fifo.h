#pragma once
// FIFOs standing where a program reads a file, and a guard that tells whether a read
// returned at once. A read that opens a FIFO as a file waits for a writer, for good if
// none comes; the guard runs the read on a thread of its own and, when it has not
// returned in time, opens the FIFO for writing and closes it again (the read then gets an
// empty file) until it returns, so a test that finds it waiting fails instead of hanging.
//
//     QVERIFY(pelmora::test::makeFifo(path));
//     QVERIFY2(pelmora::test::returnsAtOnce(path, [&] { read(path); }), "the read waited");

#include <QString>

#include <functional>

namespace pelmora::test {

// Makes a FIFO at path (mkfifo); false when it cannot.
bool makeFifo(const QString &path);

// Runs read on a thread of its own and waits for it to return. True when it returned
// within milliseconds; false when it had to be released by writers opening fifo (it has
// returned by then).
bool returnsAtOnce(const QString &fifo, const std::function<void()> &read, int milliseconds = 3000);

}  // namespace pelmora::test
