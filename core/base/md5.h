#pragma once
// The MD5 message digest of RFC 1321 over a whole buffer, as four words or as 32 hex digits;
// it guards the document time stamps and serves other digests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kiln {

class CMD5Hash {
public:
    // Digest of len bytes, computed afresh from the initial state.
    bool Set(const void* data, size_t len);
    // The digest bytes 0-3, 4-7, 8-11, 12-15, each group read little-endian.
    void GetMD5Value(uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d) const;
    // 32 lower-case hex digits, the digest bytes in order.
    std::string GetMD5String() const;

private:
    void Compress(const unsigned char* block);

    uint32_t state_[4] = {};
};

// Hex digest of the bytes of text.
std::string MD5Hash(std::string_view text);

} // namespace kiln
