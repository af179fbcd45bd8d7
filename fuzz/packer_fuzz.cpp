// Feeds arbitrary bytes to the packer container reader through every lookup it offers.
#include "core/base/packer.h"
#include "fuzz/memory_file.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace kiln;

namespace {

// The name in the first header, so that lookups also reach the found-record paths.
std::string_view FirstName(const uint8_t* data, size_t size, size_t offset) {
    if (size < offset + kPackerHeaderSize) return "thumb";
    const char* name = reinterpret_cast<const char*>(data + offset + 68);
    return {name, strnlen(name, 64)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    const std::filesystem::path path = input.Hold(data, size);
    CPackerDecode reader;
    if (!reader.Open(path)) return 0;
    CFileSeek sink;
    sink.OpenWrite("/dev/null");
    for (size_t offset : {0, 20}) {
        reader.SetOffset(static_cast<int64_t>(offset));
        const std::string_view names[] = {FirstName(data, size, offset), "thumb", "layer0img"};
        for (std::string_view name : names) {
            TPackerHeader h;
            void* out = nullptr;
            reader.Get(name, &h, &out);
            std::free(out);
            reader.GetHeader(name, &h);
            reader.Get(name, "copy", &sink);
        }
    }
    TPackerHeader h;
    void* out = nullptr;
    CPackerDecode::GetDirect(path, 20, FirstName(data, size, 20), &h, &out);
    std::free(out);
    return 0;
}
