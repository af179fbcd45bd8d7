#include "core/base/background_worker.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace kiln {
namespace {

using namespace std::chrono_literals;

// The steps run on a thread of the batch class until the job says it is done, then done runs
// once, on that thread.
TEST(BackgroundWorker, RunsTheStepsInTheBatchClassThenDone) {
    CBackgroundWorker worker;
    int steps = 0, policy = -1;
    std::thread::id stepThread, doneThread;
    std::promise<void> done;
    ASSERT_TRUE(worker.Run(
        [&] {
            policy = sched_getscheduler(0);
            stepThread = std::this_thread::get_id();
            return ++steps < 5;
        },
        [&] {
            doneThread = std::this_thread::get_id();
            done.set_value();
        }));
    ASSERT_EQ(done.get_future().wait_for(60s), std::future_status::ready);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(policy, SCHED_BATCH);
    EXPECT_NE(stepThread, std::this_thread::get_id());
    EXPECT_EQ(doneThread, stepThread);
}

// A hold keeps every step off, Cancel drops the job: neither step nor done runs after it.
TEST(BackgroundWorker, AHoldPausesTheJobAndCancelEndsIt) {
    CBackgroundWorker worker;
    std::atomic<int> steps{0};
    std::atomic<bool> done{false};
    ASSERT_TRUE(worker.Run(
        [&] {
            ++steps;
            std::this_thread::sleep_for(100us);
            return true;
        },
        [&] { done = true; }));
    while (steps == 0) std::this_thread::yield();
    {
        CBackgroundWorker::THold hold(worker);
        const int held = steps;
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(steps, held);
    }
    const int before = steps;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (steps == before && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    EXPECT_GT(steps, before) << "the job goes on after the hold";
    worker.Cancel();
    const int cancelled = steps;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(steps, cancelled);
    EXPECT_FALSE(done);
}

} // namespace
} // namespace kiln
