// Feeds arbitrary bytes to the JPEG reader.
#include "core/fileio/jpeg_load.h"
#include "core/image/image32.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CImage32 img;
    LoadJpegStream(&img, data, size);
    return 0;
}
