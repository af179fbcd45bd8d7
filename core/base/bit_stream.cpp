/*
 * Keeps a cursor of byte position and bit offset (0 to 7) in a buffer that grows on demand. Writes
 * and forward seeks first reserve room through Touch, then move the cursor; reads check the
 * capacity and never grow the buffer. Bit-wise transfers go through CopyBitRun, while byte
 * transfers at bit offset 0 use memcpy. Growing may move the buffer, so a pointer taken from
 * Buffer() must be fetched again after a write or a forward seek. To read back what was written,
 * rewind the cursor first.
 */
#include "core/base/bit_stream.h"

#include "core/base/bit_ops.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kiln {

namespace {

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// BitCopy counts bits in int; longer runs go in chunks of whole bytes, which keep both bit
// offsets where they were.
void CopyBitRun(const uint8_t* src, int srcBit, uint8_t* dst, int dstBit, int64_t n) {
    constexpr int64_t kChunk = int64_t{1} << 30;
    // A chunk of 2^30 bits is 2^27 bytes. The loop leaves at most one chunk, which fits the int
    // that BitCopy takes.
    for (; n > kChunk; n -= kChunk, src += kChunk / 8, dst += kChunk / 8) {
        BitCopy(src, srcBit, static_cast<int>(kChunk), dst, dstBit, RopCopy);
    }
    BitCopy(src, srcBit, static_cast<int>(n), dst, dstBit, RopCopy);
}

} // namespace

CBitStream::CBitStream(int64_t step) : m_initialStep(std::max<int64_t>(step, 1)), m_step(m_initialStep) {}

void CBitStream::Free() {
    std::free(m_buffer);
    m_buffer = nullptr;
    m_capacity = m_pos = 0;
    m_bit = 0;
    m_step = m_initialStep;
}

// Grows the capacity by whole steps, counted from the full need and not from the shortfall. With a
// step of 100, a need of 99 that does not fit adds 100 bytes, a need of 100 adds 200 and one of
// 250 adds 300. The sizes are checked for overflow before each addition or multiplication.
bool CBitStream::Touch(int64_t n) {
    if (m_failed) return false;
    n = std::max<int64_t>(n, 0);
    const bool fail = [&] {
        // Leaves room for the extra byte that a bit offset adds to the need.
        if (n > kInt64Max - 1) return true;
        const int64_t need = n + (m_bit != 0 ? 1 : 0);
        if (need <= Remaining()) return false;
        const int64_t units = need < m_step ? 1 : need / m_step + 1;
        if (units > kInt64Max / m_step) return true;
        const int64_t growth = units * m_step;
        if (growth > kInt64Max - m_capacity) return true;
        const int64_t capacity = m_capacity + growth;
        auto* grown = static_cast<uint8_t*>(std::realloc(m_buffer, static_cast<size_t>(capacity)));
        // A failed realloc leaves the old block allocated; m_buffer still points to it, so Fail
        // can release it.
        if (!grown) return true;
        // Reads are bounded by the capacity, not by what was written, so they must never meet
        // uninitialised bytes.
        std::memset(grown + m_capacity, 0, static_cast<size_t>(growth));
        m_buffer = grown;
        m_capacity = capacity;
        return false;
    }();
    return fail ? Fail() : true;
}

bool CBitStream::Fail() {
    // Free leaves m_failed alone, so the mark set next lasts for the life of the stream.
    Free();
    m_failed = true;
    return false;
}

void CBitStream::Advance(int64_t nBits) {
    const int64_t total = m_bit + nBits;
    m_pos += total >> 3;
    m_bit = static_cast<int>(total & 7);
}

// Keeps the bit offset, except that a move to before the start rewinds to bit 0 of byte 0.
bool CBitStream::SeekByte(int64_t n) {
    if (n >= 0) {
        if (!Touch(n)) return false;
        m_pos += n;
    } else if (n < -m_pos) {
        SeekSet();
    } else {
        m_pos += n;
    }
    return true;
}

bool CBitStream::SeekBit(int64_t n) {
    if (n >= 0) {
        // A run of n bits starting inside a byte can touch n / 8 + 2 bytes: 15 bits from bit 7
        // reach into a third byte.
        if (!Touch(n / 8 + 2)) return false;
        Advance(n);
        return true;
    }
    // Going back is reckoned in bits from the start of the buffer: position 2, bit 3 and n = -5
    // give 14, which is position 1, bit 6.
    const int64_t total = m_pos * 8 + m_bit + n;
    if (total <= 0) {
        SeekSet();
    } else {
        m_pos = total >> 3;
        m_bit = static_cast<int>(total & 7);
    }
    return true;
}

bool CBitStream::SeekAlign(int n) {
    if (n <= 0) return true;
    if (m_bit != 0) {
        ++m_pos;
        m_bit = 0;
    }
    if (n == 1) return true;
    // The outer remainder turns a full multiple into 0: for n = 4, position 5 gives a pad of 3 and
    // position 8 a pad of 0.
    const int64_t pad = (n - m_pos % n) % n;
    if (!Touch(pad)) return false;
    m_pos += pad;
    return true;
}

