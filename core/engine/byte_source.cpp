/*
 * Bounds-checked reads and skips over memory or a file. Comparing n with Remaining(), not adding
 * it to the position, keeps a huge n from wrapping around.
 */
#include "core/engine/byte_source.h"

#include "core/base/file_system.h"

#include <cstring>

namespace kiln {

bool CMemoryByteSource::Read(void* dst, uint64_t n) {
    if (n > Remaining()) return false;
    // Even for zero bytes memcpy must not be given a null pointer.
    if (n) std::memcpy(dst, data_ + position_, n);
    position_ += n;
    return true;
}

bool CMemoryByteSource::Skip(uint64_t n) {
    if (n > Remaining()) return false;
    position_ += n;
    return true;
}

bool CFileByteSource::Open(const std::filesystem::path& path) {
    // Cleared first so that a failed open does not keep an earlier file's size.
    size_ = 0;
    if (!file_.OpenRead(path)) return false;
    size_ = GetFileSize(path);
    return true;
}

bool CFileByteSource::Read(void* dst, uint64_t n) {
    if (n > Remaining()) return false;
    return n == 0 || file_.Read(dst, int64_t(n));
}

bool CFileByteSource::Skip(uint64_t n) {
    if (n > Remaining()) return false;
    return n == 0 || file_.Seek(int64_t(n));
}

} // namespace kiln
