/*
 * Reads the user's name from a lock file as little-endian UTF-16 and decodes it to a wide string.
 */
#include "app/mainwindow/lock_user.h"

#include <fstream>
#include <vector>

namespace kiln {

std::wstring FromUtf16LE(const char* bytes, size_t count) {
    std::wstring text;
    // An odd last byte is left out.
    const size_t units = count / 2;
    text.reserve(units);
    const auto unit = [bytes](size_t i) {
        // The bytes go through unsigned char first, or those from 80 hex up would be sign-extended
        // and spoil the unit.
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    for (size_t i = 0; i < units; ++i) {
        const char32_t high = unit(i);
        if (high >= 0xD800 && high < 0xDC00 && i + 1 < units) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D and DE00 join to 1F600. This counts on a wchar_t that holds values above
                // FFFF.
                text.push_back(static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00)));
                ++i;
                continue;
            }
        }
        // Ordinary units and unpaired surrogates are kept as they are.
        text.push_back(static_cast<wchar_t>(high));
    }
    return text;
}

std::wstring ReadLockUser(const std::filesystem::path& lockFile) {
    std::ifstream file(lockFile, std::ios::binary);
    if (!file) return {};
    // Longer files are cut at this size.
    std::vector<char> bytes(kMaxLockFileBytes);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const size_t count = static_cast<size_t>(file.gcount());
    return FromUtf16LE(bytes.data(), count & ~size_t(1));
}

} // namespace kiln
