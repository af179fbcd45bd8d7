// Feeds arbitrary bytes to every BMP reader: the probe, the readers of each depth into plain and
// tiled images, and the loader of every bitmap form.
#include "core/image/bitmap_dib.h"
#include "core/image/bitmap_open.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    const std::filesystem::path path = input.Hold(data, size);
    int depth = 0, dpi = 0;
    bool compressed = false, colour = false;
    CheckBitmapHeader(path, &depth, &compressed, &colour);
    CImage1 bits;
    OpenBitmap1(bits, path, &dpi, nullptr);
    CImageTile1 tiledBits;
    OpenBitmap1(tiledBits, path, &dpi, nullptr);
    CImage8 density;
    OpenBitmap8(density, path, &dpi, nullptr);
    CImageTile8 tiledDensity;
    OpenBitmap8(tiledDensity, path, &dpi, nullptr);
    CImage32 colours;
    OpenBitmap8Color(colours, path, &dpi, nullptr);
    OpenBitmap24(colours, path, &dpi, nullptr);
    CImageTile32 tiledColours;
    OpenBitmap24(tiledColours, path, &dpi, nullptr);
    OpenBitmapDIB(&colours, path);
    return 0;
}
