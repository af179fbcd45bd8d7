// Feeds arbitrary tiled-layout layer blocks to the block reader at every depth.
#include "core/fileio/packed_tile2.h"
#include "fuzz/layer_block_input.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WithBlockInput(data, size, [](auto& image, const uint8_t* block, int64_t length) {
        ExtractPackedTile2(image, block, length);
    });
    return 0;
}
