/*
 * Checks the conversion between bytes and 16-bit units, low byte first for WORD and high byte
 * first for cross_WORD. The functions take a whole text, while the engines also accept it in parts
 * and must keep half a unit until its other byte arrives.
 */
#include "charset/word_engines.h"

#include "unit_text.h"

#include <gtest/gtest.h>

namespace babel {
namespace {

using test::bytes;
using test::units;

TEST(WordFunctionsTest, BytesToUnits) {
    EXPECT_EQ(WORD_to_unicode(bytes({0x41, 0x00, 0x42, 0x00})), units({0x41, 0x42}));
    // An odd byte at the end cannot make a unit and becomes one '?'.
    EXPECT_EQ(WORD_to_unicode(bytes({0x41, 0x00, 0x42})), units({0x41, '?'}));
    // A byte order mark is kept as an ordinary unit and does not change the byte order.
    EXPECT_EQ(WORD_to_unicode(bytes({0xFF, 0xFE})), units({0xFEFF}));
    EXPECT_EQ(cross_WORD_to_unicode(bytes({0x00, 0x41})), units({0x41}));
    EXPECT_EQ(cross_WORD_to_unicode(bytes({0xD8, 0x3D, 0xDE, 0x00, 0x30})), units({0xD83D, 0xDE00, '?'}));
    EXPECT_EQ(WORD_to_unicode(bytes({})), units({}));
}

TEST(WordFunctionsTest, UnitsToBytes) {
    EXPECT_EQ(unicode_to_WORD(units({0x41, 0x42})), bytes({0x41, 0x00, 0x42, 0x00}));
    EXPECT_EQ(unicode_to_cross_WORD(units({0x41, 0x42})), bytes({0x00, 0x41, 0x00, 0x42}));
    EXPECT_EQ(unicode_to_WORD(units({0xFEFF})), bytes({0xFF, 0xFE}));
    EXPECT_EQ(unicode_to_cross_WORD(units({0xFEFF})), bytes({0xFE, 0xFF}));
}

TEST(WordEnginesTest, ToBytesConvertsEverythingAtOnce) {
    unicode_to_WORD_engine engine;
    // Every unit gives two bytes by itself, so this direction has nothing to hold back and flush()
    // adds nothing.
    engine.untranslated_buffer = units({0x41});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, bytes({0x41, 0x00}));
    EXPECT_TRUE(engine.untranslated_buffer.empty());
    engine.flush();
    EXPECT_EQ(engine.translated_buffer, bytes({0x41, 0x00}));

    EXPECT_EQ(unicode_to_cross_WORD_engine::ignite(u"abc").size(), 6u);
}

TEST(WordEnginesTest, FromBytesHoldsALoneByteBack) {
    WORD_to_unicode_engine engine;
    engine.untranslated_buffer = bytes({0x41, 0x00, 0x42});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, units({0x41}));
    EXPECT_EQ(engine.untranslated_buffer, bytes({0x42}));

    // The waiting 0x42 is the low byte, so appending 0x00 completes the unit 0x0042.
    engine.untranslated_buffer += bytes({0x00});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, units({0x41, 0x42}));
    EXPECT_TRUE(engine.untranslated_buffer.empty());

    cross_WORD_to_unicode_engine lone;
    lone.untranslated_buffer = bytes({0x41});
    lone.translate();
    // No second byte came, so flush() gives the mark and clears the input.
    lone.flush();
    EXPECT_EQ(lone.translated_buffer, units({'?'}));
    EXPECT_TRUE(lone.untranslated_buffer.empty());
}

} // namespace
} // namespace babel
