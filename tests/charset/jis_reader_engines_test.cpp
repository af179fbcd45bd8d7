#include "charset/init_babel.h"
#include "charset/jis_reader_engines.h"

#include "unit_text.h"

#include <gtest/gtest.h>

namespace babel {
namespace {

using test::bytes;
using test::translated;

using ignite_function = byte_string (*)(const byte_string&);

struct reader_case {
    const char* name;
    byte_string in;
    byte_string sjis, euc, iso2022jp; // what each engine gives, flushed
};

TEST(JisReaderEnginesTest, WholeTexts) {
    init_babel();
    const byte_string esc_kanji = bytes({0x1B, 0x24, 0x42}), esc_ascii = bytes({0x1B, 0x28, 0x42});
    const reader_case cases[] = {
        {"kanji", bytes({0x1B, 0x24, 0x42, 0x30, 0x21, 0x1B, 0x28, 0x42}), bytes({0x88, 0x9F}),
         bytes({0xB0, 0xA1}), bytes({0x1B, 0x24, 0x42, 0x30, 0x21, 0x1B, 0x28, 0x42})},
        {"x0212", bytes({0x1B, 0x24, 0x28, 0x44, 0x30, 0x21}), bytes({0x3F}), bytes({0x8F, 0xB0, 0xA1}),
         bytes({0x3F})},
        {"shifted kana", bytes({0x0E, 0x31, 0x0F, 0x41}), bytes({0xB1, 0x41}), bytes({0x8E, 0xB1, 0x41}),
         bytes({0x1B, 0x24, 0x42, 0x25, 0x22, 0x1B, 0x28, 0x42, 0x41})},
        {"designated kana", bytes({0x1B, 0x28, 0x49, 0x31, 0x32}), bytes({0xB1, 0xB2}),
         bytes({0x8E, 0xB1, 0x8E, 0xB2}), esc_kanji + bytes({0x25, 0x22, 0x25, 0x24}) + esc_ascii},
        {"cut pair", bytes({0x1B, 0x24, 0x42, 0x30}), bytes({0x3F}), bytes({0x3F}), bytes({0x3F})},
        {"unknown escape", bytes({0x1B, 0x24, 0x40, 0x30, 0x21}), bytes({0x30, 0x21}), bytes({0x30, 0x21}),
         bytes({0x30, 0x21})},
        // JIS X 0201 Roman reads as ASCII, so the letters after kanji are not taken as pairs.
        {"roman", esc_kanji + bytes({0x30, 0x21, 0x1B, 0x28, 0x4A}) + "ab", bytes({0x88, 0x9F}) + "ab",
         bytes({0xB0, 0xA1}) + "ab", esc_kanji + bytes({0x30, 0x21}) + esc_ascii + "ab"},
        {"rows 89-92", esc_kanji + bytes({0x7C, 0x71}), bytes({0xFA, 0x40}), bytes({0xFC, 0xF1}),
         esc_kanji + bytes({0x7C, 0x71}) + esc_ascii},
        {"plain", "plain text\r\n", "plain text\r\n", "plain text\r\n", "plain text\r\n"},
        {"empty", "", "", "", ""},
    };
    for (const reader_case& c : cases) {
        EXPECT_EQ(jis_to_sjis_engine::ignite(c.in), c.sjis) << c.name;
        EXPECT_EQ(jis_to_euc_engine::ignite(c.in), c.euc) << c.name;
        EXPECT_EQ(jis_to_iso2022jp_engine::ignite(c.in), c.iso2022jp) << c.name;
    }
}

// Bytes that are no JIS X 0208 row or cell (a line feed, 8-bit bytes) still give some pair,
// but never one holding NUL, LF or CR, which would break the text's lines.
TEST(JisReaderEnginesTest, NoPairBecomesAControlByte) {
    byte_string in = bytes({0x1B, 0x24, 0x42});
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            if (a == 0x0E || a == 0x0F || a == 0x1B) continue;
            in += static_cast<char>(a);
            in += static_cast<char>(b);
        }
    }
    const byte_string out = jis_to_sjis_engine::ignite(in);
    EXPECT_EQ(out.find_first_of(std::string_view("\0\n\r", 3)), byte_string::npos);
}

TEST(JisReaderEnginesTest, CutPairWaits) {
    const byte_string in = bytes({0x1B, 0x24, 0x42, 0x30});
    EXPECT_EQ(translated<jis_to_sjis_engine>(in), "");
    EXPECT_EQ(translated<jis_to_euc_engine>(in), "");
    EXPECT_EQ(translated<jis_to_iso2022jp_engine>(in), "");
    // A JIS X 0212 character at the very end is complete: nothing waits.
    EXPECT_EQ(translated<jis_to_euc_engine>(bytes({0x1B, 0x24, 0x28, 0x44, 0x30, 0x21})),
              bytes({0x8F, 0xB0, 0xA1}));
}

