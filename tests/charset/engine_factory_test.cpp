/*
 * Checks the two ways to convert a text by a pair of encoding identifiers: ignite, which converts
 * a whole text in one call, and order, which hands out an engine to be fed piece by piece. Random
 * texts first show that both agree for every pair tried, valid or not. The remaining tests then
 * fix the exact bytes for chosen pairs, so that an error common to both ways is noticed too.
 * Entries with "marks" in their alias can add or remove a byte-order mark, the plain ones treat it
 * as a character.
 */
#include "charset/engine_factory.h"
#include "charset/init_babel.h"

#include "unit_text.h"

#include <gtest/gtest.h>

#include <random>

namespace babel {
namespace {

using test::bytes;
using test::units;

using ss = manual_translate_engine<byte_string, byte_string>;
using sw = manual_translate_engine<byte_string, wide_string>;
using ws = manual_translate_engine<wide_string, byte_string>;
using ss_marks = translate_to_string_engine<byte_string>;
using sw_marks = translate_to_binary_engine<wide_string>;

class EngineFactoryTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so init_babel is called many times in one process and
    // has to bear repetition.
    void SetUp() override { init_babel(); }
};

// Identifiers every accepted one, and some that are not: negative, just past DWORD, and ones
// whose pair key would alias another pair's if they were not checked first.
const int kIdentifiers[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 255, 256, 1029};

// A byte text rich in what the engines treat specially: escape sequences and shifts, marks,
// zero bytes, lead bytes of every encoding, and valid Japanese characters.
byte_string random_bytes(std::mt19937& rng, size_t length) {
    // The piece holding a zero byte is given with its length, because a string built from the bare
    // literal would end at that byte and be empty.
    static const byte_string pieces[] = {
        "\x1B$B",   "\x1B(B",   "\x1B(I",       "\x1B$(D",      "\x1B(J",
        "\x1B$@",   "\x0E",     "\x0F",         "\xEF\xBB\xBF", "\xFF\xFE",
        "\xFE\xFF", "\x82\xA0", "\x88\x9F",     "\xFA\x40",     "\xF0\x40",
        "\xA4\xA2", "\x8E\xB1", "\x8F\xB0\xA1", "\xE3\x81\x82", "\xF0\x9F\x98\x80",
        "0!",       "6^",       "J_",           {"\0", 1},      "\r\n",
        "abc",
    };
    // Both bounds are inclusive, hence the - 1: without it the index could run one past the array.
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    byte_string text;
    // The length is a minimum. The longest piece has four bytes, so a request for 600 gives 600 to
    // 603 bytes.
    while (text.size() < length) {
        // About one step in three adds an arbitrary byte, which leaves characters cut short and
        // escape sequences broken between the valid pieces.
        if (rng() % 3 == 0)
            text += static_cast<char>(rng() & 0xFF);
        else
            text += pieces[piece(rng)];
    }
    return text;
}

wide_string random_wide(std::mt19937& rng, size_t length) {
    static const char16_t japanese[] = {0x3042, 0xFF71, 0x4E02, 0x2170, 0xFEFF, 0x7E, 0x301C, 0xE000};
    wide_string text = test::random_utf16(rng, length / 2);
    while (text.size() < length) text += japanese[rng() % std::size(japanese)];
    // Spreads the fixed characters, U+FEFF among them, through the text instead of leaving them at
    // its end. Units are moved singly, so a surrogate pair may be torn apart.
    std::shuffle(text.begin(), text.end(), rng);
    return text;
}

// Tries all 17 * 17 = 289 identifier pairs on one source. Each pair gets an engine of its own, so
// no shift state or waiting bytes carry over from the pair before.
template <class Entry, class From>
void expect_ignite_as_fed_in_parts(const From& source, std::mt19937& rng, const char* entry) {
    for (const int from : kIdentifiers) {
        for (const int to : kIdentifiers) {
            auto engine = Entry::order(from, to);
            // A null handle must end the function here, since the next line goes through it.
            // ASSERT_TRUE returns from this helper only; the calling test goes on with its next
            // entry.
            ASSERT_TRUE(engine);
            // The handle is the only owner, so the engine goes away at the end of this round of
            // the loop.
            EXPECT_EQ(engine->ref_count, 1);
            EXPECT_EQ(test::feed_in_parts(*engine, source, rng), Entry::ignite(source, from, to))
                << entry << " " << from << " -> " << to;
        }
    }
}

TEST_F(EngineFactoryTest, IgniteGivesWhatTheEngineFedInPartsGives) {
    // The fixed seed makes a failure repeatable with the same standard library. Another library
    // may produce other texts, because the standard leaves the algorithms of
    // uniform_int_distribution and shuffle open.
    std::mt19937 rng(2024);
    for (int round = 0; round < 3; ++round) {
        const byte_string text = random_bytes(rng, 600);
        const wide_string wide = random_wide(rng, 300);
        // One generator serves both the texts and feed_in_parts, so adding or moving a call here
        // changes all the random values drawn after it.
        expect_ignite_as_fed_in_parts<ss>(text, rng, "plain bytes");
        expect_ignite_as_fed_in_parts<ss_marks>(text, rng, "marked bytes");
        expect_ignite_as_fed_in_parts<sw>(text, rng, "plain to wide");
        expect_ignite_as_fed_in_parts<sw_marks>(text, rng, "marked to wide");
        expect_ignite_as_fed_in_parts<ws>(wide, rng, "plain from wide");
    }
}

TEST_F(EngineFactoryTest, PairsWithoutAConversionTakeTheDefault) {
    const byte_string sjis_text = bytes({0x82, 0xA0, 0x41});
    for (const int id : kIdentifiers) {
        // Equal identifiers mean no conversion, even where the number itself is not an accepted
        // one.
        EXPECT_EQ(ss::ignite(sjis_text, id, id), sjis_text) << id;
        EXPECT_EQ(ss_marks::ignite(sjis_text, id, id), sjis_text) << id;
    }
    for (const int other : {-1, 0, 1, 10, 11, 12, 256}) {
        EXPECT_EQ(ss::ignite(sjis_text, sjis, other), sjis_text) << other;
        EXPECT_EQ(ss::ignite(sjis_text, other, euc), sjis_text) << other;
        EXPECT_EQ(sw::ignite(bytes({0x41, 0x00}), other, WORD), u"A") << other;
        EXPECT_EQ(ws::ignite(u"A", WORD, other), bytes({0x41, 0x00})) << other;
    }
    // Not listed: the text passes unchanged.
    EXPECT_EQ(ss::ignite(sjis_text, ansi, sjis), sjis_text);
    // jis and iso2022jp are separate identifiers with separate pairs: from iso2022jp to ansi the
    // escape sequence passes through untouched, while from jis to ansi the text is converted.
    EXPECT_EQ(ss::ignite(bytes({0x1B, 0x24, 0x42, 0x30, 0x21}), iso2022jp, ansi),
              bytes({0x1B, 0x24, 0x42, 0x30, 0x21}));
    EXPECT_EQ(ss::ignite(bytes({0x1B, 0x24, 0x42, 0x30, 0x21}), iso2022jp, jis),
              bytes({0x1B, 0x24, 0x42, 0x30, 0x21}));
    // Listed: JIS reaches ASCII through EUC-JP and UTF-16, where 亜 has no ASCII form.
    EXPECT_EQ(ss::ignite(bytes({0x41, 0x1B, 0x24, 0x42, 0x30, 0x21}), jis, ansi), "A?");
    // To wide text only WORD selects a decoder: anything else reads the bytes as UTF-16.
    EXPECT_EQ(sw::ignite(bytes({0x82, 0xA0}), sjis, utf8), units({0xA082}));
    EXPECT_EQ(sw::ignite(bytes({0x82, 0xA0}), sjis, WORD), units({0x3042}));
    // From wide text the source identifier matters: with utf8 there, U+3042 is written as its own
    // two bytes, low byte first, although the target is sjis.
    EXPECT_EQ(ws::ignite(u"\u3042", utf8, sjis), bytes({0x42, 0x30}));
}

// The pair key is from * 256 + to: unchecked, (0, 773) and (-1, 1029) would both be Shift_JIS
// to EUC-JP.
TEST_F(EngineFactoryTest, IdentifiersOutOfRangeDoNotAliasAnotherPair) {
    const byte_string sjis_text = bytes({0x82, 0xA0});
    // The true pair has to change the text, or the unchanged results below would prove nothing.
    ASSERT_EQ(ss::ignite(sjis_text, sjis, euc), bytes({0xA4, 0xA2}));
    EXPECT_EQ(ss::ignite(sjis_text, 0, 3 * 256 + 5), sjis_text);
    EXPECT_EQ(ss::ignite(sjis_text, -1, 256 + 3 * 256 + 5), sjis_text);
    // The target is WORD + 256, so the key would be 2 * 256 + 256 + WORD = 3 * 256 + WORD, that of
    // Shift_JIS to WORD. A082 instead of 3042 shows that the bytes were read as UTF-16.
    EXPECT_EQ(sw::ignite(sjis_text, 2, 3 * 256 + WORD - 512), units({0xA082}));
}

TEST_F(EngineFactoryTest, WideToWidePassesEverything) {
    const wide_string text = units({0x41, 0xFEFF, 0xD800, 0x3042});
    for (const int from : kIdentifiers) {
        for (const int to : kIdentifiers) {
            using ww = manual_translate_engine<wide_string, wide_string>;
            EXPECT_EQ(ww::ignite(text, from, to), text);
            auto engine = ww::order(from, to);
            engine->untranslated_buffer = text;
            // No flush follows: even the lone surrogate D800 must come out of translate at once.
            engine->translate();
            EXPECT_EQ(engine.pook_buffer(), text);
        }
    }
}

TEST_F(EngineFactoryTest, Marks) {
    const byte_string utf8_mark = bytes({0xEF, 0xBB, 0xBF});
    EXPECT_EQ(ss::ignite("abc", ansi, utf8), "abc");
    EXPECT_EQ(ss_marks::ignite("abc", ansi, utf8), utf8_mark + "abc");
    EXPECT_EQ(ss_marks::ignite(bytes({0x82, 0xA0}), sjis, WORD), bytes({0xFF, 0xFE, 0x42, 0x30}));
    EXPECT_EQ(ss_marks::ignite(bytes({0x82, 0xA0}), sjis, cross_WORD), bytes({0xFE, 0xFF, 0x30, 0x42}));
    EXPECT_EQ(ss_marks::ignite(bytes({0x82, 0xA0}), sjis, utf8), utf8_mark + "\xE3\x81\x82");
    EXPECT_EQ(sw_marks::ignite(bytes({0x82, 0xA0}), sjis, WORD), units({0xFEFF, 0x3042}));
    // An empty text under a pair that adds a mark is the mark alone.
    EXPECT_EQ(ss_marks::ignite("", euc, WORD), bytes({0xFF, 0xFE}));
    EXPECT_EQ(sw_marks::ignite("", jis, WORD), units({0xFEFF}));
    // Flushing an engine that was never given input still yields the mark, in agreement with
    // ignite on an empty text.
    auto engine = ss_marks::order(sjis, utf8);
    engine->flush();
    EXPECT_EQ(engine.pook_buffer(), utf8_mark);

    // From UTF-8 the mark-handling request removes the mark; the plain one writes U+FEFF as "?".
    const byte_string marked = utf8_mark + "\xE3\x81\x82";
    EXPECT_EQ(ss_marks::ignite(marked, utf8, sjis), bytes({0x82, 0xA0}));
    EXPECT_EQ(ss::ignite(marked, utf8, sjis), bytes({0x3F, 0x82, 0xA0}));
    EXPECT_EQ(ss_marks::ignite(marked, utf8, iso2022jp),
              bytes({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42}));
    // The pair utf8 to ansi is an exception: the mark is not removed even by this entry and
    // becomes "?", while from WORD to ansi it disappears.
    EXPECT_EQ(ss_marks::ignite(utf8_mark + "a", utf8, ansi), "?a");
    EXPECT_EQ(ss_marks::ignite(bytes({0xFF, 0xFE, 0x41, 0x00}), WORD, ansi), "A");
    // Between Unicode encodings a mark is just the character U+FEFF.
    EXPECT_EQ(ss_marks::ignite("a", utf8, WORD), bytes({0x61, 0x00}));
    // The mark already in the source is carried over, and no second one is put before it.
    EXPECT_EQ(ss_marks::ignite(utf8_mark + "a", utf8, WORD), bytes({0xFF, 0xFE, 0x61, 0x00}));
}

TEST_F(EngineFactoryTest, JapaneseRoads) {
    // Holds a two-byte kana, the half-width kana B1 and the extension character FA 40, which take
    // different routes through the converters.
    const byte_string sjis_text = bytes({0x82, 0xA0, 0xB1, 0xFA, 0x40});
    const byte_string euc_text = bytes({0xA4, 0xA2, 0x8E, 0xB1, 0xFC, 0xF1});
    const byte_string iso_text =
        bytes({0x1B, 0x24, 0x42, 0x24, 0x22, 0x25, 0x22, 0x7C, 0x71, 0x1B, 0x28, 0x42});
    EXPECT_EQ(ss::ignite(sjis_text, sjis, euc), euc_text);
    EXPECT_EQ(ss::ignite(euc_text, euc, sjis), sjis_text);
    EXPECT_EQ(ss::ignite(sjis_text, sjis, iso2022jp), iso_text);
    EXPECT_EQ(ss::ignite(euc_text, euc, iso2022jp), iso_text);
    // The way back is not exact. ISO-2022-JP received the half-width kana as full-width 25 22, so
    // EUC-JP gets A5 A2 and not 8E B1.
    EXPECT_EQ(ss::ignite(iso_text, iso2022jp, euc), bytes({0xA4, 0xA2, 0xA5, 0xA2, 0xFC, 0xF1}));
    EXPECT_EQ(ws::ignite(u"\u3042\uFF71\u2170", WORD, iso2022jp),
              bytes({0x1B, 0x24, 0x42, 0x24, 0x22, 0x25, 0x22, 0x7C, 0x71, 0x1B, 0x28, 0x42}));
    EXPECT_EQ(sw::ignite(iso_text, iso2022jp, WORD), u"\u3042\u30A2\u2170");
}

} // namespace
} // namespace babel
