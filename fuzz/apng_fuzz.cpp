// Feeds arbitrary bytes to the APNG decoder.
#include "core/fileio/apng_decoder.h"
#include "core/image/image32.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    CImage32 img;
    CApngDecoder::Decode(input.Hold(data, size), &img);
    return 0;
}
