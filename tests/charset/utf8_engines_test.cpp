/*
 * Checks the two UTF-8 engines against byte sequences worked out by hand, then against each other
 * on long and random texts. Input is appended to untranslated_buffer, translate() moves what is
 * complete into translated_buffer, and flush() settles whatever is still waiting. The one-call
 * ignite() serves as the reference for output gathered in parts. An unfinished sequence or high
 * surrogate must survive between calls, so the split tests look at both buffers after each step.
 */
#include "charset/utf8_engines.h"

#include "unit_text.h"

#include <gtest/gtest.h>

#include <random>

namespace babel {
namespace {

using test::bytes;
using test::random_utf16;
using test::units;

// The name is printed when a comparison fails, as the table runs in one loop. Both strings carry
// their own length, so U+0000 inside them is compared like any other unit.
struct EncoderCase {
    const char* name;
    wide_string text;
    byte_string utf8;
};

// A surrogate pair makes one four-byte sequence: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 =
// U+1F600. A surrogate without a partner is written as its own three bytes, except a high one at
// the very end, which becomes '?'.
TEST(Utf8EncoderTest, WholeTexts) {
    const EncoderCase cases[] = {
        {"empty", units({}), bytes({})},
        {"ASCII", units({0x41}), bytes({0x41})},
        {"two bytes", units({0xE9}), bytes({0xC3, 0xA9})},
        {"three bytes", units({0x3042}), bytes({0xE3, 0x81, 0x82})},
        {"last BMP unit", units({0xFFFF}), bytes({0xEF, 0xBF, 0xBF})},
        {"surrogate pair", units({0xD83D, 0xDE00}), bytes({0xF0, 0x9F, 0x98, 0x80})},
        {"highest code point", units({0xDBFF, 0xDFFF}), bytes({0xF4, 0x8F, 0xBF, 0xBF})},
        {"high surrogate before an ordinary unit", units({0xD800, 0x41}), bytes({0xED, 0xA0, 0x80, 0x41})},
        {"lone low surrogate", units({0xDC00}), bytes({0xED, 0xB0, 0x80})},
        {"two high surrogates then a low one", units({0xD800, 0xD800, 0xDC00}),
         bytes({0xED, 0xA0, 0x80, 0xF0, 0x90, 0x80, 0x80})},
        {"trailing high surrogate", units({0x41, 0xD83D}), bytes({0x41, '?'})},
        {"U+0000 keeps the text after it", units({0x41, 0x0000, 0x42}), bytes({0x41, 0x00, 0x42})},
    };
    // The '?' expected for the trailing high surrogate shows that ignite() also settles the end of
    // the text, where translate() alone would keep the unit waiting.
    for (const auto& c : cases) EXPECT_EQ(unicode_to_utf8_engine::ignite(c.text), c.utf8) << c.name;
}

struct DecoderCase {
    const char* name;
    byte_string utf8;
    wide_string text;
};

// A well-formed length with a bad value costs one mark for the whole sequence: F4 90 80 80 would
// be 0x110000, so it gives one '?' and the 0x41 after it is still read. A continuation byte gives
// just its low six bits: C3 41 is (3 << 6) | 1 = 0xC1.
TEST(Utf8DecoderTest, WholeTexts) {
    const DecoderCase cases[] = {
        {"ASCII", bytes({0x41}), units({0x41})},
        {"two bytes", bytes({0xC3, 0xA9}), units({0xE9})},
        {"three bytes", bytes({0xE3, 0x81, 0x82}), units({0x3042})},
        {"four bytes", bytes({0xF0, 0x9F, 0x98, 0x80}), units({0xD83D, 0xDE00})},
        {"highest code point", bytes({0xF4, 0x8F, 0xBF, 0xBF}), units({0xDBFF, 0xDFFF})},
        {"lone continuation byte", bytes({0x80}), units({'?'})},
        {"FE FF", bytes({0xFE, 0xFF}), units({'?', '?'})},
        {"above U+10FFFF", bytes({0xF4, 0x90, 0x80, 0x80, 0x41}), units({'?', 0x41})},
        {"five-byte form", bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), units({'?'})},
        {"six-byte form", bytes({0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF}), units({'?'})},
        {"overlong U+0000", bytes({0xC0, 0x80}), units({0x0000})},
        {"encoded surrogate", bytes({0xED, 0xA0, 0x80}), units({0xD800})},
        {"continuation taken whatever its top bits", bytes({0xC3, 0x41}), units({0xC1})},
        {"incomplete at the end", bytes({0x41, 0xE3, 0x81}), units({0x41, '?', '?'})},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_to_unicode_engine::ignite(c.utf8), c.text) << c.name;
}

// The high surrogate waits in untranslated_buffer itself, so the next part has to be appended with
// +=; an assignment would throw the waiting unit away.
TEST(Utf8EncoderTest, SurrogatePairSplitBetweenCallsIsJoined) {
    unicode_to_utf8_engine engine;
    engine.untranslated_buffer += units({0xD83D});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, "");
    EXPECT_EQ(engine.untranslated_buffer, units({0xD83D}));

