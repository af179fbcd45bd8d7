#include "core/image/tile_reserve.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {
namespace {

// Only tile-sized requests are served; a drained stock is refilled, and its blocks are the C
// allocator's, writable to the end and freed with free.
TEST(TileReserve, ServesTileBlocksAndRefillsOnceDrained) {
    EXPECT_EQ(TakeReservedTile(kReservedTileBytes - 1), nullptr);
    EXPECT_EQ(TakeReservedTile(2 * kReservedTileBytes), nullptr);
    std::vector<void*> taken;
    // The filler may add blocks meanwhile; taking is far quicker than writing a block.
    while (taken.size() < 4096)
        if (void* block = TakeReservedTile(kReservedTileBytes))
            taken.push_back(block);
        else
            break;
    SettleTileReserve();
    void* refilled = TakeReservedTile(kReservedTileBytes);
    ASSERT_NE(refilled, nullptr);
    taken.push_back(refilled);
    for (void* block : taken) {
        static_cast<unsigned char*>(block)[kReservedTileBytes - 1] = 1;
        std::free(block);
    }
}

// The filler works at the lowest priority, so that it never competes with the stroke that drains
// the stock.
TEST(TileReserve, TheFillerWorksAtTheLowestPriority) {
    std::free(TakeReservedTile(kReservedTileBytes));
    SettleTileReserve();
    int lowest = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        if (getpriority(PRIO_PROCESS, id_t(std::stoi(task.path().filename().string()))) == 19) ++lowest;
    EXPECT_GE(lowest, 1);
}

} // namespace
} // namespace kiln
