#pragma once
// Hands fuzz input to readers that open files by path, without touching the disk: the bytes
// go into an anonymous in-memory file reached through /proc/self/fd.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace kiln::fuzz {

class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)) {}
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Replaces the file's contents with data and answers its path.
    std::filesystem::path Hold(const uint8_t* data, size_t size) {
        if (::ftruncate(fd_, 0) != 0) __builtin_trap();
        for (size_t done = 0; done < size;) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) __builtin_trap();
            done += static_cast<size_t>(n);
        }
        return "/proc/self/fd/" + std::to_string(fd_);
    }

private:
    int fd_;
};

} // namespace kiln::fuzz
