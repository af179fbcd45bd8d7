// Feeds arbitrary bytes to the PNG reader, decoding into 32-bit and 8-bit images, plain and
// tiled.
#include "core/image/png_decode.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    const std::filesystem::path path = input.Hold(data, size);
    CPngDecoder decoder;
    if (decoder.OpenFile(path)) {
        CImageTile32 tiled;
        DecodePng32(&decoder, &tiled, nullptr);
    }
    if (decoder.OpenFile(path)) {
        CImage8 density;
        DecodePng8(&decoder, &density, nullptr);
    }
    return 0;
}
