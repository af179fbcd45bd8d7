#pragma once
// A PSD layer's name as its layer record holds it: a length-prefixed text padded to four bytes,
// which is what readers without Unicode support show (UTF-8, the program's system code page),
// and the full name as UTF-16 in the "luni" block. Reading prefers "luni"; a bare name is taken
// as UTF-8 when it is valid UTF-8, else as code page 932, which files from Japanese Windows hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiln {

// Length byte and at most 255 bytes of UTF-8, cut on a character boundary, then zero bytes up to
// a multiple of four.
std::vector<uint8_t> PSDPascalName(const std::wstring& name);
// The whole block: "8BIM", "luni", u32 length 4 + 2n, u32 n, the n UTF-16 units big-endian.
std::vector<uint8_t> PSDUnicodeNameBlock(const std::wstring& name);

// The name held by a length-prefixed text's bytes, which end at their first zero byte.
std::wstring PSDNameFromBytes(std::string_view bytes);
// The name held by a "luni" block's data, ending at its first zero unit; false, and name
// untouched, when the data is too short for its count.
bool PSDNameFromUnicodeBlock(const uint8_t* data, size_t size, std::wstring& name);

} // namespace kiln
