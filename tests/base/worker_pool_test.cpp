#include "core/base/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace kiln {
namespace {

struct TJobLog {
    int slot = -2;
    int runs = 0;
    std::thread::id thread;
};

void LogJob(void* arg) {
    auto* log = static_cast<TJobLog*>(arg);
    log->slot = CWorkerPool::CurrentSlot();
    log->thread = std::this_thread::get_id();
    ++log->runs;
}

TEST(WorkerPoolTest, EveryJobRunsOnceInItsOwnSlotOnTheCallerOrAWorker) {
    // A pool short of threads (as when the system refuses some) still runs every job once,
    // each in its own slot; a pool without threads runs them all on the caller.
    for (int workers : {0, 1, 3, 12}) {
        CWorkerPool pool(workers);
        EXPECT_EQ(pool.WorkerCount(), workers);
        for (int count : {1, 2, 12}) {
            SCOPED_TRACE(testing::Message() << workers << " workers, " << count << " jobs");
            std::vector<TJobLog> logs(count);
            std::vector<void*> args;
            for (TJobLog& log : logs) args.push_back(&log);
            pool.RunBatch(&LogJob, args.data(), count);
            std::set<std::thread::id> threads;
            for (int s = 0; s < count; ++s) {
                EXPECT_EQ(logs[s].slot, s);
                EXPECT_EQ(logs[s].runs, 1);
                threads.insert(logs[s].thread);
            }
            EXPECT_LE(int(threads.size()), workers + 1);
            if (workers == 0) {
                EXPECT_EQ(*threads.begin(), std::this_thread::get_id());
            }
        }
    }
    EXPECT_EQ(CWorkerPool::CurrentSlot(), -1);
}

// Jobs that each wait until all jobs of their batch have started: a pool that woke too few
// threads for a batch, or lost a wake-up, leaves them waiting.
struct TMeeting {
    int count = 0;
    std::atomic<int> arrived{0};
    std::atomic<int> stranded{0};
};

void MeetAll(void* arg) {
    auto* meeting = static_cast<TMeeting*>(arg);
    meeting->arrived.fetch_add(1);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (meeting->arrived.load() < meeting->count) {
        if (std::chrono::steady_clock::now() > giveUp) return void(meeting->stranded.fetch_add(1));
        std::this_thread::yield();
    }
}

TEST(WorkerPoolTest, AFullPoolRunsAllJobsOfABatchAtOnceBatchAfterBatch) {
    CWorkerPool pool(CWorkerPool::kMaxWorkers);
    for (int count : {2, 3, 12}) {
        // Many short batches in a row: workers are rung both while asleep and while still
        // awake from the batch before.
        for (int round = 0; round < 300; ++round) {
            TMeeting meeting;
            meeting.count = count;
            std::vector<void*> args(count, &meeting);
            pool.RunBatch(&MeetAll, args.data(), count);
            ASSERT_EQ(meeting.arrived.load(), count);
            ASSERT_EQ(meeting.stranded.load(), 0) << count << " jobs, round " << round;
        }
    }
}

TEST(WorkerPoolTest, ShutsDownCleanlyWhetherOrNotItWorked) {
    for (int round = 0; round < 20; ++round) {
        CWorkerPool pool(CWorkerPool::kMaxWorkers);
        if (round % 2) {
            std::vector<TJobLog> logs(5);
            std::vector<void*> args;
            for (TJobLog& log : logs) args.push_back(&log);
            pool.RunBatch(&LogJob, args.data(), 5);
            EXPECT_EQ(logs[4].slot, 4);
        }
    }
}

} // namespace
} // namespace kiln
