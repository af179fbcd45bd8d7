// Feeds arbitrary bytes to the PNG reader, decoding into 32-bit and 8-bit images, plain and
// tiled, and row by row as the open dialog's preview reads.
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
        // Every pixel of every row is read, as a preview that scales them would.
        uint32_t sum = 0;
        DecodePng32Rows(&decoder, [&](int, const TBpp32* pixels) {
            for (int x = 0; x < decoder.width; ++x) sum += pixels[x].a;
            return true;
        });
    }
    if (decoder.OpenFile(path)) {
        CImage8 density;
        DecodePng8(&decoder, &density, nullptr);
    }
    return 0;
}