// An empty run answers false without marking the stream as failed, unlike WriteBufferByte, where
// it succeeds.
bool CBitStream::WriteBufferBit(const void* p, int64_t n) {
    if (n <= 0 || !Touch(n / 8 + 2)) return false;
    CopyBitRun(static_cast<const uint8_t*>(p), 0, m_buffer + m_pos, m_bit, n);
    Advance(n);
    return true;
}

bool CBitStream::WriteBit(uint32_t v, int n) {
    if (n < 1 || n > 32) return false;
    const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return WriteBufferBit(bytes, n);
}

bool CBitStream::WriteLittleEndian(uint32_t v, int bytes) {
    const uint8_t le[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return WriteBufferByte(le, bytes);
}

bool CBitStream::WriteBYTE(uint8_t v) {
    return WriteLittleEndian(v, 1);
}
bool CBitStream::WriteWORD(uint16_t v) {
    return WriteLittleEndian(v, 2);
}
bool CBitStream::WriteDWORD(uint32_t v) {
    return WriteLittleEndian(v, 4);
}

bool CBitStream::WriteBufferByte(const void* p, int64_t n) {
    if (n <= 0) return true;
    if (m_bit != 0) {
        // The length in bits must fit int64_t. A longer run fails the stream for good, as a failed
        // growth does.
        if (n > kInt64Max / 8) return Fail();
        return WriteBufferBit(p, n * 8);
    }
    if (!Touch(n)) return false;
    std::memcpy(m_buffer + m_pos, p, static_cast<size_t>(n));
    m_pos += n;
    return true;
}

bool CBitStream::WriteAlignBYTE(bool fill) {
    if (m_failed) return false;
    // Needs no Touch: a bit offset other than 0 means that the cursor's byte already lies within
    // the capacity.
    if (m_bit != 0) {
        BitFill(m_buffer + m_pos, m_bit, 8 - m_bit, fill, RopCopy);
        ++m_pos;
        m_bit = 0;
    }
    return true;
}

bool CBitStream::WriteFillBytes(bool fill, int multiple) {
    if (!WriteAlignBYTE(fill)) return false;
    const int64_t pad = (multiple - m_pos % multiple) % multiple;
    if (!Touch(pad)) return false;
    std::memset(m_buffer + m_pos, fill ? 0xFF : 0x00, static_cast<size_t>(pad));
    m_pos += pad;
    return true;
}

bool CBitStream::WriteAlignWORD(bool fill) {
    return WriteFillBytes(fill, 2);
}
bool CBitStream::WriteAlignDWORD(bool fill) {
    return WriteFillBytes(fill, 4);
}

uint32_t CBitStream::ReadLittleEndian(int bytes) {
    // Bytes that are not read stay 0, so a one- or two-byte value comes out with its high part
    // clear.
    uint8_t le[4] = {};
    if (!ReadBufferByte(le, bytes)) return 0;
    return uint32_t{le[0]} | uint32_t{le[1]} << 8 | uint32_t{le[2]} << 16 | uint32_t{le[3]} << 24;
}

uint8_t CBitStream::ReadBYTE() {
    return static_cast<uint8_t>(ReadLittleEndian(1));
}
uint16_t CBitStream::ReadWORD() {
    return static_cast<uint16_t>(ReadLittleEndian(2));
}
uint32_t CBitStream::ReadDWORD() {
    return ReadLittleEndian(4);
}

bool CBitStream::ReadBufferByte(void* p, int64_t n) {
    if (n <= 0 || !m_buffer) return false;
    // At a bit offset the bytes reach one byte further.
    if (n > Remaining() - (m_bit != 0 ? 1 : 0)) return false;
    if (m_bit == 0) {
        std::memcpy(p, m_buffer + m_pos, static_cast<size_t>(n));
        m_pos += n;
    } else {
        CopyBitRun(m_buffer + m_pos, m_bit, static_cast<uint8_t*>(p), 0, n * 8);
        Advance(n * 8);
    }
    return true;
}

bool CBitStream::ReadBufferBit(void* p, int64_t n) {
    if (n <= 0 || !m_buffer) return false;
    // Bytes holding the bit offset plus n bits, counted without overflowing for any n.
    const int64_t bytes = n / 8 + (m_bit + n % 8 + 7) / 8;
    if (bytes > Remaining()) return false;
    CopyBitRun(m_buffer + m_pos, m_bit, static_cast<uint8_t*>(p), 0, n);
    Advance(n);
    return true;
}

uint32_t CBitStream::ReadBit(int n) {
    if (n < 1 || n > 32) return 0;
    // Cleared first because ReadBufferBit leaves the bits beyond n as they were.
    uint8_t le[4] = {};
    if (!ReadBufferBit(le, n)) return 0;
    return uint32_t{le[0]} | uint32_t{le[1]} << 8 | uint32_t{le[2]} << 16 | uint32_t{le[3]} << 24;
}

int32_t CBitStream::ReadBitS(int n) {
    uint32_t v = ReadBit(n);
    // Sets the bits above the sign bit: the 4-bit value 1010 becomes 0xFFFFFFFA, which is -6. A
    // width of 32 is left out, as it needs no extension and a shift by 32 is undefined.
    if (n >= 1 && n < 32 && (v >> (n - 1)) & 1) v |= ~uint32_t{0} << n;
    return static_cast<int32_t>(v);
}

} // namespace kiln
