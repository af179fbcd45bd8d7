#pragma once
// The holder named in another document's lock file: the file's bytes as UTF-16 little-endian
// text without terminator. Only the first 4 KiB are read, so a huge or hostile file costs
// nothing, and an odd last byte is dropped; a file that cannot be read names nobody.
#include <filesystem>
#include <string>

namespace kiln {

constexpr size_t kMaxLockFileBytes = 4096;

std::wstring ReadLockUser(const std::filesystem::path& lockFile);
// UTF-16 little-endian bytes as text; surrogate pairs joined, a lone surrogate kept as it is.
std::wstring FromUtf16LE(const char* bytes, size_t count);

} // namespace kiln
