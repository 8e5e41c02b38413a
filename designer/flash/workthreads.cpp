/*
 * Runs an index loop either inline on the calling thread or spread over std::thread helpers. The
 * helpers and the caller take indexes from one shared atomic counter.
 */
#include "designer/flash/workthreads.h"

#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace kestrune {

void forEachIndex(int count, int threads, const std::function<void(int index)> &work)
{
    const int wanted = threads > 0 ? threads : QThread::idealThreadCount();
    // The thread count is capped by count, so 3 indexes on 8 cores use 3 threads. A count of 0 or
    // less still yields 1 and runs nothing.
    const int used = qBound(1, wanted, qMax(1, count));
    if (used == 1) {
        for (int i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<int> next{0};
    const auto drain = [&] {
        // Each fetch_add hands out a distinct index, so no index runs twice.
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            work(i);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(used - 1));
    for (int t = 1; t < used; ++t)
        helpers.emplace_back(drain);
    drain();
    for (std::thread &helper : helpers)
        helper.join();
}

}  // namespace kestrune
