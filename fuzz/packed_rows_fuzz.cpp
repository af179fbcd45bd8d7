// Feeds arbitrary row-layout records (as they are after the packer inflated them) to the row
// reader at every depth.
#include "core/fileio/packed_tile.h"
#include "fuzz/layer_block_input.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WithBlockInput(data, size, [](auto& image, const uint8_t* block, int64_t length) {
        ExtractPackedTile(image, block, length);
    });
    return 0;
}
