// Feeds arbitrary bytes to the TIFF reader, into plain and tiled images.
#include "core/fileio/tiff_open.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    const std::filesystem::path path = input.Hold(data, size);
    int dpi = 0, depth = 0;
    CImage32 colour;
    CImage8 grey;
    CImage1 bits;
    OpenTiff(&colour, &grey, &bits, &dpi, &depth, path, nullptr);
    CImageTile32 tiledColour;
    CImageTile8 tiledGrey;
    CImageTile1 tiledBits;
    OpenTiff(&tiledColour, &tiledGrey, &tiledBits, &dpi, &depth, path, nullptr);
    return 0;
}
