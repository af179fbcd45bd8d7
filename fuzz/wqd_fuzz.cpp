// Feeds arbitrary bytes to the document reader as a document: a 32-bit little-endian length L,
// then L bytes of XML, then the packer records, which the reader scans in place from 4 + L.
// Inputs stay under 16 KB: mutations of the seed past a full page (110 KB, over a thousand
// layers) are the dearest inputs, and without them a run reaches more in the same time (90 s:
// 491 inputs a second against 304, and more coverage). That seed is still replayed whole.
// fuzz-run options: -max_len=16384
#include "core/engine/manga_engine.h"
#include "core/fileio/wqd_open.h"
#include "fuzz/memory_file.h"

#include <cstring>

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile whole, xml;
    if (size < 4) return 0;
    uint32_t length = 0;
    std::memcpy(&length, data, 4);
    if (length > size - 4) return 0;
    const std::filesystem::path xmlPath = xml.Hold(data + 4, length);
    const std::filesystem::path packerPath = whole.Hold(data, size);
    for (bool append : {false, true}) {
        CMangaEngine page(nullptr, nullptr);
        page.Initialize(64, 64);
        CWQDOpenInfo info;
        info.append = append;
        OpenWQDProject(&page, xmlPath, packerPath, 4 + int64_t(length), int64_t(size), nullptr, &info,
                       nullptr);
    }
    return 0;
}
