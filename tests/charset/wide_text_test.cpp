/*
 * Checks the conversion between UTF-16 and wide strings in both directions; the values above
 * 0xFFFF need a wchar_t of 32 bits.
 */
#include "charset/wide_text.h"

#include "unit_text.h"

#include <gtest/gtest.h>

namespace babel {
namespace {

using test::units;

TEST(WideTextTest, CodePointsAboveTheBasicPlaneBecomePairs) {
    EXPECT_EQ(wide_to_utf16(L"A\u3042\U0001F600\U0010FFFF"),
              units({0x41, 0x3042, 0xD83D, 0xDE00, 0xDBFF, 0xDFFF}));
    EXPECT_EQ(utf16_to_wide(units({0x41, 0x3042, 0xD83D, 0xDE00, 0xDBFF, 0xDFFF})),
              L"A\u3042\U0001F600\U0010FFFF");
    EXPECT_EQ(wide_to_utf16(L""), u"");
}

TEST(WideTextTest, LoneSurrogatesKeepTheirValue) {
    // Just the fifth and sixth units, D800 DC00, form a pair and join into 0x10000; the others
    // pass through singly.
    const wide_string lone = units({0xDC00, 0xD800, 0x41, 0xD800, 0xD800, 0xDC00, 0xDBFF});
    const std::wstring wide = utf16_to_wide(lone);
    EXPECT_EQ(wide, (std::wstring{wchar_t(0xDC00), wchar_t(0xD800), L'A', wchar_t(0xD800), wchar_t(0x10000),
                                  wchar_t(0xDBFF)}));
    EXPECT_EQ(wide_to_utf16(wide), lone);
}

TEST(WideTextTest, ValuesThatAreNoCodePointBecomeAMark) {
    // 0x110000 is the first value past the last code point; each bad value gives one mark.
    const std::wstring wide{L'a', wchar_t(0x110000), wchar_t(-1), L'b'};
    EXPECT_EQ(wide_to_utf16(wide), u"a??b");
}

} // namespace
} // namespace babel
