#include "charset/jis_writer_engines.h"

#include "unit_text.h"

#include <gtest/gtest.h>

namespace babel {
namespace {

using test::bytes;
using test::translated;

TEST(JisWriterEnginesTest, WholeTexts) {
    const struct {
        byte_string (*ignite)(const byte_string&);
        const char* engine;
        byte_string in, out;
    } cases[] = {
        {sjis_to_euc_engine::ignite, "sjis_to_euc", bytes({0x41, 0xB1}), bytes({0x41, 0x8E, 0xB1})},
        {sjis_to_euc_engine::ignite, "sjis_to_euc", bytes({0x82, 0xA0}), bytes({0xA4, 0xA2})},
        {sjis_to_euc_engine::ignite, "sjis_to_euc", bytes({0x88, 0x9F}), bytes({0xB0, 0xA1})},
        {sjis_to_euc_engine::ignite, "sjis_to_euc", bytes({0x81, 0x20}), bytes({0x3F, 0x20})},
        {sjis_to_euc_engine::ignite, "sjis_to_euc", bytes({0x41, 0x00, 0x42}), bytes({0x41, 0x00, 0x42})},
        {sjis_to_euc_engine::ignite, "sjis_to_euc", bytes({0xFA, 0x40}), bytes({0xFC, 0xF1})},
        {sjis_to_euc_engine::ignite, "sjis_to_euc", bytes({0xED, 0x40}), bytes({0xF9, 0xA1})},
        {sjis_to_euc_engine::ignite, "sjis_to_euc", bytes({0x41, 0x82}), bytes({0x41, 0x3F})},
        {euc_to_sjis_engine::ignite, "euc_to_sjis", bytes({0x8F, 0xB0, 0xA1}), bytes({0x3F})},
        {euc_to_sjis_engine::ignite, "euc_to_sjis", bytes({0x8E, 0xB1}), bytes({0xB1})},
        {euc_to_sjis_engine::ignite, "euc_to_sjis", bytes({0xA4, 0xA2}), bytes({0x82, 0xA0})},
        {euc_to_sjis_engine::ignite, "euc_to_sjis", bytes({0xA4, 0x41}), bytes({0x3F, 0x41})},
        {euc_to_sjis_engine::ignite, "euc_to_sjis", bytes({0xFC, 0xF1}), bytes({0xFA, 0x40})},
        {euc_to_sjis_engine::ignite, "euc_to_sjis", bytes({0x8F, 0xB0}), bytes({0x3F, 0x3F})},
        {sjis_to_jis_engine::ignite, "sjis_to_jis", bytes({0x41, 0xB1, 0x88, 0x9F}),
         bytes({0x41, 0x1B, 0x28, 0x49, 0x31, 0x1B, 0x24, 0x42, 0x30, 0x21, 0x1B, 0x28, 0x42})},
        {sjis_to_jis_engine::ignite, "sjis_to_jis", bytes({0x88, 0x9F, 0x81, 0x20}),
         bytes({0x1B, 0x24, 0x42, 0x30, 0x21, 0x1B, 0x28, 0x42, 0x3F, 0x20})},
        {sjis_to_jis_engine::ignite, "sjis_to_jis", bytes({0x82, 0xA0}),
         bytes({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42})},
        {sjis_to_jis_engine::ignite, "sjis_to_jis", bytes({0xFA, 0x40}),
         bytes({0x1B, 0x24, 0x42, 0x7C, 0x71, 0x1B, 0x28, 0x42})},
        {sjis_to_jis_engine::ignite, "sjis_to_jis", "plain text\r\n", "plain text\r\n"},
        {sjis_to_jis_engine::ignite, "sjis_to_jis", "", ""},
        {euc_to_jis_engine::ignite, "euc_to_jis", "plain text\r\n", "plain text\r\n"},
        {euc_to_jis_engine::ignite, "euc_to_jis", bytes({0x8F, 0xB0, 0xA1}),
         bytes({0x1B, 0x24, 0x28, 0x44, 0x30, 0x21, 0x1B, 0x28, 0x42})},
        {euc_to_jis_engine::ignite, "euc_to_jis", bytes({0x8F, 0x30, 0x21}), bytes({0x3F})},
        {euc_to_jis_engine::ignite, "euc_to_jis", bytes({0x8E, 0xB1, 0xA4, 0xA2}),
         bytes({0x1B, 0x28, 0x49, 0x31, 0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.ignite(c.in), c.out) << c.engine << " case " << (&c - cases);
}

TEST(JisWriterEnginesTest, IncompleteCharacterWaitsForMoreInput) {
    sjis_to_euc_engine engine;
    engine.untranslated_buffer = bytes({0x41, 0x82});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, "A");
    EXPECT_EQ(engine.untranslated_buffer, bytes({0x82}));
    engine.untranslated_buffer += bytes({0xA0});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, bytes({0x41, 0xA4, 0xA2}));

    EXPECT_EQ(translated<euc_to_sjis_engine>(bytes({0x8F, 0xB0})), "");
}

TEST(JisWriterEnginesTest, ClearForgetsTheEscapeState) {
    euc_to_jis_engine engine;
    engine.untranslated_buffer = bytes({0xA4, 0xA2});
    engine.translate();
    engine.clear();
    EXPECT_EQ(engine.current_set, jis_ascii);
    engine.untranslated_buffer = "a";
    engine.translate();
    engine.flush();
    EXPECT_EQ(engine.translated_buffer, "a");
}

// Once a pair with a valid trail byte has no character, both bytes go: re-reading the trail
// byte as a lead would pair it with the next character and garble the rest of the text.
TEST(JisWriterEnginesTest, UnmappedPairConsumesBothBytes) {
    // FA 9F .. is no IBM extension; FCFB lies in EUC rows 89-92 but has no character.
    EXPECT_EQ(sjis_to_euc_engine::ignite(bytes({0xFC, 0xFC, 0x82, 0xA0})), bytes({0x3F, 0xA4, 0xA2}));
    EXPECT_EQ(sjis_to_jis_engine::ignite(bytes({0xFC, 0xFC, 0x82, 0xA0})),
              bytes({0x3F, 0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42}));
    EXPECT_EQ(euc_to_sjis_engine::ignite(bytes({0xFC, 0xFB, 0xA4, 0xA2})), bytes({0x3F, 0x82, 0xA0}));
}

// The user-defined area has no JIS X 0208 row; by arithmetic its row bytes would wrap round to
// 0x00 .. 0x12, writing NUL, LF or CR into the text. It becomes "??" (in ASCII for JIS).
TEST(JisWriterEnginesTest, UserDefinedAreaBecomesTwoQuestionMarks) {
    for (int lead = 0xF0; lead <= 0xF9; ++lead) {
        for (const int trail : {0x40, 0x7E, 0x80, 0x9E, 0x9F, 0xFC}) {
            EXPECT_EQ(sjis_to_euc_engine::ignite(bytes({lead, trail, 0x41})), "??A") << lead << " " << trail;
            EXPECT_EQ(sjis_to_jis_engine::ignite(bytes({lead, trail, 0x41})), "??A") << lead << " " << trail;
        }
    }
    EXPECT_EQ(sjis_to_jis_engine::ignite(bytes({0x82, 0xA0, 0xF0, 0x40})),
              bytes({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42, 0x3F, 0x3F}));
}

// An EUC-JP pair that is no JIS X 0208 or JIS X 0212 position becomes "?" in ASCII: in JIS its
// bytes would be control codes, 0E (SO) or 1B (ESC) among them.
TEST(JisWriterEnginesTest, InvalidEucPairsWriteNoControlCodes) {
    const byte_string kanji = bytes({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42});
    EXPECT_EQ(euc_to_jis_engine::ignite(bytes({0x8E, 0xE0, 0x41, 0xA4, 0xA2})), "?A" + kanji);
    EXPECT_EQ(euc_to_jis_engine::ignite(bytes({0x9B, 0xA4, 0xA4, 0xA2})), "?" + kanji);
    EXPECT_EQ(euc_to_jis_engine::ignite(bytes({0x8F, 0x80, 0x8E, 0xA4, 0xA2})), "?" + kanji);
    byte_string every_pair;
    for (int a = 0x80; a < 256; ++a)
        for (int t = 0x80; t < 256; ++t) every_pair += bytes({a, t});
    const byte_string out = euc_to_jis_engine::ignite(every_pair);
    for (const char c : out) EXPECT_FALSE(c == 0x0E || c == 0x0F || c == '\0' || c == '\n' || c == '\r');
}

} // namespace
} // namespace babel
