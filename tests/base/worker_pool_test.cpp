#include "core/base/worker_pool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kiln {
namespace {

struct TJobLog {
    int slot = -2;
    std::thread::id thread;
};

void LogJob(void* arg) {
    auto* log = static_cast<TJobLog*>(arg);
    log->slot = CWorkerPool::CurrentSlot();
    log->thread = std::this_thread::get_id();
}

TEST(WorkerPoolTest, SlotsWithoutAWorkerRunOnTheCaller) {
    // A pool short of threads (as when the system refuses some) still runs every job once,
    // each in its own slot.
    for (int workers : {0, 3, 12}) {
        SCOPED_TRACE(workers);
        CWorkerPool pool(workers);
        EXPECT_EQ(pool.WorkerCount(), workers);
        std::vector<TJobLog> logs(12);
        std::vector<void*> args;
        for (TJobLog& log : logs) args.push_back(&log);
        pool.RunBatch(&LogJob, args.data(), 12);
        for (int s = 0; s < 12; ++s) {
            EXPECT_EQ(logs[s].slot, s);
            EXPECT_EQ(logs[s].thread == std::this_thread::get_id(), s >= workers) << s;
        }
    }
    EXPECT_EQ(CWorkerPool::CurrentSlot(), -1);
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
