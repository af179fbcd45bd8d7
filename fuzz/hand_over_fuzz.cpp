// Feeds arbitrary bytes to the reader of the message a later start hands to the running program:
// every message it takes must give back the same path when sent again, hold no more characters
// than its units, and name bytes that the program's wide text keeps.
#include "core/base/hand_over_message.h"
#include "core/base/path_text.h"

#include <cstdlib>
#include <string_view>

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    HandOverCount(message);
    std::wstring path;
    if (DecodeHandOver(message, &path) != THandOverFault::None) return 0;
    if (path.size() * 2 > size) std::abort();
    std::wstring again;
    if (DecodeHandOver(EncodeHandOver(path), &again) != THandOverFault::None || again != path) std::abort();
    // The bytes the path names survive the program's wide text.
    const std::string bytes = PathTextBytes(path);
    if (PathTextBytes(PathBytesText(bytes)) != bytes) std::abort();
    return 0;
}
