// Feeds arbitrary bytes to the JPEG reader, from memory and from a file.
#include "core/fileio/jpeg_load.h"
#include "core/image/image32.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    CImage32 img;
    LoadJpegStream(&img, data, size);
    LoadJpeg(&img, input.Hold(data, size));
    return 0;
}
