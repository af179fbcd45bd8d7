#include "core/fileio/tiff_decode.h"

#include "core/base/zlib_codec.h"
#include "core/fileio/fax_g4.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kiln {

namespace {

// TIFF's LZW: codes of 9 to 12 bits, most significant bit first, a clear code and an end code,
// and a width that grows one code early.
bool LzwDecode(const uint8_t* in, size_t size, uint8_t* out, size_t outSize) {
    constexpr int kClear = 256, kEnd = 257, kFirst = 258, kTableSize = 4096;
    struct TEntry {
        uint16_t prefix;
        uint8_t last, first;
        uint16_t length;
    };
    // The LZW of old writers, least significant bit first, starts with its clear code as 00 01.
    if (size >= 2 && in[0] == 0 && (in[1] & 1)) return false;
    std::array<TEntry, kTableSize> table;
    for (int c = 0; c < 256; ++c) table[c] = {0, uint8_t(c), uint8_t(c), 1};
    int next = kFirst, width = 9, old = -1;
    size_t bit = 0, done = 0;
    const auto emit = [&](int code) {
        // Written back to front; what falls past the end of out is dropped.
        const size_t length = table[code].length;
        for (size_t k = length; k-- > 0; code = table[code].prefix)
            if (done + k < outSize) out[done + k] = table[code].last;
        done += length;
    };
    while (done < outSize && bit + width <= size * 8) {
        uint32_t code = 0;
        for (int k = 0; k < width; ++k, ++bit) code = code << 1 | ((in[bit >> 3] >> (7 - (bit & 7))) & 1u);
        if (code == kEnd) break;
        if (code == kClear) {
            next = kFirst, width = 9, old = -1;
            continue;
        }
        if (old < 0) {
            if (code > 255) return false;
            emit(int(code));
            old = int(code);
            continue;
        }
        if (int(code) > next || (int(code) == next && next == kTableSize)) return false;
        if (next < kTableSize) {
            // The new string is the old one and the first byte of this one (of the old one when
            // this code is the one being made).
            const uint8_t last = int(code) < next ? table[code].first : table[old].first;
            table[next] = {uint16_t(old), last, table[old].first, uint16_t(table[old].length + 1)};
            ++next;
            if (next == (1 << width) - 1 && width < 12) ++width;
        }
        emit(int(code));
        old = int(code);
    }
    return done >= outSize;
}

bool PackBitsDecode(const uint8_t* in, size_t size, uint8_t* out, size_t outSize) {
    size_t at = 0, done = 0;
    while (done < outSize && at < size) {
        const int n = int8_t(in[at++]);
        if (n >= 0) {
            const size_t count = std::min<size_t>(size_t(n) + 1, outSize - done);
            if (at + count > size) return false;
            std::memcpy(out + done, in + at, count);
            at += size_t(n) + 1;
            done += count;
        } else if (n != -128) {
            if (at >= size) return false;
            const size_t count = std::min<size_t>(size_t(1 - n), outSize - done);
            std::memset(out + done, in[at++], count);
            done += count;
        }
    }
    return done == outSize;
}

bool DeflateDecode(const uint8_t* in, size_t size, uint8_t* out, size_t outSize) {
    size_t made = 0;
    return ZlibDecode(in, size, out, &made, outSize) && made == outSize;
}

} // namespace

bool TiffCompressionRead(uint32_t compression, int depth) {
    switch (compression) {
    case TiffNone:
    case TiffLzw:
    case TiffDeflate:
    case TiffDeflateOld:
    case TiffPackBits:
        return true;
    case TiffGroup4:
        return depth == 1;
    default:
        return false;
    }
}

bool TiffStripPlausible(uint32_t compression, uint64_t packedBytes, uint64_t rows, uint64_t rowBytes) {
    switch (compression) {
    case TiffGroup4:
        // A row takes a bit at least, whatever its width; rows past 65536 pixels are not faxes.
        return rows <= packedBytes * 8 && rowBytes <= 8192;
    case TiffLzw:
        // A 9-bit code makes at most the longest string of a full table.
        return rows * rowBytes <= packedBytes * 4096;
    case TiffDeflate:
    case TiffDeflateOld:
        return rows * rowBytes <= packedBytes * 1032;
    case TiffPackBits:
        return rows * rowBytes <= packedBytes * 64;
    default:
        return false;
    }
}

bool TiffDecodeStrip(uint32_t compression, const uint8_t* packed, size_t size, uint32_t width, uint32_t rows,
                     size_t rowBytes, uint8_t* out) {
    const size_t outSize = size_t(rows) * rowBytes;
    switch (compression) {
    case TiffGroup4:
        return FaxG4Decode(packed, size, width, rows, rowBytes, out);
    case TiffLzw:
        return LzwDecode(packed, size, out, outSize);
    case TiffDeflate:
    case TiffDeflateOld:
        return DeflateDecode(packed, size, out, outSize);
    case TiffPackBits:
        return PackBitsDecode(packed, size, out, outSize);
    default:
        return false;
    }
}

} // namespace kiln
