/*
 * Wraps std::filesystem and POSIX calls so that errors come back as false, 0, a null handle or an
 * empty path. The functions share no state; they differ in whether a link is followed or judged
 * itself.
 */
#include "core/base/file_system.h"

#include <sys/stat.h>

namespace kiln {
namespace fs = std::filesystem;

uint64_t GetFileSize(const fs::path& path) {
    std::error_code ec;
    const uintmax_t n = fs::file_size(path, ec);
    return ec ? 0 : static_cast<uint64_t>(n);
}

bool IsFileExists(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose destination is gone still occupies
    // its name.
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsFolderExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(fs::status(path, ec));
}

bool NRemoveFile(const fs::path& path) {
    std::error_code ec;
    // A link to a folder counts as a file here and is itself removed; the folder stays.
    return !fs::is_directory(fs::symlink_status(path, ec)) && fs::remove(path, ec);
}

bool NRemoveDir(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec)) && fs::remove(path, ec);
}

bool NCreateDir(const fs::path& path) {
    std::error_code ec;
    // Also false when the folder is already there; missing parents are not created.
    return fs::create_directory(path, ec);
}

bool NCopyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

fs::path NTempPath() {
    std::error_code ec;
    fs::path p = fs::temp_directory_path(ec);
    if (ec || p.empty()) return {};
    if (p.native().back() != '/') p += "/";
    return p;
}

FILE* NFOpen(const fs::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

bool GetFileIdentity(const std::filesystem::path& path, TFileIdentity* identity) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    *identity = {uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size),
                 int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    return true;
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    // equivalent answers false when a path is missing; the absolute paths are then compared as
    // text, so "a/../b" matches "b".
    return std::filesystem::equivalent(a, b, ec) || std::filesystem::absolute(a, ec).lexically_normal() ==
                                                        std::filesystem::absolute(b, ec).lexically_normal();
}

} // namespace kiln
