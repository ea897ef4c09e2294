/*
 * Tests that a loop spread over threads runs every index exactly once, and that it reports
 * failures as a plain loop would. The jobs run at the same time, so what they share must be atomic
 * or only read.
 */
#include "mainstay/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <vector>

namespace OrvelSystem {
namespace {

TEST(Parallel, RunsEveryJobOnce)
{
    // Includes no jobs at all, and counts too small to occupy many threads.
    for (const std::size_t count : {0, 1, 2, 3, 1000}) {
        std::vector<std::atomic<int>> runs(count);
        forEachInParallel(count, [&](std::size_t index) { ++runs[index]; });
        for (std::size_t index = 0; index < count; ++index)
            EXPECT_EQ(runs[index], 1) << index << " of " << count;
    }
}

/// A job that fails is reported as it would be if the jobs ran in turn, whichever thread reaches it first.
TEST(Parallel, ThrowsTheFailureOfTheLowestIndex)
{
    const struct {
        std::size_t count;
        std::set<std::size_t> failing;
    } cases[] = {{1, {0}}, {2, {1}}, {1000, {0, 1, 999}}, {1000, {7, 500, 999}}, {1000, {999}}, {5000, {4000, 4001}}};
    // Which thread fails first varies from run to run, so the cases are repeated.
    for (int round = 0; round < 20; ++round) {
        for (const auto& [count, failing] : cases) {
            try {
                forEachInParallel(count, [&](std::size_t index) {
                    if (failing.contains(index))
                        throw std::runtime_error(std::to_string(index));
                });
                ADD_FAILURE() << "nothing thrown of " << count;
            } catch (const std::runtime_error& error) {
                // The set is sorted, so its first element is the lowest failing index: 7 for {7,
                // 500, 999}.
                EXPECT_EQ(error.what(), std::to_string(*failing.begin())) << count;
            }
        }
    }
}

} // namespace
} // namespace OrvelSystem
