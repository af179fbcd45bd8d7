#pragma once
// The five pixel value types every image, blit and blend is written for, with their
// constructors, the full channel value of each format and the conversions between the
// 32-bit and 64-bit colour forms. Plain values of exactly their stated size, compared bytewise.
#include <cstdint>
#include <type_traits>

namespace kiln {

// One pixel of a 1-bit image, held in a byte: 1 = set (ink). Images pack eight to a byte.
struct TBpp1 {
    using Channel = uint8_t; // the opacity scale of 1-bit operations is 0..255
    uint8_t v;
    friend constexpr bool operator==(const TBpp1&, const TBpp1&) = default;
};

// Grey level or ink density, 255 = full.
struct TBpp8 {
    using Channel = uint8_t;
    uint8_t v;
    friend constexpr bool operator==(const TBpp8&, const TBpp8&) = default;
};

// One 16-bit channel, 65535 = full.
struct TBpp16 {
    using Channel = uint16_t;
    uint16_t v;
    friend constexpr bool operator==(const TBpp16&, const TBpp16&) = default;
};

// Straight-alpha colour, bytes B, G, R, A in memory: the little-endian word 0xAARRGGBB.
struct TBpp32 {
    using Channel = uint8_t;
    uint8_t b, g, r, a;
    constexpr uint32_t Word() const {
        return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
    friend constexpr bool operator==(const TBpp32&, const TBpp32&) = default;
};

// Straight-alpha colour of four 16-bit channels B, G, R, A: the word 0xAAAARRRRGGGGBBBB.
struct TBpp64 {
    using Channel = uint16_t;
    uint16_t b, g, r, a;
    constexpr uint64_t Word() const {
        return uint64_t(a) << 48 | uint64_t(r) << 32 | uint64_t(g) << 16 | uint64_t(b);
    }
    friend constexpr bool operator==(const TBpp64&, const TBpp64&) = default;
};

static_assert(sizeof(TBpp1) == 1 && sizeof(TBpp8) == 1 && sizeof(TBpp16) == 2);
static_assert(sizeof(TBpp32) == 4 && sizeof(TBpp64) == 8);
static_assert(std::is_trivial_v<TBpp32> && std::is_trivial_v<TBpp64> && std::is_trivial_v<TBpp1>);

constexpr TBpp1 Bpp1(uint8_t v) {
    return TBpp1{v};
}
constexpr TBpp8 Bpp8(uint8_t v) {
    return TBpp8{v};
}
constexpr TBpp16 Bpp16(uint16_t v) {
    return TBpp16{v};
}
constexpr TBpp32 Bpp32(uint32_t word) {
    return TBpp32{uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
}
constexpr TBpp64 Bpp64(uint64_t word) {
    return TBpp64{uint16_t(word), uint16_t(word >> 16), uint16_t(word >> 32), uint16_t(word >> 48)};
}
// Note the argument order: alpha first.
constexpr TBpp64 Bpp64(uint16_t a, uint16_t r, uint16_t g, uint16_t b) {
    return TBpp64{b, g, r, a};
}

// 8 to 16 bits shifts each channel up, so opaque 255 becomes 0xFF00 and the way back is exact.
constexpr TBpp64 Bpp64(TBpp32 c) {
    return TBpp64{uint16_t(c.b << 8), uint16_t(c.g << 8), uint16_t(c.r << 8), uint16_t(c.a << 8)};
}
// 16 to 8 bits keeps the high byte of each channel, without rounding.
constexpr TBpp32 Bpp32(TBpp64 c) {
    return TBpp32{uint8_t(c.b >> 8), uint8_t(c.g >> 8), uint8_t(c.r >> 8), uint8_t(c.a >> 8)};
}

// The full opacity and full channel value of a format, for code written once for all formats.
constexpr int ChannelMax(TBpp1) {
    return 255;
}
constexpr int ChannelMax(TBpp8) {
    return 255;
}
constexpr int ChannelMax(TBpp16) {
    return 65535;
}
constexpr int ChannelMax(TBpp32) {
    return 255;
}
constexpr int ChannelMax(TBpp64) {
    return 65535;
}

} // namespace kiln
