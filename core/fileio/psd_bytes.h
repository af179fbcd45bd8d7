#pragma once
// Big-endian fields appended to an in-memory block of a PSD file (resources, layer records)
// and patched into it afterwards.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kiln {

inline void AppendBE16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
inline void AppendBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
// The four characters of a signature or key.
inline void AppendTag(std::vector<uint8_t>& out, std::string_view four) {
    out.insert(out.end(), four.begin(), four.begin() + 4);
}
inline void PatchBE32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

} // namespace kiln
