// Feeds arbitrary bytes to the ".wqm" readers as a file: the plain and strict checks, then the
// open into a fresh page.
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    const std::filesystem::path path = input.Hold(data, size);
    IsValidWQMFile(path);
    IsValidWQMFileStrict(path);
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(64, 64);
    CWQDOpenInfo info;
    OpenWQMProject(&page, path, nullptr, &info, nullptr);
    return 0;
}
