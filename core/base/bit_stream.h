#pragma once
// A growable buffer with a byte and bit cursor: the layer-block writer and the undo snapshots
// pack tiles into it and read them back in the same order. Bits are packed least significant
// first; multi-byte values are little-endian. At a bit offset other than 0 the byte transfers
// go bit by bit.
//
// The stream keeps no separate length: reads are bounded by the capacity, and a writer's data
// is Length() bytes from Buffer(). When growing fails the stream drops its data and refuses
// every later write and read, also after Free; Failed() tells the caller after a series of
// writes. The buffer comes from the C allocator.
#include <cstdint>

namespace kiln {

class CBitStream {
public:
    // An empty stream that grows by at least `step` bytes at a time (a step below 1 counts as 1).
    explicit CBitStream(int64_t step);
    ~CBitStream() { Free(); }
    CBitStream(const CBitStream&) = delete;
    CBitStream& operator=(const CBitStream&) = delete;

    // Releases the buffer and rewinds; the failure mark stays.
    void Free();
    // Makes sure n more bytes fit after the cursor, plus the partly used byte at a bit offset.
    bool Touch(int64_t n);

    void SeekSet() { m_pos = m_bit = 0; }
    // Forward n bytes (growing the stream), or back, stopping at the start.
    bool SeekByte(int64_t n);
    // Forward n bits (growing the stream), or back, stopping at the start.
    bool SeekBit(int64_t n);
    // Finishes a partly used byte, then for n > 1 moves on to the next multiple of n bytes.
    bool SeekAlign(int n);

    // Appends n bits of p, bit 0 of p first.
    bool WriteBufferBit(const void* p, int64_t n);
    // Appends the n (1..32) low bits of v.
    bool WriteBit(uint32_t v, int n);
    bool WriteBYTE(uint8_t v);
    bool WriteWORD(uint16_t v);
    bool WriteDWORD(uint32_t v);
    // Appends n bytes; n <= 0 appends nothing and succeeds.
    bool WriteBufferByte(const void* p, int64_t n);
    // Fills the rest of a partly used byte with 1 bits (fill) or 0 bits.
    bool WriteAlignBYTE(bool fill);
    // As WriteAlignBYTE, then whole 0xFF or 0x00 bytes up to a multiple of 2 or 4 bytes.
    bool WriteAlignWORD(bool fill);
    bool WriteAlignDWORD(bool fill);

    // Reads answer 0 (or false) and leave the cursor where it was when the data would pass the
    // capacity or there is no buffer.
    uint8_t ReadBYTE();
    uint16_t ReadWORD();
    uint32_t ReadDWORD();
    bool ReadBufferByte(void* p, int64_t n);
    // Reads n bits into p from its bit 0; p's other bits in the bytes touched stay as they were.
    bool ReadBufferBit(void* p, int64_t n);
    // n (1..32) bits as an unsigned value, or sign-extended from bit n - 1.
    uint32_t ReadBit(int n);
    int32_t ReadBitS(int n);

    const uint8_t* Buffer() const { return m_buffer; }
    uint8_t* Buffer() { return m_buffer; }
    int64_t Position() const { return m_pos; }
    int BitOffset() const { return m_bit; }
    // The bytes written: the position plus the partly used byte.
    int64_t Length() const { return m_pos + (m_bit != 0 ? 1 : 0); }
    int64_t Capacity() const { return m_capacity; }
    int64_t Step() const { return m_step; }
    bool Failed() const { return m_failed; }

private:
    // Bytes from the cursor to the capacity.
    int64_t Remaining() const { return m_capacity - m_pos; }
    // Drops the data and refuses everything from now on; answers false.
    bool Fail();
    // Moves the cursor n >= 0 bits forward.
    void Advance(int64_t nBits);
    bool WriteLittleEndian(uint32_t v, int bytes);
    uint32_t ReadLittleEndian(int bytes);
    bool WriteFillBytes(bool fill, int multiple);

    int64_t m_initialStep;
    int64_t m_step;
    int64_t m_capacity = 0;
    bool m_failed = false;
    int64_t m_pos = 0;
    int m_bit = 0;
    uint8_t* m_buffer = nullptr;
};

} // namespace kiln
