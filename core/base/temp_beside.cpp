#include "core/base/temp_beside.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiln {
namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_unnamedAllowed{true};

// ".tolvex-" + 16 hex digits + ".tmp": short, so that any target name fits beside it, and
// recognisable, so that the next save can find what a killed one left.
constexpr std::string_view kTempPrefix = ".tolvex-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr size_t kTempDigits = 16;
constexpr int kNameAttempts = 100;

bool IsTemporaryName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + kTempDigits + kTempSuffix.size() ||
        !name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix))
        return false;
    for (char c : name.substr(kTempPrefix.size(), kTempDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string TemporaryName() {
    static std::atomic<uint64_t> counter{0};
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != sizeof bits) {
        const auto now = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        bits = now ^ (uint64_t(::getpid()) << 40) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    }
    char digits[kTempDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(bits));
    return std::string(kTempPrefix) + digits + std::string(kTempSuffix);
}

fs::path FolderOf(const fs::path& target) {
    const fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Writing the file in place would fail, or its owner marked it read-only for everyone.
bool MayNotWrite(const struct stat& st, const fs::path& target) {
    return (st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

// A new named temporary in folder, locked for as long as this process holds it.
int CreateNamed(const fs::path& folder, fs::path* name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path candidate = folder / TemporaryName();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // Between the creation and the lock a sweep may have taken the file for abandoned and
        // removed it; then start again with another name.
        struct stat st {};
        if (::flock(fd, LOCK_EX) == 0 && (::fstat(fd, &st) != 0 || st.st_nlink == 0)) {
            ::close(fd);
            continue;
        }
        *name = std::move(candidate);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed temporary a name in folder (the lock taken at its opening covers it).
bool LinkUnnamed(int fd, const fs::path& folder, fs::path* name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path candidate = folder / TemporaryName();
        int rc = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
        if (rc != 0 && errno == ENOENT) // no /proc: the direct form, which needs more privilege
            rc = ::linkat(fd, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH);
        if (rc == 0) {
            *name = std::move(candidate);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // the rename is in place either way; this only hastens it to the disk
    ::close(fd);
}

} // namespace

bool CTempBeside::Open(const fs::path& target) {
    Discard();
    const fs::path folder = FolderOf(target);
    struct stat old {};
    const bool hasOld = ::stat(target.c_str(), &old) == 0;
    if (hasOld && MayNotWrite(old, target)) return false;
    RemoveAbandonedTemporaries(folder);

    fs::path name;
    int fd = -1;
    if (g_unnamedAllowed) {
        fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) ::flock(fd, LOCK_EX);
    }
    if (fd < 0) fd = CreateNamed(folder, &name);
    if (fd < 0) return false;
    if (hasOld) ::fchmod(fd, old.st_mode & 07777);
    fd_ = fd;
    target_ = target;
    name_ = std::move(name);
    return true;
}

bool CTempBeside::Commit() {
    if (fd_ < 0) return false;
    const bool placed = ::fsync(fd_) == 0 &&
                        (!name_.empty() || LinkUnnamed(fd_, FolderOf(target_), &name_)) &&
                        ::rename(name_.c_str(), target_.c_str()) == 0;
    if (!placed) {
        Discard();
        return false;
    }
    SyncFolder(FolderOf(target_));
    name_.clear(); // it is the target now
    Reset();
    return true;
}

void CTempBeside::Discard() {
    if (fd_ < 0) return;
    if (!name_.empty()) ::unlink(name_.c_str());
    Reset();
}

void CTempBeside::Reset() {
    ::close(fd_);
    fd_ = -1;
    target_.clear();
    name_.clear();
}

void RemoveAbandonedTemporaries(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A living owner holds the lock; the lock goes with its process, however that ended.
        struct stat held {
        }, named{};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == held.st_ino && named.st_dev == held.st_dev)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

void NAllowUnnamedTemporaries(bool allowed) {
    g_unnamedAllowed = allowed;
}

} // namespace kiln
