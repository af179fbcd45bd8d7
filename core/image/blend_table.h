#pragma once
// Read-only lookup tables of the blend arithmetic, fixed at compile time so that any thread
// may read them at any moment, even during start-up.
#include <array>
#include <cstdint>

namespace kiln {

class CBlendTable {
public:
    constexpr CBlendTable() {
        // trunc(sqrt(i / 255) x 255) is the integer square root of 255 x i: 255 x i is never a
        // perfect square below i = 255, so no rounding can tip it over a whole number.
        for (int i = 0; i < 256; ++i) {
            int root = 0;
            while ((root + 1) * (root + 1) <= 255 * i) ++root;
            m_sqrt[i] = static_cast<uint8_t>(root);
        }
    }
    // The square-root curve of the soft-light blends, 0..255 onto 0..255.
    constexpr const std::array<uint8_t, 256>& Sqrt() const { return m_sqrt; }

private:
    // No blend reads a gamma curve, so none is kept.
    std::array<uint8_t, 256> m_sqrt{};
};

inline constexpr CBlendTable _gBlendTbl{};

constexpr const CBlendTable* BlendTable() {
    return &_gBlendTbl;
}

} // namespace kiln
