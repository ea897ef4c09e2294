#include "mainstay/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace OrvelSystem {

void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& job)
{
    // Beyond a few threads an import gains nothing that it does not lose again to their start and their memory.
    constexpr unsigned kMostThreads = 8;
    const std::size_t threads =
        std::min<std::size_t>(count, std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
    if (threads < 2) {
        for (std::size_t index = 0; index < count; ++index)
            job(index);
        return;
    }

    std::atomic<std::size_t> next = 0;
    // Once a job has failed, those after it need not start.
    std::atomic<std::size_t> firstFailed = count;
    std::vector<std::exception_ptr> failures(count);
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

    std::vector<std::jthread> workers;
    workers.reserve(threads - 1);
    try {
        while (workers.size() + 1 < threads)
            workers.emplace_back(work);
    } catch (...) {
        // Fewer threads than cores only take longer.
    }
    work();
    workers.clear();
    if (const std::size_t failed = firstFailed; failed < count)
        std::rethrow_exception(failures[failed]);
}

} // namespace OrvelSystem