// ESC $ ( is only complete with its fourth byte; an input that ends there waits for it
// instead of dropping the three bytes and reading the D as a letter.
TEST(JisReaderEnginesTest, X0212DesignationSplitBetweenInputs) {
    jis_to_euc_engine euc;
    euc.untranslated_buffer = bytes({0x41, 0x1B, 0x24, 0x28});
    euc.translate();
    EXPECT_EQ(euc.translated_buffer, "A");
    euc.untranslated_buffer += bytes({0x44, 0x30, 0x21});
    euc.translate();
    euc.flush();
    EXPECT_EQ(euc.translated_buffer, bytes({0x41, 0x8F, 0xB0, 0xA1}));

    jis_to_sjis_engine sjis;
    sjis.untranslated_buffer = bytes({0x1B, 0x24, 0x28});
    sjis.translate();
    sjis.untranslated_buffer += bytes({0x44, 0x30, 0x21, 0x1B, 0x28, 0x42, 0x41});
    sjis.translate();
    EXPECT_EQ(sjis.translated_buffer, "?A");

    // ESC $ ( followed by anything else is an unknown sequence of three bytes.
    EXPECT_EQ(jis_to_euc_engine::ignite(bytes({0x1B, 0x24, 0x28, 0x41})), "A");
    // Cut off at the end of the text, it becomes one "?" per byte.
    EXPECT_EQ(jis_to_euc_engine::ignite(bytes({0x41, 0x1B, 0x24, 0x28})), "A???");
}

// ISO-2022-JP has no JIS X 0212; such a character becomes one "?" in ASCII, and kanji after it
// come out right.
TEST(JisReaderEnginesTest, Iso2022JpWritesX0212AsQuestionMark) {
    const byte_string in = bytes({0x1B, 0x24, 0x42, 0x30, 0x21, 0x1B, 0x24, 0x28, 0x44, 0x30, 0x21, 0x1B,
                                  0x24, 0x42, 0x30, 0x22, 0x1B, 0x28, 0x42});
    EXPECT_EQ(jis_to_iso2022jp_engine::ignite(in),
              bytes({0x1B, 0x24, 0x42, 0x30, 0x21, 0x1B, 0x28, 0x42, 0x3F, 0x1B, 0x24, 0x42, 0x30, 0x22, 0x1B,
                     0x28, 0x42}));
}

TEST(JisReaderEnginesTest, Iso2022JpJoinsSoundMarks) {
    init_babel();
    const byte_string kana = bytes({0x1B, 0x28, 0x49});
    const struct {
        byte_string in, translated, flushed;
    } cases[] = {
        {kana + bytes({0x36, 0x5E}), bytes({0x1B, 0x24, 0x42, 0x25, 0x2C}),
         bytes({0x1B, 0x24, 0x42, 0x25, 0x2C, 0x1B, 0x28, 0x42})},
        {kana + bytes({0x4A, 0x5F}), bytes({0x1B, 0x24, 0x42, 0x25, 0x51}),
         bytes({0x1B, 0x24, 0x42, 0x25, 0x51, 0x1B, 0x28, 0x42})},
        // ｶ has no semi-voiced form, so the mark stands alone.
        {kana + bytes({0x36, 0x5F}), bytes({0x1B, 0x24, 0x42, 0x25, 0x2B, 0x21, 0x2C}),
         bytes({0x1B, 0x24, 0x42, 0x25, 0x2B, 0x21, 0x2C, 0x1B, 0x28, 0x42})},
        // ｶ waits for a possible mark; ｱ has no voiced form and needs no look-ahead.
        {kana + bytes({0x36}), "", bytes({0x1B, 0x24, 0x42, 0x25, 0x2B, 0x1B, 0x28, 0x42})},
        {kana + bytes({0x31}), bytes({0x1B, 0x24, 0x42, 0x25, 0x22}),
         bytes({0x1B, 0x24, 0x42, 0x25, 0x22, 0x1B, 0x28, 0x42})},
        {kana + bytes({0x0D, 0x31}), bytes({0x3F, 0x1B, 0x24, 0x42, 0x25, 0x22}),
         bytes({0x3F, 0x1B, 0x24, 0x42, 0x25, 0x22, 0x1B, 0x28, 0x42})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translated<jis_to_iso2022jp_engine>(c.in), c.translated) << (&c - cases);
        EXPECT_EQ(jis_to_iso2022jp_engine::ignite(c.in), c.flushed) << (&c - cases);
    }

    jis_to_iso2022jp_engine engine;
    engine.untranslated_buffer = kana + bytes({0x36});
    engine.translate();
    engine.clear();
    EXPECT_EQ(engine.current_set, jis_ascii);
    EXPECT_EQ(engine.output_set, jis_ascii);
    engine.untranslated_buffer = "a";
    engine.translate();
    engine.flush();
    EXPECT_EQ(engine.translated_buffer, "a");
}

} // namespace
} // namespace babel
