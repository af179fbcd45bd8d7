/*
 * Checks how a process learns how many processors it may use, from raw text to a running pool. The
 * first tests feed control group texts of both versions to the parsers, which answer a processor
 * count or no quota. The next one combines such a quota with an affinity count. The last runs the
 * whole path in child processes that pin themselves, and compares their count and pool size with
 * what the build's shell script prints under the same pinning.
 */
#include "core/base/usable_processors.h"

#include "base/test_files.h"
#include "core/base/parallel.h"
#include "core/base/worker_pool.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <string>
#include <vector>

namespace kiln {
namespace {

using namespace std::string_view_literals;

TEST(UsableProcessorsTest, CgroupV2CpuMaxGrantsItsQuotaRoundedUpAndNothingForDamagedTexts) {
    // The first number is the quota and the second the period: 150000 / 100000 is 1.5 and grants
    // 2, while a ratio too large for an int is held at INT_MAX. The sv suffix keeps the embedded
    // NUL in the text; without it that case would end at the NUL and merely repeat "200000".
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"max 100000\n", std::nullopt},
        {"200000 100000\n", 2},
        {"150000 100000\n", 2},
        {"100000 100000", 1},
        {"50000 100000", 1},
        {" 400000\t100000 \r\n", 4},
        {"9223372036854775807 1", INT_MAX},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"200000", std::nullopt},
        {"200000 0", std::nullopt},
        {"0 100000", std::nullopt},
        {"-200000 100000", std::nullopt},
        {"200000 -100000", std::nullopt},
        {"+200000 100000", std::nullopt},
        {"2e5 100000", std::nullopt},
        {"200000abc 100000", std::nullopt},
        {"200000 100000 7", std::nullopt},
        {"99999999999999999999 100000", std::nullopt},
        {"max", std::nullopt},
        {"200000\0 100000"sv, std::nullopt},
        {"\xff\xfe 2", std::nullopt},
    };
    for (const auto& [text, processors] : cases) EXPECT_EQ(CgroupV2ProcessorQuota(text), processors) << text;
}

TEST(UsableProcessorsTest, CgroupV1QuotaAndPeriodGrantTheirRatioRoundedUpAndNothingForDamagedTexts) {
    // Version 1 keeps quota and period in separate files, so either one can be empty or damaged by
    // itself. A quota of -1 is how that version says there is no limit.
    const struct {
        std::string_view quota, period;
        std::optional<int> processors;
    } cases[] = {
        {"200000\n", "100000\n", 2},
        {"150000\n", "100000\n", 2},
        {"-1\n", "100000\n", std::nullopt},
        {"0\n", "100000\n", std::nullopt},
        {"200000\n", "0\n", std::nullopt},
        {"200000\n", "", std::nullopt},
        {"", "100000\n", std::nullopt},
        {"x\n", "100000\n", std::nullopt},
        {"200000 1\n", "100000\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CgroupV1ProcessorQuota(c.quota, c.period), c.processors) << c.quota << " / " << c.period;
}

TEST(UsableProcessorsTest, TheAffinityCountIsLoweredToTheQuotaAndNeverBelowOne) {
    // The result is the smaller of the two figures, raised to at least 1: 8 with quota 2 gives 2,
    // 2 with quota 4 gives 2, and 8 with quota 0 gives 1.
    const struct {
        int affinity;
        std::optional<int> quota;
        int usable;
    } cases[] = {{8, std::nullopt, 8}, {8, 2, 2}, {2, 4, 2}, {0, std::nullopt, 1}, {0, 3, 1}, {8, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(UsableProcessorCountFor(c.affinity, c.quota), c.usable) << c.affinity << ", " << c.usable;
}

// Processors of this process's affinity mask, lowest first.
std::vector<int> AffinityProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    // A failed call returns an empty list, which the caller's ASSERT_FALSE reports.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) processors.push_back(cpu);
    return processors;
}

TEST(UsableProcessorsTest, APinnedProcessCountsItsPinnedProcessorsAndItsPoolHasAThreadFewer) {
    // Each child pins itself before anything counts (a thread-safe death test starts the
    // program afresh), then reports what it counts. The figure it must give is what the shell
    // script the build uses prints under the same pinning: nproc and the control group's files.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<int> processors = AffinityProcessors();
    ASSERT_FALSE(processors.empty());
    for (size_t pinned = 1; pinned <= std::min<size_t>(2, processors.size()); ++pinned) {
        std::string list = std::to_string(processors[0]);
        if (pinned == 2) list += "," + std::to_string(processors[1]);
        const int expected = std::stoi(
            test::RunCommand("taskset -c " + list + " " TOLVEX_TEST_DATA "/../../scripts/cpu-count"));
        // The child exits with 2 when it cannot pin itself, so that fails the test instead of
        // passing with an unpinned count. Pinned to one processor without a smaller quota it
        // prints "counted 1, 0 workers", since the thread that hands out a batch runs jobs too.
        EXPECT_EXIT(
            {
                cpu_set_t set;
                CPU_ZERO(&set);
                for (size_t i = 0; i < pinned; ++i) CPU_SET(processors[i], &set);
                if (sched_setaffinity(0, sizeof set, &set) != 0) std::exit(2);
                CWorkerPool* pool = CWorkerPool::Shared();
                std::fprintf(stderr, "counted %d, %d workers\n", NProcessorNum(), pool->WorkerCount());
                std::exit(0);
            },
            ::testing::ExitedWithCode(0),
            "counted " + std::to_string(expected) + ", " + std::to_string(expected - 1) + " workers")
            << "pinned to " << list;
    }
}

} // namespace
} // namespace kiln
