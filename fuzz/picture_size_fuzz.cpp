// Feeds arbitrary bytes to the header probes that size a picture before it is decoded, once under
// each name the probes know: a hostile header must answer false or a size, never crash.
#include "core/fileio/picture_size.h"
#include "fuzz/memory_file.h"
#include "fuzz/scratch_folder.h"

#include <system_error>

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    static fuzz::ScratchFolder names;
    const std::filesystem::path held = input.Hold(data, size);
    for (const char* name : {"in.png", "in.bmp", "in.psd", "in.jpg", "in.wqm"}) {
        const std::filesystem::path link = names.path() / name;
        std::error_code ec;
        std::filesystem::remove(link, ec);
        std::filesystem::create_symlink(held, link, ec);
        int width = 0, height = 0;
        ReadPictureSize(link, &width, &height);
    }
    return 0;
}
