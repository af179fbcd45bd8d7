/*
 * Computes an MD5 digest in a single pass. Set resets the four state words, runs Compress over
 * each whole 64-byte block and then over a padded tail. GetMD5Value and GetMD5String only read the
 * words Set leaves, so Set has to come first; until then they are zero.
 */
#include "core/base/md5.h"

#include <cstring>

namespace kiln {

namespace {

// floor(|sin(i + 1)| * 2^32) for i = 0..63.
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left-rotation amounts, four per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must be 1 to 31, since a shift by 32 is undefined; kShift holds 4 to 23.
constexpr uint32_t Rotl(uint32_t x, int n) {
    return x << n | x >> (32 - n);
}

} // namespace

void CMD5Hash::Compress(const unsigned char* block) {
    uint32_t m[16];
    // Words are built byte by byte, so the result does not depend on the machine's byte order. The
    // cast keeps the top byte from being shifted into the sign bit of an int.
    for (int i = 0; i < 16; ++i)
        m[i] = block[4 * i] | block[4 * i + 1] << 8 | block[4 * i + 2] << 16 |
               static_cast<uint32_t>(block[4 * i + 3]) << 24;
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t f;
        int g;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d), g = i;
            break;
        case 1:
            // Each round reads all 16 words in its own order; this one starts 1, 6, 11, 0 for i =
            // 16 to 19.
            f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d, g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d), g = (7 * i) % 16;
            break;
        }
        const uint32_t next = b + Rotl(a + f + kSine[i] + m[g], kShift[round][i % 4]);
        // The order matters: each register takes its neighbour's old value before that neighbour
        // is overwritten.
        a = d, d = c, c = b, b = next;
    }
    state_[0] += a, state_[1] += b, state_[2] += c, state_[3] += d;
}

bool CMD5Hash::Set(const void* data, size_t len) {
    state_[0] = 0x67452301, state_[1] = 0xefcdab89, state_[2] = 0x98badcfe, state_[3] = 0x10325476;
    const auto* p = static_cast<const unsigned char*>(data);
    size_t whole = len / 64 * 64;
    for (size_t i = 0; i < whole; i += 64) Compress(p + i);

    // The tail, 0x80, zeros up to 56 mod 64, then the bit length: one or two blocks.
    unsigned char tail[128] = {};
    const size_t rest = len - whole;
    // With len 0 data may be null, and memcpy must not be given a null pointer even for zero
    // bytes.
    if (rest) std::memcpy(tail, p + whole, rest);
    tail[rest] = 0x80;
    // The 0x80 byte and the 8 length bytes need 9 free bytes: a rest of 55 just fits one block, 56
    // takes two.
    const size_t tailLen = rest < 56 ? 64 : 128;
    const uint64_t bits = static_cast<uint64_t>(len) * 8;
    for (int i = 0; i < 8; ++i) tail[tailLen - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    for (size_t i = 0; i < tailLen; i += 64) Compress(tail + i);
    return true;
}

void CMD5Hash::GetMD5Value(uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d) const {
    *a = state_[0], *b = state_[1], *c = state_[2], *d = state_[3];
}

std::string CMD5Hash::GetMD5String() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    for (uint32_t word : state_)
        for (int i = 0; i < 4; ++i) {
            // The low byte comes first, so a word 0x67452301 prints as "01234567".
            const unsigned byte = (word >> (8 * i)) & 0xff;
            s += kHex[byte >> 4];
            s += kHex[byte & 15];
        }
    return s;
}

std::string MD5Hash(std::string_view text) {
    CMD5Hash hash;
    hash.Set(text.data(), text.size());
    return hash.GetMD5String();
}

} // namespace kiln
