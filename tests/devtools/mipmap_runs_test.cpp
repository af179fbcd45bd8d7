// The Mipmap run on small images with a stepped clock: seven phases in their order.
#include "app/devtools/mipmap_runs.h"

#include "core/base/tick.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

uint32_t g_mipmapNow = 0;
uint32_t SteppedMipmapTick() {
    return g_mipmapNow += 3;
}

TEST(MipmapRuns, SevenPhasesInOrder) {
    g_mipmapNow = 0;
    NSetTickSource(SteppedMipmapTick);
    const std::vector<std::string> expected{
        "Mipmap 64: 3 ms", "Mipmap 16: 3 ms",        "Mipmap 32: 3 ms",       "Mipmap 32 (Bst): 3 ms",
        "Mipmap 8: 3 ms",  "Mipmap 32 (Part): 3 ms", "Mipmap 8 (Part): 3 ms",
    };
    EXPECT_EQ(RunMipmapBench(300), expected);
    NSetTickSource(nullptr);
}

} // namespace
} // namespace kiln