    engine.untranslated_buffer += units({0xDE00});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, bytes({0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_TRUE(engine.untranslated_buffer.empty());

    // With nothing waiting, flush() must add nothing, and the output already gathered stays where
    // it is.
    engine.flush();
    EXPECT_EQ(engine.translated_buffer, bytes({0xF0, 0x9F, 0x98, 0x80}));
}

TEST(Utf8DecoderTest, SequenceSplitBetweenCallsIsJoined) {
    utf8_to_unicode_engine engine;
    // E3 announces three bytes, so these two are held back rather than marked as wrong.
    engine.untranslated_buffer += bytes({0xE3, 0x81});
    engine.translate();
    EXPECT_TRUE(engine.translated_buffer.empty());
    EXPECT_EQ(engine.untranslated_buffer, bytes({0xE3, 0x81}));

    engine.untranslated_buffer += bytes({0x82});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, units({0x3042}));
    EXPECT_TRUE(engine.untranslated_buffer.empty());
}

TEST(Utf8DecoderTest, IncompleteSequenceAtFlushGivesOneMarkPerByte) {
    utf8_to_unicode_engine engine;
    engine.untranslated_buffer += bytes({0xE3, 0x81});
    engine.translate();
    // Until this call the two bytes could still be completed; now each becomes a mark of its own
    // and the buffer is emptied.
    engine.flush();
    EXPECT_EQ(engine.translated_buffer, u"??");
    EXPECT_TRUE(engine.untranslated_buffer.empty());
}

// 3,000 characters cross the engines' output chunks several times.
TEST(Utf8EnginesTest, LongTextGivesTheSameOutputWholeOrInParts) {
    const wide_string text(3000, u'\u3042');
    const byte_string whole = unicode_to_utf8_engine::ignite(text);
    // Each character takes three bytes. The size is settled first, so the loop below can step
    // through whole sequences and stop at the first wrong one.
    ASSERT_EQ(whole.size(), 9000u);
    for (size_t i = 0; i < whole.size(); i += 3) ASSERT_EQ(whole.substr(i, 3), "\xE3\x81\x82");

    unicode_to_utf8_engine encoder;
    // The parts hold 1234, 1111 and 655 units, 3000 together.
    for (const wide_string& part : {text.substr(0, 1234), text.substr(1234, 1111), text.substr(2345)}) {
        encoder.untranslated_buffer += part;
        encoder.translate();
    }
    encoder.flush();
    EXPECT_EQ(encoder.translated_buffer, whole);

    // The decoder split in the middle of sequences.
    utf8_to_unicode_engine decoder;
    // 3001 is one more than a multiple of three, so the first part ends one byte into a character
    // and the second, at byte 6002, two bytes into one.
    for (size_t start = 0; start < whole.size(); start += 3001) {
        decoder.untranslated_buffer += whole.substr(start, 3001);
        decoder.translate();
    }
    decoder.flush();
    EXPECT_EQ(decoder.translated_buffer, text);
}

// Every UTF-16 text that does not end in a high surrogate survives encoding and decoding,
// lone surrogates included, also when both engines are fed in random parts.
TEST(Utf8EnginesTest, RandomTextsSurviveTheRoundTripFedInParts) {
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        // The loop below drops high surrogates from the end, several if they stand in a row,
        // because flush() would turn the last one into '?' and the text could not come back.
        wide_string text = random_utf16(rng, rng() % 60);
        while (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();

        unicode_to_utf8_engine encoder;
        for (size_t pos = 0; pos < text.size();) {
            const size_t part = 1 + rng() % 7;
            // substr() cuts the last part short, so pos may pass the end, which simply ends the
            // loop.
            encoder.untranslated_buffer += text.substr(pos, part);
            encoder.translate();
            pos += part;
        }
        encoder.flush();
        const byte_string utf8 = encoder.translated_buffer;
        // Checked before decoding, so that a fault in the encoder's splitting is not taken for one
        // in the decoder.
        ASSERT_EQ(utf8, unicode_to_utf8_engine::ignite(text));

        utf8_to_unicode_engine decoder;
        for (size_t pos = 0; pos < utf8.size();) {
            const size_t part = 1 + rng() % 5;
            decoder.untranslated_buffer += utf8.substr(pos, part);
            decoder.translate();
            pos += part;
        }
        decoder.flush();
        ASSERT_EQ(decoder.translated_buffer, text);
    }
}

} // namespace
} // namespace babel
