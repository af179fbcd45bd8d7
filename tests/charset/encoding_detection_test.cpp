/*
 * Pins down what analyze_base_encoding answers for byte texts and where get_aspect_position says a
 * telling byte lies. An expected answer is a pair: the first member is the encoding guessed, the
 * second repeats it when the guess is firm or is uncertain when it is not. Short texts in a table
 * cover marks, zero bytes, escape sequences and ties between encodings; further tests cover the
 * length limit and whole Japanese sentences.
 */
#include "charset/encoding_detection.h"

#include "unit_text.h"

#include <gtest/gtest.h>

namespace babel {
namespace {

using test::bytes;
using guess = std::pair<base_encoding, base_encoding>;

byte_string repeat(const byte_string& part, int times) {
    byte_string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

TEST(EncodingDetectionTest, Guesses) {
    // E0 A0 80 is one well-formed UTF-8 character, but E0 A0 is also a valid Shift_JIS pair, so
    // the text around it has to decide. Alone it counts as Shift_JIS, LF turns it to EUC-JP, and
    // an encoding name in the text wins over both, the first name if there are two.
    const byte_string sjis_no = bytes({0x82, 0xCC}), odd = bytes({0xE0, 0xA0, 0x80});
    const struct {
        const char* name;
        byte_string text;
        guess expected;
    } cases[] = {
        {"empty", "", {none, uncertain}},
        {"ascii", "abc", {ansi, ansi}},
        {"utf8 mark", bytes({0xEF, 0xBB, 0xBF, 0x41}), {utf8, utf8}},
        {"WORD mark", bytes({0xFF, 0xFE, 0x41, 0x00}), {WORD, WORD}},
        {"DWORD mark", bytes({0xFF, 0xFE, 0x00, 0x00}), {DWORD, DWORD}},
        {"cross_WORD mark", bytes({0xFE, 0xFF, 0x00, 0x41}), {cross_WORD, cross_WORD}},
        {"cross_DWORD mark", bytes({0x00, 0x00, 0xFE, 0xFF}), {cross_DWORD, cross_DWORD}},
        {"WORD", bytes({0x41, 0x00, 0x42, 0x00}), {WORD, uncertain}},
        {"cross_WORD", bytes({0x00, 0x41, 0x00, 0x42}), {cross_WORD, uncertain}},
        {"single zero", bytes({0x00}), {cross_WORD, uncertain}},
        {"cross_DWORD", bytes({0x00, 0x00, 0x00, 0x41}), {cross_DWORD, uncertain}},
        {"zero pair at 1", bytes({0x41, 0x00, 0x00, 0x00}), {WORD, uncertain}},
        {"jis kanji", "abc\x1B$Bxyz", {jis, jis}},
        {"jis shift",
         "ab\x0E"
         "cd\x0F",
         {jis, jis}},
        {"jis x0212", "ab\x1B$(Dcd", {jis, jis}},
        {"ascii escape", "ab\x1B(Bcd", {ansi, ansi}},
        {"roman escape", "\x1B(J", {ansi, ansi}},
        {"sjis", sjis_no, {sjis, sjis}},
        {"euc", bytes({0xA4, 0xCE}), {euc, euc}},
        {"utf8", bytes({0xE3, 0x81, 0xAE}), {utf8, utf8}},
        {"lone 80", bytes({0x80}), {euc, euc}},
        {"sjis, one bad in seven", repeat(sjis_no, 3) + bytes({0xFD}), {sjis, uncertain}},
        {"sjis, one bad in 241", repeat(sjis_no, 120) + bytes({0xFD}), {sjis, sjis}},
        {"equal totals", odd, {sjis, sjis}},
        {"equal totals, LF", odd + "\n", {euc, euc}},
        {"equal totals, CR LF", odd + "\r\n", {sjis, sjis}},
        {"equal totals, CR", odd + "\r", {sjis, sjis}},
        {"equal totals, UTF-8 named", "charset UTF-8 " + odd, {utf8, utf8}},
        {"equal totals, EUC before sjis", "EUC " + odd + " sjis", {euc, euc}},
        {"equal totals, sjis before EUC", "sjis " + odd + " EUC", {sjis, sjis}},
        {"equal totals, lower-case utf-8", "utf-8 " + odd, {sjis, sjis}},
    };
    // The limit exceeds each text. The longest has 120 * 2 + 1 = 241 bytes, so its bad last byte
    // still lies inside the 256-byte window.
    for (const auto& c : cases) EXPECT_EQ(analyze_base_encoding(c.text, 0xFFFFFFFF), c.expected) << c.name;
}

TEST(EncodingDetectionTest, OnlyTheFirstMaxLengthBytesCount) {
    // Ten letters and 200 pairs make 410 bytes. A limit of 20 lets in the letters and five pairs,
    // a limit of 10 the letters alone, and a limit of 0 gives the answer for an empty text.
    const byte_string text = byte_string(10, 'a') + repeat(bytes({0x82, 0xCC}), 200);
    EXPECT_EQ(analyze_base_encoding(text, 20), guess(sjis, sjis));
    EXPECT_EQ(analyze_base_encoding(text, 0), guess(none, uncertain));
    EXPECT_EQ(analyze_base_encoding(text, 10), guess(ansi, ansi));
    // Past the window of 256 bytes a broken tail is not seen.
    EXPECT_EQ(analyze_base_encoding(text + bytes({0xFF, 0xFF}), 0xFFFFFFFF), guess(sjis, sjis));
}

TEST(EncodingDetectionTest, LongerJapaneseTexts) {
    // 日本語のテキスト。 in the three encodings, with ASCII around it.
    const byte_string sjis_text = bytes({0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA, 0x82, 0xCC, 0x83, 0x65, 0x83,
                                         0x4C, 0x83, 0x58, 0x83, 0x67, 0x81, 0x42});
    const byte_string euc_text = bytes({0xC6, 0xFC, 0xCB, 0xDC, 0xB8, 0xEC, 0xA4, 0xCE, 0xA5, 0xC6, 0xA5,
                                        0xAD, 0xA5, 0xB9, 0xA5, 0xC8, 0xA1, 0xA3});
    const byte_string utf8_text = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD"
                                  "\xE3\x82\xB9\xE3\x83\x88\xE3\x80\x82";
    // The line ends agree with the tie cases above: CR LF goes with Shift_JIS, LF with EUC-JP.
    EXPECT_EQ(analyze_base_encoding("Title: " + sjis_text + "\r\n", 4096), guess(sjis, sjis));
    EXPECT_EQ(analyze_base_encoding("Title: " + euc_text + "\n", 4096), guess(euc, euc));
    EXPECT_EQ(analyze_base_encoding("Title: " + utf8_text + "\n", 4096), guess(utf8, utf8));
}

TEST(EncodingDetectionTest, AspectPosition) {
    EXPECT_EQ(get_aspect_position(""), std::string_view::npos);
    EXPECT_EQ(get_aspect_position("plain"), std::string_view::npos);
    // The position is rounded down to a multiple of four: the byte found at index 6 gives 4, at
    // index 3 gives 0 and at index 5 gives 4.
    EXPECT_EQ(get_aspect_position("abcdef\x80"), 4u);
    EXPECT_EQ(get_aspect_position("abc\x1B"), 0u);
    EXPECT_EQ(get_aspect_position(bytes({'a', 'b', 'c', 'd', 'e', 0x0F})), 4u);
    EXPECT_EQ(aspect_chars.size(), 131u);
}

} // namespace
} // namespace babel
