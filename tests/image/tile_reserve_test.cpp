#include "core/image/tile_reserve.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

} // namespace
} // namespace kiln
