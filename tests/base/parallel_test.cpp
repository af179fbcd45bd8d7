#include "core/base/parallel.h"

#include "base/fake_tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <numeric>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kiln {
namespace {

// What one item saw of its run.
struct TItemLog {
    int index = -1;
    int batchSize = -1;
    int sequence = -1;
    int finishedBefore = -1; // items of the same run that had ended when this one started
    std::thread::id thread;
    std::atomic<int>* finished = nullptr;
};

void LogItem(void* param) {
    int index, batchSize, sequence;
    auto* log = static_cast<TItemLog*>(GetParallelFuncParam(param, index, batchSize, sequence));
    log->index = index;
    log->batchSize = batchSize;
    log->sequence = sequence;
    log->thread = std::this_thread::get_id();
    log->finishedBefore = log->finished->load();
    // Give the other items of the batch time to start, so a runner that did not wait for the
    // whole batch would let a later item in early.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    log->finished->fetch_add(1);
}

struct TLoggedRun {
    std::vector<TItemLog> logs;
    std::vector<void*> items;
    std::atomic<int> finished{0};

    explicit TLoggedRun(int n) : logs(n) {
        for (TItemLog& log : logs) {
            log.finished = &finished;
            items.push_back(&log);
        }
    }
};

std::vector<double> g_reportedPercents;

bool RecordPercent(CProgressCallbackInfo info) {
    g_reportedPercents.push_back(info.percent);
    return true;
}

// Every progress check reads a tick 100 ms after the last, so no report is throttled away.
class ParallelTest : public ::testing::Test {
protected:
    void SetUp() override {
        NSetMultiThread(true);
        g_reportedPercents.clear();
        m_clock.SettleThrottle();
    }
    void TearDown() override { NSetMultiThread(true); }

    CFakeTick m_clock{1000, 100};
};

TEST_F(ParallelTest, ThirteenItemsRunAsABatchOfTwelveThenABatchOfOne) {
    TLoggedRun run(13);
    NRun(&LogItem, run.items, &RecordPercent);

    for (int j = 0; j < 13; ++j) {
        SCOPED_TRACE(j);
        const TItemLog& log = run.logs[j];
        EXPECT_EQ(log.index, j % 12);
        EXPECT_EQ(log.batchSize, 12);
        EXPECT_EQ(log.sequence, 1000000 + j);
    }
    EXPECT_EQ(run.logs[12].finishedBefore, 12);
    // One report per batch, each giving the batch just finished.
    EXPECT_EQ(g_reportedPercents, (std::vector<double>{0.0, 50.0}));
}

TEST_F(ParallelTest, LaterRunsReuseThePoolsThreads) {
    // The items run on the caller and the pool's workers, one thread for each processor the
    // process may use (at most 12), never on threads of their own.
    std::set<std::thread::id> threads;
    for (int r = 0; r < 3; ++r) {
        TLoggedRun run(30);
        NRun(&LogItem, run.items, nullptr);
        for (const TItemLog& log : run.logs) threads.insert(log.thread);
    }
    const size_t poolThreads = size_t(std::min(NProcessorNum(), kParallelBatchSize));
    EXPECT_LE(threads.size(), poolThreads);
    if (poolThreads > 1) EXPECT_GT(threads.size(), 1u);
}

TEST_F(ParallelTest, SerialRunGivesSlotZeroOnTheCallingThreadInOrder) {
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "NSerialRun" : "NRun with multithreading off");
        g_reportedPercents.clear();
        TLoggedRun run(13);
        NSetMultiThread(false);
        if (direct)
            NSerialRun(&LogItem, run.items, &RecordPercent);
        else
            NRun(&LogItem, run.items, &RecordPercent);
        NSetMultiThread(true);
        std::vector<double> expectedPercents;
        for (int j = 0; j < 13; ++j) {
            SCOPED_TRACE(j);
            const TItemLog& log = run.logs[j];
            EXPECT_EQ(log.index, 0);
            EXPECT_EQ(log.batchSize, 12);
            EXPECT_EQ(log.sequence, 3000000 + j);
            EXPECT_EQ(log.thread, std::this_thread::get_id());
            EXPECT_EQ(log.finishedBefore, j);
            expectedPercents.push_back(j / 13.0 * 100.0);
        }
        EXPECT_EQ(g_reportedPercents, expectedPercents);
    }
}

