/*
 * Checks how a layer name is written to a PSD record and read back in its two forms: a short byte
 * string with a length in front, and a "luni" block of UTF-16. The byte form may cut a long name,
 * while the block keeps it whole.
 */
#include "core/fileio/psd_layer_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PsdLayerNameTest, JapaneseNameWritesUtf8AndLuni) {
    // The length byte counts 6 UTF-8 bytes, and zeros pad the whole to a multiple of 4: 1 + 6 + 1
    // = 8. An empty name still takes 4 bytes, and "abc" needs no padding.
    EXPECT_EQ(PSDPascalName(L"線画"), (Bytes{6, 0xE7, 0xB7, 0x9A, 0xE7, 0x94, 0xBB, 0}));
    EXPECT_EQ(PSDUnicodeNameBlock(L"線画"), (Bytes{'8', 'B', 'I', 'M', 'l', 'u', 'n',  'i',  0,    0,
                                                   0,   8,   0,   0,   0,   2,   0x7D, 0xDA, 0x75, 0x3B}));
    EXPECT_EQ(PSDPascalName(L""), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(PSDPascalName(L"abc"), (Bytes{3, 'a', 'b', 'c'}));
}

TEST(PsdLayerNameTest, LongNameIsCutOnACharacterBoundaryAndLuniKeepsItWhole) {
    const std::wstring name = L"a" + std::wstring(100, L'線') + L"\U0001F3A8";
    const Bytes pascal = PSDPascalName(name);
    ASSERT_EQ(pascal[0], 1 + 3 * 84); // 255 would split the 85th character
    // 1 length byte + 253 name bytes = 254, padded to 256.
    EXPECT_EQ(pascal.size(), 256u);
    EXPECT_EQ(PSDNameFromBytes({reinterpret_cast<const char*>(pascal.data()) + 1, pascal[0]}),
              L"a" + std::wstring(84, L'線'));

    const Bytes block = PSDUnicodeNameBlock(name);
    // 16 is signature, key, length and count at 4 bytes each; 103 units are 1 + 100 + 2.
    ASSERT_EQ(block.size(), 16u + 2 * 103); // the emoji takes a surrogate pair
    EXPECT_EQ((Bytes{block.end() - 4, block.end()}), (Bytes{0xD8, 0x3C, 0xDF, 0xA8}));
    std::wstring read;
    ASSERT_TRUE(PSDNameFromUnicodeBlock(block.data() + 12, block.size() - 12, read));
    EXPECT_EQ(read, name);
}

TEST(PsdLayerNameTest, BareNamesAreUtf8WhenValidElseCodePage932) {
    struct Case {
        std::string bytes;
        std::wstring name;
    };
    const Case cases[] = {
        {"Layer 1", L"Layer 1"},
        {"\xE7\xB7\x9A\xE7\x94\xBB", L"線画"},
        {"\x90\xFC\x89\xE6", L"線画"},         // Shift_JIS from a Japanese Windows
        {std::string("ink\0junk", 8), L"ink"}, // the text ends at its first zero byte
        {"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(PSDNameFromBytes(c.bytes), c.name) << c.bytes;
}

TEST(PsdLayerNameTest, LuniCountMustFitItsBlock) {
    std::wstring name = L"kept";
    const Bytes tooShort = {0, 0, 0, 3, 0, 'a', 0, 'b'};
    EXPECT_FALSE(PSDNameFromUnicodeBlock(tooShort.data(), tooShort.size(), name));
    // In 32 bits, 4 + 2 * 0xFFFFFFFF wraps round to 2, which would seem to fit these 6 bytes, so
    // the count has to be checked without overflow.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0, 'a'};
    EXPECT_FALSE(PSDNameFromUnicodeBlock(huge.data(), huge.size(), name));
    EXPECT_FALSE(PSDNameFromUnicodeBlock(huge.data(), 3, name));
    EXPECT_EQ(name, L"kept");

    const Bytes stopsAtZero = {0, 0, 0, 3, 0, 'a', 0, 0, 0, 'b', 0xAA, 0xBB}; // trailing bytes are skipped
    ASSERT_TRUE(PSDNameFromUnicodeBlock(stopsAtZero.data(), stopsAtZero.size(), name));
    EXPECT_EQ(name, L"a");
}

} // namespace
} // namespace kiln
