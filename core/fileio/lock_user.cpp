/*
 * Reads a bounded piece of a lock file and decodes its byte pairs into text.
 */
#include "core/fileio/lock_user.h"

#include "charset/wide_text.h"

#include <fstream>
#include <vector>

namespace kiln {

std::wstring FromUtf16LE(const char* bytes, size_t count) {
    std::u16string units(count / 2, u'\0');
    // Going through unsigned char keeps a low byte such as 0xE9 from sign-extending over the high
    // one; 42 30 gives 0x3042.
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return babel::utf16_to_wide(units);
}

std::wstring ReadLockUser(const std::filesystem::path& lockFile) {
    std::ifstream file(lockFile, std::ios::binary);
    if (!file) return {};
    std::vector<char> bytes(kMaxLockFileBytes);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer fails the read, yet gcount still tells how many bytes
    // arrived.
    const size_t count = static_cast<size_t>(file.gcount());
    return FromUtf16LE(bytes.data(), count & ~size_t(1));
}

} // namespace kiln
