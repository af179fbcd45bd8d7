#include "charset/code_page_engines.h"

#include "unit_text.h"

#include <gtest/gtest.h>

namespace babel {
namespace {

using test::bytes;
using test::translated;
using test::units;

TEST(CodePageEnginesTest, Decoders) {
    const struct {
        wide_string (*ignite)(const byte_string&);
        const char* engine;
        byte_string in;
        wide_string out;
    } cases[] = {
        {ansi_to_unicode_engine::ignite, "ansi", bytes({0x41, 0xE9, 0x0A}), units({0x41, 0x3F, 0x0A})},
        {ansi_to_unicode_engine::ignite, "ansi", bytes({0x00, 0x41, 0x00, 0x7F}),
         units({0x00, 0x41, 0x00, 0x7F})},
        {sjis_cp932_to_unicode_engine::ignite, "sjis", bytes({0xB1}), units({0xFF71})},
        {sjis_cp932_to_unicode_engine::ignite, "sjis", bytes({0x80, 0xA0, 0xFD}), units({0x80, 0xA0, 0xFD})},
        {sjis_cp932_to_unicode_engine::ignite, "sjis", bytes({0x81, 0x20}), units({0x3F, 0x20})},
        {sjis_cp932_to_unicode_engine::ignite, "sjis", bytes({0x41, 0x00, 0x42}), units({0x41, 0x00, 0x42})},
        {sjis_cp932_to_unicode_engine::ignite, "sjis", bytes({0x82, 0xA0, 0x81, 0x5C}),
         units({0x3042, 0x2015})},
        // The user-defined area is one unknown character, and the text after it survives.
        {sjis_cp932_to_unicode_engine::ignite, "sjis", bytes({0xF0, 0x40, 0x41}), units({0x3F, 0x41})},
        {sjis_cp932_to_unicode_engine::ignite, "sjis", bytes({0x82}), units({0x3F})},
        {euc_to_unicode_engine::ignite, "euc", bytes({0xA4, 0x41}), units({0x3F, 0x41})},
        {euc_to_unicode_engine::ignite, "euc", bytes({0xA4, 0xFF}), units({0x3F, 0xFF})},
        {euc_to_unicode_engine::ignite, "euc", bytes({0x8E, 0xB1, 0x8F, 0xA2, 0xB7}), units({0xFF71, 0x7E})},
        {euc_to_unicode_engine::ignite, "euc", bytes({0x8F, 0xB0}), units({0x3F, 0x3F})},
        {euc_to_unicode_engine::ignite, "euc", bytes({0xA1, 0xC1, 0x41}), units({0xFF5E, 0x41})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.ignite(c.in), c.out) << c.engine << " case " << (&c - cases);
    for (const auto& c : cases) EXPECT_EQ(c.ignite(""), u"") << c.engine;
}

TEST(CodePageEnginesTest, Encoders) {
    const struct {
        byte_string (*ignite)(const wide_string&);
        const char* engine;
        wide_string in;
        byte_string out;
    } cases[] = {
        {unicode_to_ansi_engine::ignite, "ansi", units({0x41, 0xE9, 0xE000, 0x0A}),
         bytes({0x41, 0x3F, 0x0A})},
        {unicode_to_ansi_engine::ignite, "ansi", units({0xD83D, 0xDE00}), bytes({0x3F, 0x3F})},
        {unicode_to_sjis_cp932_engine::ignite, "sjis", units({0xD83D, 0xDE00}), bytes({0x3F, 0x3F})},
        {unicode_to_sjis_cp932_engine::ignite, "sjis", units({0x3042, 0xFF71, 0x2014, 0xE000, 0xA5}),
         bytes({0x82, 0xA0, 0xB1, 0x81, 0x5C, 0x3F})},
        {unicode_to_sjis_cp932_engine::ignite, "sjis", units({0x2170}), bytes({0xEE, 0xEF})},
        {unicode_to_euc_engine::ignite, "euc", units({0x3042, 0xFF71, 0x4E02, 0x7E, 0x2116}),
         bytes({0xA4, 0xA2, 0x8E, 0xB1, 0x8F, 0xB0, 0xA1, 0x7E, 0xAD, 0xE2})},
        {unicode_to_euc_engine::ignite, "euc", units({0x301C, 0xF8FF}), bytes({0x3F})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.ignite(c.in), c.out) << c.engine << " case " << (&c - cases);
    // Below 0x80 every unit is written as it is, U+007E too (which EUC-JP's table maps elsewhere).
    wide_string ascii;
    for (char16_t u = 0; u < 0x80; ++u) ascii += u;
    const byte_string ascii_bytes(ascii.begin(), ascii.end());
    for (const auto& c : cases) {
        EXPECT_EQ(c.ignite(ascii), ascii_bytes) << c.engine;
        EXPECT_EQ(c.ignite(u""), "") << c.engine;
    }
}

TEST(CodePageEnginesTest, DecoderHoldsAnIncompleteCharacter) {
    sjis_cp932_to_unicode_engine engine;
    engine.untranslated_buffer = bytes({0x82});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, u"");
    engine.untranslated_buffer += bytes({0xA0});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, units({0x3042}));
    EXPECT_EQ(translated<euc_to_unicode_engine>(bytes({0x41, 0x8F, 0xB0})), u"A");
}

} // namespace
} // namespace babel
