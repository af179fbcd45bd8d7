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

// True when both paths name one file: the same file on the disk, or, for files not there (yet),
// the same absolute path once "." and ".." are resolved.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// A file as it stands on the disk: once it is replaced or rewritten it no longer matches.
struct TFileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const TFileIdentity&) const = default;
};
// False when the file cannot be asked (a link is followed).
bool GetFileIdentity(const std::filesystem::path& path, TFileIdentity* identity);

} // namespace kiln
