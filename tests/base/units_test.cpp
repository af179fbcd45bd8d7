/*
 * Tests the small arithmetic helpers: resolution and length conversions, row padding, modulo,
 * angles, real to integer conversion, byte swapping and memory fills. Most tests are tables of
 * inputs and results chosen at the edges, such as zero resolution, halves, negative values and
 * numbers beyond the int range.
 */
#include "core/base/byte_order.h"
#include "core/base/mem_fill.h"
#include "core/base/numeric.h"
#include "core/base/units.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

namespace kiln {
namespace {

TEST(UnitsTest, ResolutionBetweenDpiAndPixelsPerMetre) {
    struct Case {
        int ppm, dpi;
    };
    // Both directions round half away from zero.
    for (const Case c :
         {Case{11811, 300}, Case{2834, 72}, Case{23622, 600}, Case{0, 0}, Case{-11811, -300}}) {
        EXPECT_EQ(PPM2dpi(c.ppm), c.dpi) << c.ppm;
    }
    for (const Case c : {Case{11811, 300}, Case{2835, 72}, Case{23622, 600}, Case{0, 0}, Case{-2835, -72}}) {
        EXPECT_EQ(dpi2PPM(c.dpi), c.ppm) << c.dpi;
    }
    // A resolution from a hostile file saturates instead of overflowing.
    EXPECT_EQ(dpi2PPM(INT_MAX), INT_MAX);
    EXPECT_EQ(dpi2PPM(INT_MIN), INT_MIN);
}

TEST(UnitsTest, LengthConversions) {
    // A resolution of zero gives a length of zero instead of a division by zero.
    EXPECT_EQ(Pixel2Cm(100, 0), 0);
    EXPECT_EQ(Pixel2Inch(100, 0), 0);
    EXPECT_DOUBLE_EQ(Pixel2Inch(300, 600), 0.5);
    EXPECT_DOUBLE_EQ(Pixel2Cm(600, 600), 2.54);
    EXPECT_EQ(Cm2PixelI(2.54, 600), 600);
    EXPECT_EQ(Cm2PixelI(1, 600), 236);
    EXPECT_DOUBLE_EQ(Cm2Pixel(1, 254), 100);
    // 1.5 * 301 = 451.5 is cut to 451, and the negative case to -451: the integer forms drop the
    // fraction toward zero. Results beyond the int range saturate.
    EXPECT_EQ(Inch2PixelI(1.5, 301), 451);
    EXPECT_EQ(Inch2PixelI(-1.5, 301), -451);
    EXPECT_EQ(Inch2PixelI(1e300, 600), INT_MAX);
    EXPECT_DOUBLE_EQ(Inch2Cm(2), 5.08);
    EXPECT_DOUBLE_EQ(Cm2Inch(5.08), 2);
}

TEST(UnitsTest, RowAlignment) {
    struct Case {
        int bits, bytes, pad;
    };
    // Rows are rounded up to whole 32-bit units: 33 bits need 64, which is 8 bytes with 31 bits of
    // padding. The WORD variant below does the same in 16-bit units, so 17 bits take 4 bytes with
    // 15 to spare.
    for (const Case c : {Case{33, 8, 31}, Case{32, 4, 0}, Case{72, 12, 24}, Case{1, 4, 31}, Case{0, 0, 0}}) {
        // Starting at -1 exposes an output that was never written, even in the case that expects
        // 0.
        int bytes = -1, pad = -1;
        AlignLineDWORD(c.bits, &bytes, &pad);
        EXPECT_EQ(bytes, c.bytes) << c.bits;
        EXPECT_EQ(pad, c.pad) << c.bits;
    }
    for (const Case c : {Case{9, 2, 7}, Case{16, 2, 0}, Case{17, 4, 15}, Case{24, 4, 8}}) {
        int bytes = -1, pad = -1;
        AlignLineWORD(c.bits, &bytes, &pad);
        EXPECT_EQ(bytes, c.bytes) << c.bits;
        EXPECT_EQ(pad, c.pad) << c.bits;
    }
}

// The % of C++ takes the sign of the dividend, so -7 % 3 is -1; the result wanted here is 2. For
// INT_MIN, 2^31 leaves 2 when divided by 7, hence 7 - 2 = 5.
TEST(NumericTest, ModuloIsNeverNegative) {
    struct Case {
        int32_t a;
        uint32_t n, expected;
    };
    const Case cases[] = {
        {-7, 3, 2},
        {7, 3, 1},
        {-3, 3, 0},
        {-1, 5, 4},
        {-5, 5, 0},
        {INT_MIN, 7, 5},
        {-1, 0x80000001u, 0x80000000u}, // a divisor above INT_MAX must not turn a into a huge value
    };
    for (const Case& c : cases) EXPECT_EQ(IMod(c.a, c.n), c.expected) << c.a << " mod " << c.n;
}

TEST(NumericTest, AnglesAndLengths) {
    constexpr double pi = std::numbers::pi;
    // The arguments are y and then x, as for atan2, and the origin is defined as angle 0.
    EXPECT_EQ(Atan3(0, 0), 0);
    EXPECT_DOUBLE_EQ(Atan3(1, 0), pi / 2);
    EXPECT_DOUBLE_EQ(Atan3(-1, 0), -pi / 2);
    EXPECT_DOUBLE_EQ(Atan3(1, 1), pi / 4);
    EXPECT_DOUBLE_EQ(Atan3(0, -1), pi);
    EXPECT_DOUBLE_EQ(Rad(180), pi);
    EXPECT_DOUBLE_EQ(Deg(pi / 2), 90);
    // A negative argument gives 0, not NaN.
    EXPECT_EQ(Sqrt2(-4), 0);
    EXPECT_DOUBLE_EQ(Sqrt2(16), 4);
    EXPECT_DOUBLE_EQ(Distance(3, -4), 5);
    EXPECT_EQ(Distance(0, 0), 0);
}

TEST(NumericTest, RealToIntConversions) {
    EXPECT_EQ(TruncToInt(-2.9), -2);
    // NaN becomes 0 and values out of range stop at the int limits, since a plain cast of either
    // is undefined in C++.
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncToInt(-1e20), INT_MIN);
    EXPECT_EQ(RoundToInt(71.5), 72);
    EXPECT_EQ(RoundToInt(-71.5), -72);
    EXPECT_EQ(RoundToInt(71.49), 71);
    EXPECT_EQ(RoundToInt(1e20), INT_MAX);
}

TEST(ByteOrderTest, Swaps) {
    std::array<uint8_t, 4> b{1, 2, 3, 4};
    // Three bytes is not a size it swaps, so the buffer stays as it was. The later calls work on
    // what the one before left, so the size of 2 turns the leading 4, 3 into 3, 4.
    BSWAP(b.data(), 3);
    EXPECT_EQ(b, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    BSWAP(b.data(), 4);
    EXPECT_EQ(b, (std::array<uint8_t, 4>{4, 3, 2, 1}));
    BSWAP(b.data(), 2);
    EXPECT_EQ(b, (std::array<uint8_t, 4>{3, 4, 2, 1}));

    uint16_t w = 0x1234;
    uint32_t d = 0x12345678;
    // The low byte 0x80 moves to the top and makes the result negative, which checks the signed
    // overload.
    int32_t i = 0x01020380;
    BSWAP(&w);
    BSWAP(&d);
    BSWAP(&i);
    EXPECT_EQ(w, 0x3412);
    EXPECT_EQ(d, 0x78563412u);
    EXPECT_EQ(i, static_cast<int32_t>(0x80030201u));
    // The flag decides whether to swap: false leaves the value alone, true restores the original.
    ESWAP(&d, false);
    EXPECT_EQ(d, 0x78563412u);
    ESWAP(&d, true);
    EXPECT_EQ(d, 0x12345678u);
}

TEST(ByteOrderTest, FourCharacterCodesReadInMemoryOrder) {
    const uint32_t code = Char2DWORD('8', 'B', 'P', 'S');
    char bytes[4];
    std::memcpy(bytes, &code, 4); // the machine is little-endian
    EXPECT_EQ(std::string(bytes, 4), "8BPS");
    // 'B' is 0x42 and 'M' is 0x4D; the first character goes into the low byte.
    EXPECT_EQ(Char2WORD('B', 'M'), 0x4D42);
    EXPECT_EQ(Char2DWORD('\xFF', 0, 0, '\x80'), 0x800000FFu); // bytes taken unsigned
}

TEST(MemFillTest, TouchesExactlyNBytes) {
    for (size_t n : {size_t{6}, size_t{12}, size_t{16}, size_t{0}}) {
        // Twenty bytes hold the largest fill of 16 with untouched ones on both sides, and starting
        // at index 1 keeps a byte in front that must stay 0.
        std::array<uint8_t, 20> buf{};
        NMemSet(buf.data() + 1, 0xAB, n);
        for (size_t i = 0; i < buf.size(); ++i)
            EXPECT_EQ(buf[i], i >= 1 && i <= n ? 0xAB : 0) << n << " " << i;
        std::array<uint8_t, 20> copy{};
        NMemCpy(copy.data() + 1, buf.data() + 1, n);
        // Comparing whole arrays also catches a copy that strays outside the n bytes.
        EXPECT_EQ(copy, buf);
    }
}

} // namespace
} // namespace kiln
