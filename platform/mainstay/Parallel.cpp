#include "mainstay/Parallel.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

namespace OrvelSystem {

void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& job)
{
    std::atomic<std::size_t> next = 0;
    // Once a job has failed, those after it need not start.
    std::atomic<std::size_t> firstFailed = count;
    std::vector<std::exception_ptr> failures;
    const auto work = [&] {
        for (std::size_t index = next++; index < count && index < firstFailed; index = next++) {
            try {
                job(index);
            } catch (...) {
                failures[index] = std::current_exception();
                for (std::size_t known = firstFailed;
                     index < known && !firstFailed.compare_exchange_weak(known, index);)
                    ;
            }
        }
    };

    // The pool's threads outlive the call, so that work handed out in small batches does not pay for starting them.
    QThreadPool* const pool = QThreadPool::globalInstance();
    const auto helpersWanted = static_cast<std::size_t>(std::max(0, pool->maxThreadCount() - 1));
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t helpers = 0;
    std::size_t helpersEnded = 0;
    if (count > 1 && helpersWanted > 0) {
        failures.resize(count);
        const auto help = [&] {
            work();
            const std::scoped_lock lock(mutex);
            ++helpersEnded;
            ended.notify_one();
        };
        // Only threads that are free now help: one that starts late finds nothing left to do.
        try {
            while (helpers < std::min(helpersWanted, count - 1) && pool->tryStart(help))
                ++helpers;
        } catch (...) {
            // Fewer helpers only take longer.
        }
    }
    if (helpers == 0) {
        for (std::size_t index = 0; index < count; ++index)
            job(index);
        return;
    }
    work();
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return helpersEnded == helpers; });
    if (const std::size_t failed = firstFailed; failed < count)
        std::rethrow_exception(failures[failed]);
}

} // namespace OrvelSystem
