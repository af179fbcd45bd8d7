#pragma once
// A growable byte buffer with little-endian typed appends: the PSD writer assembles image
// resources in it and the streamed zlib inflater fills it. The content is always followed by
// a zero byte, so it reads as a C string too. The buffer comes from the C allocator.
//
// When the buffer cannot grow the append answers false, leaves the content as it was, and the
// buffer refuses every later append until Clear, so a run of appends never leaves a gap;
// Failed() tells the caller after the run.
#include <cstddef>
#include <cstdint>

namespace kiln {

class CStringMerge {
public:
    CStringMerge();
    ~CStringMerge();
    CStringMerge(const CStringMerge&) = delete;
    CStringMerge& operator=(const CStringMerge&) = delete;

    // Empties the buffer and starts again as constructed.
    void Clear();
    // Doubles the capacity; the new bytes are zero.
    bool Extend();
    // Grows the capacity to exactly `capacity` bytes when it is smaller (the new bytes are
    // zero), for a caller that knows a bound that doubling would overshoot.
    bool Reserve(size_t capacity);
    bool Add(const void* p, size_t n);
    // Appends a zero-terminated string without its terminator.
    bool Add(const char* str);
    bool AddCRLF();
    bool AddDWORD(uint32_t v);
    bool AddWORD(uint16_t v);
    bool AddBYTE(uint8_t v);
    // Appends zero bytes up to a multiple of n; only n = 2 and n = 4 do anything.
    bool Align(int n);

    size_t Length() const { return m_length; }
    size_t Capacity() const { return m_capacity; }
    bool Failed() const { return m_failed; }
    const uint8_t* Buffer() const;
    const char* c_str() const { return reinterpret_cast<const char*>(Buffer()); }

private:
    static constexpr size_t kInitialCapacity = 16;

    // Marks the buffer failed; answers false.
    bool Fail();
    // Reallocates to `capacity` bytes and zeroes the new ones.
    bool GrowTo(size_t capacity);

    bool m_failed = false;
    uint8_t* m_buffer = nullptr;
    size_t m_capacity = 0;
    size_t m_length = 0;
};

} // namespace kiln
