/*
 * Keeps one malloc'ed block, filled from a file or from memory, and frees the previous block
 * before allocating the next.
 */
#include "core/base/file_read.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace kiln {

CFileRead::~CFileRead() {
    Free();
}

void CFileRead::Free() {
    std::free(data);
    data = nullptr;
    size = 0;
}

bool CFileRead::Open(const std::filesystem::path& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    struct stat st {};
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        std::fclose(f);
        return false;
    }
    Free();
    const auto n = static_cast<uint64_t>(st.st_size);
    data = static_cast<unsigned char*>(std::malloc(n));
    // The file is read as one item of n bytes, so a file that shrank since fstat counts as failed
    // rather than giving a partial buffer.
    const bool ok = data && std::fread(data, n, 1, f) == 1;
    std::fclose(f);
    if (!ok) {
        Free();
        return false;
    }
    size = n;
    return true;
}

bool CFileRead::OpenMem(const void* p, uint64_t n) {
    Free();
    // Zero bytes are a success that leaves data null.
    if (n == 0) return true;
    data = static_cast<unsigned char*>(std::malloc(n));
    if (!data) return false;
    std::memcpy(data, p, n);
    size = n;
    return true;
}

} // namespace kiln
