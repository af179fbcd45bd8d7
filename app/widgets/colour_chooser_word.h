#pragma once
// The colour chooser takes and gives a colour as the word 0x00BBGGRR, and every window asks for
// its full, any-colour form.
#include "core/image/pixel_types.h"

#include <cstdint>

namespace kiln {

inline constexpr uint32_t kFullColourChooser = 0x102;

constexpr uint32_t ChooserWord(TBpp32 c) {
    return uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | c.r;
}

// Opaque: the chooser has no alpha.
constexpr TBpp32 FromChooserWord(uint32_t word) {
    return TBpp32{uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word), 255};
}

} // namespace kiln
