#include "core/image/prefaulted_blocks.h"

#include "core/image/image_malloc.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace kiln {
namespace {

constexpr size_t kTile32Bytes = 128 * 128 * 4;
constexpr size_t kTile8Bytes = 128 * 128;

// The filler runs on its own thread: polls until it has made a block of the size.
void* WaitForPrefaultedBlock(size_t bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    void* block = nullptr;
    while (!(block = TakePrefaultedBlock(bytes)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return block;
}

TEST(PrefaultedBlocks, TileSizesComeReadyOtherSizesNeverAndInjectedFailuresStillFail) {
    EXPECT_EQ(TakePrefaultedBlock(kTile32Bytes + 1), nullptr);
    EXPECT_EQ(TakePrefaultedBlock(4096), nullptr);
    for (const size_t bytes : {kTile32Bytes, kTile8Bytes}) {
        void* block = WaitForPrefaultedBlock(bytes);
        ASSERT_NE(block, nullptr) << bytes;
        std::memset(block, 0xab, bytes); // the whole size is the block's
        std::free(block);
    }
    // A ready block must not hide the out-of-memory path the pixel allocator's callers test.
    void* ready = WaitForPrefaultedBlock(kTile32Bytes);
    ASSERT_NE(ready, nullptr);
    std::free(ready);
    NImageMallocFailNext(1);
    EXPECT_EQ(NImageMalloc(kTile32Bytes), nullptr);
    NImageMallocFailNext(0);
    void* block = NImageMalloc(kTile32Bytes);
    EXPECT_NE(block, nullptr);
    std::free(block);
}

// A child forked while the filler works allocates without waiting on a lock the filler held at
// the fork or on the filler it no longer has.
TEST(PrefaultedBlocks, AForkedChildKeepsAllocating) {
    void* ready = WaitForPrefaultedBlock(kTile8Bytes);
    ASSERT_NE(ready, nullptr);
    std::free(ready);
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 64; ++i) std::free(TakePrefaultedBlock(kTile32Bytes)); // keeps the filler busy
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            for (int i = 0; i < 300; ++i) std::free(NImageMalloc(i % 2 ? kTile32Bytes : kTile8Bytes));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
}

} // namespace
} // namespace kiln
