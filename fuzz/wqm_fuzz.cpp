// Feeds arbitrary bytes to the ".wqm" readers as a file: the plain and strict checks, the
// thumbnail and summary readers, the open into a fresh page, then the same file read again by
// layer id into the page it made (what importing an edited-only file does).
// Inputs stay under 16 KB: mutations of the seed past a full page (110 KB, over a thousand
// layers) are the dearest inputs, and without them a run reaches more in the same time (90 s:
// 491 inputs a second against 304, and more coverage). That seed is still replayed whole.
// fuzz-run options: -max_len=16384
#include "core/engine/manga_engine.h"
#include "core/fileio/wqd_document_info.h"
#include "core/fileio/wqd_thumb.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    const std::filesystem::path path = input.Hold(data, size);
    IsValidWQMFile(path);
    IsValidWQMFileStrict(path);
    CImage32 thumb;
    int width = 0, height = 0;
    OpenWQMThumb(&thumb, path, &width, &height);
    CWQDDocumentInfo summary;
    OpenWQMDocumentInfo(path, &summary);
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(64, 64);
    CWQDOpenInfo info;
    OpenWQMProject(&page, path, nullptr, &info, nullptr);
    CWQDOpenInfo again;
    again.byId = true;
    OpenWQMProject(&page, path, nullptr, &again, nullptr);
    return 0;
}
