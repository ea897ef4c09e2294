// Work that falls apart into many jobs that share nothing, such as the pieces of a marker, spread over the machine's
// cores.
#pragma once

#include <cstddef>
#include <functional>

namespace OrvelSystem {

/// Runs `job` once for each index below `count`, on one thread for each of the machine's cores (at most a few), and
/// returns when every job has ended. A job may read what all of them share, but change only what its own index names.
/// Where jobs throw, the exception of the lowest index is thrown here, as if they had run one after another; the jobs
/// after it may have run or not.
void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& job);

} // namespace OrvelSystem
