#pragma once
// A whole small file (an ICC profile, a model, a script, the head of a document), or a copy
// of a memory block, held in one buffer of the C allocator.
#include <cstdint>
#include <filesystem>

namespace kiln {

class CFileRead {
public:
    CFileRead() = default;
    ~CFileRead();
    CFileRead(const CFileRead&) = delete;
    CFileRead& operator=(const CFileRead&) = delete;

    // False, keeping what was held, when path is not a non-empty regular file that opens;
    // once it is open the old contents go, and a failed read leaves the object empty.
    bool Open(const std::filesystem::path& path);
    // Holds a copy of n bytes from p.
    bool OpenMem(const void* p, uint64_t n);

    unsigned char* data = nullptr;
    uint64_t size = 0;

private:
    void Free();
};

} // namespace kiln
