#pragma once
// A forward-only source of a known number of bytes, read by the scanners of picture files:
// over a file, or over memory (fuzzing, buffers already loaded). A read or skip that would run
// past the end does nothing and answers false, so a length taken from a file can be checked
// against Remaining() before anything is allocated for it.
#include "core/base/file_seek.h"

#include <cstdint>
#include <filesystem>

namespace kiln {

class CByteSource {
public:
    virtual ~CByteSource() = default;
    virtual uint64_t Size() const = 0;
    virtual uint64_t Position() const = 0;
    uint64_t Remaining() const { return Size() - Position(); }
    // n bytes into dst; false, reading nothing, when fewer remain or the medium fails.
    virtual bool Read(void* dst, uint64_t n) = 0;
    // Moves on by n bytes; false, staying put, when fewer remain.
    virtual bool Skip(uint64_t n) = 0;
};

class CMemoryByteSource : public CByteSource {
public:
    CMemoryByteSource(const void* data, uint64_t size)
        : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    uint64_t Size() const override { return size_; }
    uint64_t Position() const override { return position_; }
    bool Read(void* dst, uint64_t n) override;
    bool Skip(uint64_t n) override;

private:
    const uint8_t* data_;
    uint64_t size_;
    uint64_t position_ = 0;
};

class CFileByteSource : public CByteSource {
public:
    // False when the file cannot be opened; the source is then empty.
    bool Open(const std::filesystem::path& path);
    uint64_t Size() const override { return size_; }
    uint64_t Position() const override { return file_.Position(); }
    bool Read(void* dst, uint64_t n) override;
    bool Skip(uint64_t n) override;

private:
    CFileSeek file_;
    uint64_t size_ = 0;
};

} // namespace kiln