bool RecordAndStop(CProgressCallbackInfo info) {
    RecordPercent(info);
    return false;
}

// A run that may be stopped ends at the first report that answers false: after the first batch
// on the pool, after the first item serially; one whose reports go on runs every item. The
// plain run does not heed the answer.
TEST_F(ParallelTest, ARunUntilCancelledEndsAtTheFirstFalseAnswer) {
    struct Case {
        bool multiThread;
        TProgressCallback callback;
        bool finished;
        int itemsRun;
    };
    const Case cases[] = {{true, &RecordAndStop, false, 12},
                          {false, &RecordAndStop, false, 1},
                          {true, &RecordPercent, true, 25},
                          {false, &RecordPercent, true, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multiThread << " " << c.finished);
        TLoggedRun run(25);
        NSetMultiThread(c.multiThread);
        EXPECT_EQ(NRunUntilCancelled(&LogItem, run.items, c.callback), c.finished);
        NSetMultiThread(true);
        EXPECT_EQ(run.finished.load(), c.itemsRun);
    }
    TLoggedRun plain(25);
    NRun(&LogItem, plain.items, &RecordAndStop);
    EXPECT_EQ(plain.finished.load(), 25);
}

TEST_F(ParallelTest, EmptyVectorRunsNoWorkerAndReportsNothing) {
    std::vector<void*> none;
    for (bool multiThread : {true, false}) {
        NSetMultiThread(multiThread);
        NRun([](void*) { ADD_FAILURE() << "a worker ran"; }, none, &RecordPercent);
    }
    EXPECT_TRUE(g_reportedPercents.empty());
}

// A worker that builds its row in a per-slot scratch buffer, as tiled-image workers use their
// per-slot row buffers: two running items sharing a slot would spoil each other's rows.
constexpr int kRowLength = 512;
std::array<std::array<uint32_t, kRowLength>, kParallelBatchSize> g_scratch;
std::array<std::atomic<bool>, kParallelBatchSize> g_slotBusy{};
std::atomic<int> g_slotClashes{0};

struct TRowItem {
    int row;
    std::vector<uint32_t>* out;
};

void FillRow(void* param) {
    int slot, batchSize, sequence;
    auto* item = static_cast<TRowItem*>(GetParallelFuncParam(param, slot, batchSize, sequence));
    if (g_slotBusy[slot].exchange(true)) g_slotClashes.fetch_add(1);
    std::array<uint32_t, kRowLength>& scratch = g_scratch[slot];
    uint32_t sum = 0;
    for (int x = 0; x < kRowLength; ++x) {
        sum += static_cast<uint32_t>(item->row * 31 + x * 7) % 101;
        scratch[x] = sum;
    }
    std::this_thread::yield();
    std::copy(scratch.begin(), scratch.end(),
              item->out->begin() + static_cast<size_t>(item->row) * kRowLength);
    g_slotBusy[slot].store(false);
}

std::vector<uint32_t> FillRows(int rows) {
    std::vector<uint32_t> out(static_cast<size_t>(rows) * kRowLength, 0);
    std::vector<TRowItem> params;
    for (int r = 0; r < rows; ++r) params.push_back({r, &out});
    std::vector<void*> items;
    for (TRowItem& p : params) items.push_back(&p);
    NRun(&FillRow, items, nullptr);
    return out;
}

TEST_F(ParallelTest, SameResultsWithAndWithoutMultithreading) {
    const std::vector<uint32_t> threaded = FillRows(100);
    NSetMultiThread(false);
    const std::vector<uint32_t> serial = FillRows(100);
    EXPECT_EQ(threaded, serial);
    EXPECT_EQ(g_slotClashes.load(), 0);
    EXPECT_NE(std::accumulate(serial.begin(), serial.end(), uint64_t{0}), 0u);
}

TEST_F(ParallelTest, RunsFromSeveralThreadsAtOnceKeepSlotsApart) {
    std::vector<std::vector<uint32_t>> results(4);
    std::vector<std::thread> callers;
    for (auto& result : results) callers.emplace_back([&result] { result = FillRows(50); });
    for (std::thread& caller : callers) caller.join();
    const std::vector<uint32_t> expected = FillRows(50);
    for (const auto& result : results) EXPECT_EQ(result, expected);
    EXPECT_EQ(g_slotClashes.load(), 0);
}

