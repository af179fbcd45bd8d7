/*
 * Grows a zero-filled heap buffer and appends bytes to it. The typed appends all end in Add(const
 * void*, size_t), which alone advances the length. Growth goes through GrowTo, and any failure
 * sets a sticky flag that later appends and growth check first; Clear resets it by allocating
 * afresh.
 */
#include "core/base/string_merge.h"

#include <cstdlib>
#include <cstring>

namespace kiln {

CStringMerge::CStringMerge() {
    Clear();
}

CStringMerge::~CStringMerge() {
    std::free(m_buffer);
}

void CStringMerge::Clear() {
    std::free(m_buffer);
    m_length = 0;
    m_buffer = static_cast<uint8_t*>(std::calloc(kInitialCapacity, 1));
    m_capacity = m_buffer ? kInitialCapacity : 0;
    // Capacity is 0 only together with the failed flag, so the doubling loop in Add never starts
    // from 0, where it would not end.
    m_failed = !m_buffer;
}

const uint8_t* CStringMerge::Buffer() const {
    // Without a buffer (its first allocation failed) the content is the empty string.
    static constexpr uint8_t kEmpty[1] = {0};
    return m_buffer ? m_buffer : kEmpty;
}

bool CStringMerge::Fail() {
    m_failed = true;
    return false;
}

bool CStringMerge::GrowTo(size_t capacity) {
    auto* grown = static_cast<uint8_t*>(std::realloc(m_buffer, capacity));
    // On failure realloc leaves the old block alone, so m_buffer stays valid and is still freed
    // later.
    if (!grown) return Fail();
    // Zeroing the new part keeps the byte behind the content zero without Add ever writing a
    // terminator.
    std::memset(grown + m_capacity, 0, capacity - m_capacity);
    m_buffer = grown;
    m_capacity = capacity;
    return true;
}

bool CStringMerge::Extend() {
    if (m_failed) return false;
    if (m_capacity > SIZE_MAX / 2) return Fail();
    return GrowTo(m_capacity * 2);
}

bool CStringMerge::Reserve(size_t capacity) {
    if (m_failed) return false;
    return capacity <= m_capacity || GrowTo(capacity);
}

bool CStringMerge::Add(const void* p, size_t n) {
    if (m_failed) return false;
    // The content plus its terminating zero must fit: length + n < capacity.
    if (n >= SIZE_MAX - m_length) return Fail();
    size_t capacity = m_capacity;
    // With length 10 and capacity 16, adding 5 bytes fits, but adding 6 doubles to 32 to leave
    // room for the zero.
    while (m_length + n >= capacity) {
        if (capacity > SIZE_MAX / 2) return Fail();
        capacity *= 2;
    }
    if (capacity != m_capacity && !GrowTo(capacity)) return false;
    if (n != 0) std::memcpy(m_buffer + m_length, p, n);
    m_length += n;
    return true;
}

bool CStringMerge::Add(const char* str) {
    return Add(str, std::strlen(str));
}

bool CStringMerge::AddCRLF() {
    return Add("\r\n", 2);
}

bool CStringMerge::AddDWORD(uint32_t v) {
    const uint8_t le[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return Add(le, 4);
}

bool CStringMerge::AddWORD(uint16_t v) {
    const uint8_t le[2] = {uint8_t(v), uint8_t(v >> 8)};
    return Add(le, 2);
}

bool CStringMerge::AddBYTE(uint8_t v) {
    return Add(&v, 1);
}

bool CStringMerge::Align(int n) {
    if (n != 2 && n != 4) return true;
    static constexpr uint8_t kZeros[4] = {};
    // The outer remainder turns a full n into 0: for n = 4, length 5 adds 3 bytes and length 8
    // adds none.
    return Add(kZeros, (n - m_length % n) % n);
}

} // namespace kiln
