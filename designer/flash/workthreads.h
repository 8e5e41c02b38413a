#pragma once
// Spreading independent pieces of work over threads (std::thread, whose hand-overs the
// thread sanitizer sees).

#include <functional>

namespace kestrune {

// Runs work(i) once for each i in [0, count) on up to `threads` threads (0: the machine's
// cores), the calling thread among them; returns when every index is done. With one
// thread the indexes run in order on the calling thread.
void forEachIndex(int count, int threads, const std::function<void(int index)> &work);

}  // namespace kestrune
