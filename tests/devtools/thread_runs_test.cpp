// The thread benchmark: its four lines, and what its workers leave in the items, on the pool
// and on the calling thread.
#include "app/devtools/thread_runs.h"

#include "core/base/parallel.h"
#include "core/base/tick.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiln {
namespace {

// Shared by the stepped clock and the test that installs it, which sets it back to zero before
// use.
uint32_t g_threadNow = 0;
// Each read moves the clock on by 5, so a span timed by one read before and one after is 5 ms on
// every machine. One more read inside the span would make it 10.
uint32_t SteppedThreadTick() {
    return g_threadNow += 5;
}

// The items are pointers into params, so params gets its full size first and must not grow while
// they are in use. Starting from -1 exposes an item the run passed over, since no expected number
// is negative.
std::vector<int> SequencesOf(void (*run)(TParallelFunc, std::vector<void*>&, TProgressCallback), int count) {
    std::vector<CNothingThread::Param> params(size_t(count), CNothingThread::Param{-1});
    std::vector<void*> items;
    for (CNothingThread::Param& p : params) items.push_back(&p);
    run(&CNothingThread::Func, items, nullptr);
    std::vector<int> values;
    for (const CNothingThread::Param& p : params) values.push_back(p.value);
    return values;
}

TEST(ThreadBench, FuncNotesEachItemsOwnSequenceNumberOnThePoolAndSerially) {
    // The switch lives outside the test, so its value is noted here for the last line to put back.
    const bool wasOn = NMultiThread();
    NSetMultiThread(true);
    struct TCase {
        void (*run)(TParallelFunc, std::vector<void*>&, TProgressCallback);
        int offset;
    };
    // The pool numbers items from 1,000,000, a serial run from 3,000,000.
    for (const TCase& c : {TCase{&NRun, 1000000}, TCase{&NSerialRun, 3000000}}) {
        const std::vector<int> values = SequencesOf(c.run, 10000);
        // Item 42 must hold 1,000,042 after the pool run and 3,000,042 after the serial one.
        for (int i = 0; i < 10000; ++i) ASSERT_EQ(values[size_t(i)], c.offset + i) << i;
    }
    NSetMultiThread(wasOn);
}

TEST(ThreadBench, Func2ReadsTheRedOfItsGreenFill) {
    CNothingThread::Param param{-1};
    // A hand-made record stands in for the one a run would pass. The result starts at -1, so a 0
    // afterwards was written by the call.
    TParallelFuncParam record{0, kParallelBatchSize, 0, &param};
    CNothingThread::Func2(&record);
    EXPECT_EQ(param.value, 0);
}

TEST(ThreadBench, PrintsFourLinesAsTheyAreTimed) {
    g_threadNow = 0;
    NSetTickSource(SteppedThreadTick);
    std::vector<std::string> lines;
    RunThreadBench([&](const std::string& line) { lines.push_back(line); }, 100);
    // Taken out before the comparison, so the stepped clock does not stay behind for later tests.
    NSetTickSource(nullptr);
    const std::vector<std::string> expected{"10,000 treads (Nothing): 5 ms", "10,000 direct (Nothing): 5 ms",
                                            "10,000 treads (Small Fill): 5 ms",
                                            "10,000 direct (Small Fill): 5 ms"};
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace kiln
