#pragma once
// Small file-system calls that answer a plain value instead of throwing.
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace kiln {

// Size of the file in bytes; 0 when it cannot be asked.
uint64_t GetFileSize(const std::filesystem::path& path);
// True when anything (a file, a folder, a link) has the name path; no wildcards.
bool IsFileExists(const std::filesystem::path& path);
bool IsFolderExists(const std::filesystem::path& path);
bool NRemoveFile(const std::filesystem::path& path);
// Removes an empty folder only.
bool NRemoveDir(const std::filesystem::path& path);
bool NCreateDir(const std::filesystem::path& path);
// Copies a file, overwriting an existing target.
bool NCopyFile(const std::filesystem::path& from, const std::filesystem::path& to);
// The temporary folder, ending with a separator; empty when there is none.
std::filesystem::path NTempPath();
// std::fopen on the path; the caller owns and closes the handle.
FILE* NFOpen(const std::filesystem::path& path, const char* mode);

} // namespace kiln