// An item that starts a run of its own: it must neither wait for itself nor hand its own slot
// to another running item.
struct TNestedItem {
    int outerSlot = -1;
    std::thread::id outerThread;
    std::vector<TItemLog> inner = std::vector<TItemLog>(3);
    std::atomic<int> innerFinished{0};
};

void RunInnerItems(void* param) {
    int slot, batchSize, sequence;
    auto* item = static_cast<TNestedItem*>(GetParallelFuncParam(param, slot, batchSize, sequence));
    item->outerSlot = slot;
    item->outerThread = std::this_thread::get_id();
    std::vector<void*> inner;
    for (TItemLog& log : item->inner) {
        log.finished = &item->innerFinished;
        inner.push_back(&log);
    }
    NRun(&LogItem, inner, nullptr);
}

TEST_F(ParallelTest, RunStartedInsideAnItemRunsSeriallyInThatItemsSlot) {
    std::vector<TNestedItem> outer(14);
    std::vector<void*> items;
    for (TNestedItem& item : outer) items.push_back(&item);
    NRun(&RunInnerItems, items, nullptr);
    for (const TNestedItem& item : outer) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(item.inner[k].index, item.outerSlot);
            EXPECT_EQ(item.inner[k].sequence, 3000000 + k);
            EXPECT_EQ(item.inner[k].thread, item.outerThread);
        }
    }
}

// A progress callback may pump events, and a repaint among them may run NRun itself.
int g_reentrantRuns = 0;

bool StartRunFromProgress(CProgressCallbackInfo) {
    if (g_reentrantRuns < 3) {
        ++g_reentrantRuns;
        TLoggedRun run(5);
        NRun(&LogItem, run.items, &StartRunFromProgress);
        EXPECT_EQ(run.finished.load(), 5);
    }
    return true;
}

TEST_F(ParallelTest, ProgressCallbackMayStartAnotherRun) {
    TLoggedRun run(30);
    NRun(&LogItem, run.items, &StartRunFromProgress);
    EXPECT_EQ(run.finished.load(), 30);
    EXPECT_EQ(g_reentrantRuns, 3);
}

std::atomic<int> g_itemsDone{0};

void ThrowOnItemThree(void* param) {
    int slot, batchSize, sequence;
    const auto* item = static_cast<const int*>(GetParallelFuncParam(param, slot, batchSize, sequence));
    if (*item == 3) throw std::runtime_error("item failed");
    g_itemsDone.fetch_add(1);
}

TEST_F(ParallelTest, AThrowingItemDoesNotStopTheRun) {
    std::vector<int> values(20);
    std::iota(values.begin(), values.end(), 0);
    std::vector<void*> items;
    for (int& v : values) items.push_back(&v);
    for (bool multiThread : {true, false}) {
        g_itemsDone = 0;
        NSetMultiThread(multiThread);
        NRun(&ThrowOnItemThree, items, nullptr);
        EXPECT_EQ(g_itemsDone.load(), 19);
    }
}

// Destroyed after the shared pool (it was constructed before it), so it runs during exit
// once the pool's workers are gone.
struct TRunAtExit {
    ~TRunAtExit() {
        TLoggedRun run(5);
        NRun(&LogItem, run.items, nullptr);
        bool onThisThread = true;
        for (const TItemLog& log : run.logs)
            onThisThread = onThisThread && log.thread == std::this_thread::get_id();
        std::fprintf(stderr, "at exit: %d items ran%s\n", run.finished.load(),
                     onThisThread ? " on the exiting thread" : "");
    }
};

TEST(ParallelExitTest, ProcessExitsCleanlyWithThePoolRunningAndRunsAfterItsShutdown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static TRunAtExit runAtExit;
            TLoggedRun run(40);
            NRun(&LogItem, run.items, nullptr);
            std::exit(run.finished.load() == 40 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "at exit: 5 items ran on the exiting thread");
}

TEST(ProcessorCountTest, ProperThreadNumIsTheProcessorCountClampedTo4To12) {
    const std::pair<int, int> cases[] = {{-3, 4}, {0, 4}, {1, 4}, {2, 4}, {4, 4}, {8, 8}, {12, 12}, {32, 12}};
    for (auto [processors, expected] : cases)
        EXPECT_EQ(NProperThreadNumFor(processors), expected) << processors;
    EXPECT_GE(NProcessorNum(), 1);
    EXPECT_EQ(NProperThreadNum(), NProperThreadNumFor(NProcessorNum()));
}

} // namespace
} // namespace kiln
