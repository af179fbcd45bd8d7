/*
 * Covers ASCII case changes, splitting, and conversions between wide text, UTF-8 and code page
 * 932. The functions differ in how they treat a NUL, a lone surrogate and bytes that do not
 * decode, and the tests fix each of these choices. The sjis functions are expected to work in
 * UTF-8, while the mbs functions use real code page 932.
 */
#include "core/base/text_convert.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using Parts = std::vector<std::string>;

// Full-width letters and Ä stay as they are in both directions; only A to Z and a to z change.
TEST(TextConvertTest, CaseChangesOnlyAsciiLetters) {
    std::wstring path = L"C:/Ｍａｎｇａ/漫画ÄB/x.PNG";
    ToLower(path);
    EXPECT_EQ(path, L"c:/Ｍａｎｇａ/漫画Äb/x.png");
    ToHigher(path);
    EXPECT_EQ(path, L"C:/Ｍａｎｇａ/漫画ÄB/X.PNG");
}

// A separator at the end opens no further part: "a,,b," gives three parts, "," gives one empty
// part and an empty text gives none. An empty separator returns the text whole.
TEST(TextConvertTest, Split) {
    const struct {
        const char* text;
        Parts parts;
    } cases[] = {
        {"a,,b,", {"a", "", "b"}}, {",a", {"", "a"}}, {"abc", {"abc"}}, {"", {}}, {",", {""}},
        {"a,b", {"a", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.text, ","), c.parts) << c.text;
    EXPECT_EQ(Split("a::b", "::"), (Parts{"a", "b"}));
    EXPECT_EQ(Split("a,b", ""), (Parts{"a,b"}));
}

TEST(TextConvertTest, Utf8ToWide) {
    EXPECT_EQ(utf8_to_unicode(""), L"");
    // One character each of one, two, three and four bytes.
    EXPECT_EQ(utf8_to_unicode("a\xC3\xA9\xE6\xBC\xAB\xF0\x9F\x98\x80"), L"a\u00E9\u6F2B\U0001F600");
    // Stops at a NUL, like every conversion of the platform did.
    EXPECT_EQ(utf8_to_unicode(std::string_view("ab\0cd", 5)), L"ab");
}

// Bad input yields one mark per byte, so the cut two-byte sequence gives two. The encoded
// surrogate is the exception: its three bytes give a single mark.
TEST(TextConvertTest, MalformedUtf8BecomesReplacementCharacters) {
    const struct {
        const char* bytes;
        const wchar_t* wide;
    } cases[] = {
        {"\xED\xB0\x80", L"\uFFFD"},                       // an encoded lone surrogate
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                     // overlong "/"
        {"a\x80z", L"a\uFFFDz"},                           // stray continuation byte
        {"\xE6\xBC", L"\uFFFD\uFFFD"},                     // cut sequence
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\xFF", L"\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_to_unicode(c.bytes), c.wide) << c.bytes;
}

TEST(TextConvertTest, WideToUtf8) {
    EXPECT_EQ(unicode_to_utf8(L""), "");
    EXPECT_EQ(unicode_to_utf8(L"\u00E9"), "\xC3\xA9");
    EXPECT_EQ(unicode_to_utf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
    // A surrogate pair is joined even though wchar_t could hold the character whole: 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    EXPECT_EQ(unicode_to_utf8(std::wstring{0xD83D, 0xDE00}), "\xF0\x9F\x98\x80");
    // A lone low surrogate is encoded as three bytes, but a high one with nothing after it becomes
    // "?".
    EXPECT_EQ(unicode_to_utf8(std::wstring{0xDC00}), "\xED\xB0\x80");
    EXPECT_EQ(unicode_to_utf8(std::wstring{L'a', 0xD800}), "a?");
    // A NUL is dropped and the rest kept, whereas utf8_to_unicode stops there.
    EXPECT_EQ(unicode_to_utf8(std::wstring(L"a\0b", 3)), "ab");
    EXPECT_EQ(utf8_to_unicode(unicode_to_utf8(L"漫画 \U0001F600")), L"漫画 \U0001F600");
}

TEST(TextConvertTest, SystemCodePageIsUtf8) {
    EXPECT_EQ(sjis_to_unicode(""), L"");
    EXPECT_EQ(utf8_to_sjis(""), "");
    EXPECT_EQ(sjis_to_unicode("\xE6\xBC\xAB"), L"漫");
    EXPECT_EQ(unicode_to_sjis(L"漫"), "\xE6\xBC\xAB");
}

TEST(TextConvertTest, MultiByteCharactersOfTheSystemCodePage) {
    EXPECT_TRUE(IsSingleChar('a'));
    EXPECT_TRUE(IsSingleChar('\x80')); // inside a character, not its start
    EXPECT_FALSE(IsSingleChar('\xC3'));
    EXPECT_FALSE(IsSingleChar('\xE6'));
    EXPECT_FALSE(IncludeMultiByte(""));
    EXPECT_FALSE(IncludeMultiByte("plain.png"));
    EXPECT_TRUE(IncludeMultiByte("\xE6\xBC\xAB.png"));
    EXPECT_EQ(ToUnicodeString("\xE6\xBC\xAB"), L"漫");
}

TEST(TextConvertTest, CodePage932) {
    // Two-byte codes for 漫, 画, ① and ⅰ, and the single byte B1 for the half-width ｱ. Code page 932
    // has more than one code for ⅰ; EE EF is the one required here.
    const std::string sjis = "\x96\x9F\x89\xE6 \x87\x40\xEE\xEF\xB1";
    EXPECT_EQ(utf16_to_mbs(L"漫画 ①ⅰｱ"), sjis);
    EXPECT_EQ(mbs_to_utf16(sjis), L"漫画 ①ⅰｱ");
    EXPECT_EQ(utf16_to_mbs(L""), "");
    EXPECT_EQ(mbs_to_utf16(""), L"");
    EXPECT_EQ(utf16_to_mbs(L"a\U0001F600\u00E9\uE000b"), "a??b");
    // Both directions stop at a NUL, unlike unicode_to_utf8.
    EXPECT_EQ(utf16_to_mbs(std::wstring(L"a\0b", 3)), "a");
    EXPECT_EQ(mbs_to_utf16(std::string_view("\x82\xA0\0\x82\xA0", 5)), L"あ");
    // F0 40 is consumed as a pair and gives one "?", so the z after it survives; the final 82
    // lacks its second byte and gives another.
    EXPECT_EQ(mbs_to_utf16("\xF0\x40z\x82"), L"?z?"); // user-defined area; a cut character
}

} // namespace
} // namespace kiln
