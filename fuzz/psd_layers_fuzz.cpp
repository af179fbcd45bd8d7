// Feeds arbitrary bytes to the layered PSD reader, which fills a page.
#include "core/engine/manga_engine.h"
#include "core/fileio/psd_open.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    const std::filesystem::path path = input.Hold(data, size);
    CMangaEngine page(nullptr, nullptr);
    COpenPSDInfo info;
    OpenPSD(path, &page, &info, nullptr);
    info.greyAsInk = true;
    info.optimize = false;
    OpenPSD(path, &page, &info, nullptr);
    return 0;
}
