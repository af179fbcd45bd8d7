/*
 * Writes the bytes to a uniquely named temporary file beside the target and renames it into place.
 * The ok flag chains the steps, so the first failure skips the later ones, except closing the
 * descriptor, and ends with the temporary removed.
 */
#include "core/base/file_replace.h"

#include <atomic>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiln {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A signal may interrupt write before any byte has moved, which calls for a retry; a short
        // write just shortens bytes and loops.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Creates a file of a fresh name beside the target; -1 when none can be made.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        // O_EXCL refuses a name that already exists, so no other file is overwritten; EEXIST alone
        // leads to the next counter value.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
    std::error_code error;
    std::filesystem::path destination = target;
    // Renaming onto a link would replace the link itself, so its destination is resolved first.
    if (std::filesystem::is_symlink(target, error)) {
        destination = std::filesystem::weakly_canonical(target, error);
        if (error) return false;
    }
    std::filesystem::path temporary;
    const int fd = CreateTemporaryBeside(destination, temporary);
    if (fd < 0) return false;
    struct stat old {};
    bool ok = WriteAll(fd, bytes);
    if (ok && ::stat(destination.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), destination.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace kiln
