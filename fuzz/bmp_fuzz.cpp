// Feeds arbitrary bytes to both BMP readers.
#include "core/image/bitmap_open.h"
#include "core/image/image1.h"
#include "core/image/image8.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    const std::filesystem::path path = input.Hold(data, size);
    int dpi = 0;
    CImage1 bits;
    OpenBitmap1(bits, path, &dpi, nullptr);
    CImage8 density;
    OpenBitmap8(density, path, &dpi, nullptr);
    return 0;
}
