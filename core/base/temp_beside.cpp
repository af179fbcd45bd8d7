#include "core/base/temp_beside.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <system_error>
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
// Private folders: the prefix and mkdtemp's six letters or digits.
constexpr std::string_view kFolderPrefix = ".tolvex-save-";
constexpr size_t kFolderLetters = 6;
// Links followed before a target counts as a loop, as the kernel allows.
constexpr int kMaxLinkHops = 40;

bool IsTemporaryName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + kTempDigits + kTempSuffix.size() ||
        !name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix))
        return false;
    for (char c : name.substr(kTempPrefix.size(), kTempDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsPrivateFolderName(std::string_view name) {
    if (name.size() != kFolderPrefix.size() + kFolderLetters || !name.starts_with(kFolderPrefix))
        return false;
    for (char c : name.substr(kFolderPrefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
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
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

// The private folder named name in the folder open as dirFd, when its owner is gone: removed
// while its lock is held, so that no save can start using it meanwhile.
void RemoveAbandonedFolder(int dirFd, const fs::path& folder, const char* name) {
    const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino &&
        named.st_dev == held.st_dev) {
        std::error_code ec;
        fs::remove_all(folder / name, ec);
    }
    ::close(fd);
}

} // namespace

bool ResolveSaveTarget(const fs::path& target, fs::path* real) {
    fs::path path = target;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            *real = std::move(path); // a free name: the save creates it
            return true;
        }
        if (S_ISLNK(st.st_mode)) {
            char buffer[PATH_MAX];
            const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
            if (n <= 0 || size_t(n) >= sizeof buffer) return false;
            const fs::path next(std::string(buffer, size_t(n)));
            path = next.is_absolute() ? next : FolderOf(path) / next;
            continue;
        }
        if (!S_ISREG(st.st_mode) || MayNotWrite(st, path)) return false;
        *real = std::move(path);
        return true;
    }
    return false; // links in a loop
}

bool CTempBeside::Open(const fs::path& target) {
    Discard();
    fs::path real;
    if (!ResolveSaveTarget(target, &real)) return false;
    const fs::path folder = FolderOf(real);
    struct stat old {};
    const int mode = ::stat(real.c_str(), &old) == 0 ? int(old.st_mode & 07777) : -1;
    RemoveAbandonedTemporaries(folder);

    fs::path name;
    int fd = -1;
    if (g_unnamedAllowed) {
        fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (fd >= 0) ::flock(fd, LOCK_EX);
    }
    if (fd < 0) fd = CreateNamed(folder, &name);
    if (fd < 0) return false;
    fd_ = fd;
    target_ = std::move(real);
    mode_ = mode;
    name_ = std::move(name);
    staged_ = false;
    return true;
}

bool CTempBeside::Stage() {
    if (fd_ < 0) return false;
    if (staged_) return true;
    // The old file's bits only now: until the bytes are complete the temporary stays readable
    // for its owner, so that a check can read it back.
    const bool staged = ::fsync(fd_) == 0 && (mode_ < 0 || ::fchmod(fd_, mode_t(mode_)) == 0) &&
                        (!name_.empty() || LinkUnnamed(fd_, FolderOf(target_), &name_));
    if (!staged) {
        Discard();
        return false;
    }
    staged_ = true;
    return true;
}

bool CTempBeside::Place() {
    if (::rename(name_.c_str(), target_.c_str()) != 0) {
        Discard();
        return false;
    }
    name_.clear(); // it is the target now
    return true;
}

bool CTempBeside::Commit() {
    if (!Stage() || !Place()) return false;
    SyncFolder(FolderOf(target_));
    Reset();
    return true;
}

bool CTempBeside::CommitTogether(CTempBeside& first, CTempBeside& second) {
    if (!first.Stage()) {
        second.Discard();
        return false;
    }
    if (!second.Stage()) {
        first.Discard();
        return false;
    }
    const fs::path firstFolder = FolderOf(first.target_), secondFolder = FolderOf(second.target_);
    // The second goes only after the first, so a failed first rename leaves the old pair.
    const bool placed = first.Place();
    const bool placedToo = placed && second.Place();
    SyncFolder(firstFolder);
    std::error_code ec;
    if (!fs::equivalent(firstFolder, secondFolder, ec)) SyncFolder(secondFolder);
    first.Discard();
    second.Discard();
    return placed && placedToo;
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
    mode_ = -1;
    staged_ = false;
}

CPrivateFolder::CPrivateFolder(const fs::path& beside) {
    const fs::path folder = beside.empty() ? fs::path(".") : beside;
    RemoveAbandonedTemporaries(folder);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string pattern = (folder / (std::string(kFolderPrefix) + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) return;
        const int fd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A sweep between the creation and the lock takes the folder for abandoned and removes
        // it; then make another.
        struct stat st {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        path_ = std::move(pattern);
        lock_ = fd;
        return;
    }
}

CPrivateFolder::~CPrivateFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
    if (lock_ >= 0) ::close(lock_); // only now may a sweep take what is left
}

void RemoveAbandonedTemporaries(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (IsPrivateFolderName(entry->d_name)) {
            RemoveAbandonedFolder(dirFd, folder, entry->d_name);
            continue;
        }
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
