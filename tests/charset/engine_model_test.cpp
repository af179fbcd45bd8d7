/*
 * Tests the rules that engines share, whatever they convert: input is appended to
 * untranslated_buffer, translate moves what is complete to translated_buffer, and flush turns the
 * rest into question marks. Handles count references to an engine and delete it with the last one.
 * The chain tests join engines so that the output of one feeds the next, and check that waiting
 * bytes, flush, clear and release reach the inner members. The last test covers the tables filled
 * by init_babel.
 */
#include "charset/bom_engines.h"
#include "charset/init_babel.h"
#include "charset/twin_translate_engine.h"
#include "charset/utf8_engines.h"
#include "charset/word_engines.h"

#include "unit_text.h"

#include <gtest/gtest.h>

namespace babel {
namespace {

using test::bytes;
using test::units;

// Converts nothing and says when it is deleted.
class probe_engine : public bbl_translate_engine<byte_string, wide_string> {
public:
    // The flag is not owned and must outlive the engine, whose destructor writes to it. Without a
    // flag the deletion goes unrecorded.
    explicit probe_engine(bool* deleted = nullptr) : deleted_(deleted) {}
    ~probe_engine() override {
        if (deleted_) *deleted_ = true;
    }
    void translate() override {}

private:
    bool* deleted_;
};

TEST(EngineModelTest, BaseFlushGivesOneMarkPerWaitingUnit) {
    probe_engine engine;
    engine.untranslated_buffer = "abc";
    engine.flush();
    EXPECT_EQ(engine.translated_buffer, u"???");
    EXPECT_TRUE(engine.untranslated_buffer.empty());

    // The first flush emptied the input, so a second one has nothing to mark and leaves the output
    // alone.
    engine.flush();
    EXPECT_EQ(engine.translated_buffer, u"???");
}

TEST(EngineModelTest, ClearEmptiesBothBuffers) {
    unicode_to_utf8_engine engine;
    // D800 is the first half of a surrogate pair and waits for the second, so clear meets both
    // finished output and pending input.
    engine.untranslated_buffer = units({0x41, 0xD800});
    engine.translate();
    ASSERT_EQ(engine.translated_buffer, "A");
    engine.clear();
    EXPECT_TRUE(engine.untranslated_buffer.empty());
    EXPECT_TRUE(engine.translated_buffer.empty());
}

TEST(EngineModelTest, EngineLivesUntilItsLastHandleIsReleased) {
    bool deleted = false;
    auto* engine = new probe_engine(&deleted);
    // A new engine belongs to nobody; the count rises only when a handle takes it.
    EXPECT_EQ(engine->ref_count, 0);

    bbl_translater<byte_string, wide_string> first(engine);
    bbl_translater<byte_string, wide_string> second = first;
    EXPECT_EQ(engine->ref_count, 2);

    first.release();
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(first);
    EXPECT_EQ(engine->ref_count, 1);

    // The raw pointer dangles after this, so only the flag may be read.
    second.release();
    EXPECT_TRUE(deleted);

    bbl_translater<byte_string, wide_string> none(nullptr);
    none.release(); // holds nothing, releases nothing
    EXPECT_FALSE(none);
}

TEST(EngineModelTest, HandleDestructionAndAssignmentRelease) {
    bool first_deleted = false, second_deleted = false;
    {
        bbl_translater<byte_string, wide_string> handle(new probe_engine(&first_deleted));
        bbl_translater<byte_string, wide_string> moved = std::move(handle);
        // The moved-from handle is still in scope, so a count of 1 shows that the move took over
        // its reference and did not add one.
        EXPECT_EQ(moved->ref_count, 1);
        // Assignment must drop the old engine at once, not at the end of the scope, and the dying
        // temporary must not take the new engine with it.
        moved = bbl_translater<byte_string, wide_string>(new probe_engine(&second_deleted));
        EXPECT_TRUE(first_deleted);
        EXPECT_FALSE(second_deleted);
    }
    EXPECT_TRUE(second_deleted);
}

TEST(EngineModelTest, PookBufferTakesTheOutput) {
    bbl_translater<wide_string, byte_string> handle(new unicode_to_utf8_engine);
    handle->untranslated_buffer = u"hi";
    handle->translate();
    // Taking the output also empties the buffer, so a later call gives only what was produced
    // since.
    EXPECT_EQ(handle.pook_buffer(), "hi");
    EXPECT_TRUE(handle->translated_buffer.empty());
}

TEST(EngineModelTest, BinaryWrappersKeepAndFlushAPartialUnit) {
    byte_string input = bytes({0x41, 0x00, 0x42, 0x00, 0x43});
    wide_string output;
    // Mask 1 goes with units of two bytes: five bytes make two units, and the fifth, 43 or "C",
    // stays in the input.
    binary_engine_translate(1, input, output, WORD_to_unicode);
    EXPECT_EQ(output, u"AB");
    EXPECT_EQ(input, "C");

    // The output is appended to: "AB" from the call before stays and the odd byte adds one "?".
    binary_engine_flush(1, input, output, WORD_to_unicode);
    EXPECT_EQ(output, u"AB?");
    EXPECT_TRUE(input.empty());

    // With unit mask 0 every element is a unit: nothing waits.
    wide_string text = u"xyz";
    byte_string converted;
    binary_engine_flush(0, text, converted, unicode_to_WORD);
    EXPECT_EQ(converted, bytes({'x', 0, 'y', 0, 'z', 0}));
    EXPECT_TRUE(text.empty());
}

// UTF-8 in, UTF-16 low byte first out.
using utf8_to_WORD_chain = twin_translate_engine<utf8_to_unicode_engine, unicode_to_WORD_engine>;

TEST(ChainTest, IncompleteSequenceWaitsInsideTheFirstEngine) {
    utf8_to_WORD_chain chain;
    chain.untranslated_buffer = bytes({0x41, 0xE3, 0x81});
    chain.translate();
    EXPECT_EQ(chain.translated_buffer, bytes({0x41, 0x00}));
    // The chain hands its whole input to the first engine, so its own buffer is empty even though
    // a character is unfinished.
    EXPECT_TRUE(chain.untranslated_buffer.empty());
    EXPECT_EQ(chain.first_engine->untranslated_buffer, bytes({0xE3, 0x81}));

    // Plain assignment loses nothing here, as the two waiting bytes lie in the first engine. With
    // them, 82 completes E3 81 82, which is U+3042 and comes out as 42 30.
    chain.untranslated_buffer = bytes({0x82});
    chain.translate();
    chain.flush();
    EXPECT_EQ(chain.translated_buffer, bytes({0x41, 0x00, 0x42, 0x30}));
}

TEST(ChainTest, FlushDropsInputAppendedAfterTheLastTranslate) {
    utf8_to_WORD_chain dropped;
    dropped.untranslated_buffer = "A";
    dropped.translate();
    dropped.untranslated_buffer += "B";
    dropped.flush();
    EXPECT_EQ(dropped.translated_buffer, bytes({'A', 0}));
    EXPECT_TRUE(dropped.untranslated_buffer.empty());

    utf8_to_WORD_chain kept;
    kept.untranslated_buffer = "A";
    kept.translate();
    kept.untranslated_buffer += "B";
    // This call is what saves the "B": flush does not read the chain's own buffer, so each append
    // needs a translate before the flush.
    kept.translate();
    kept.flush();
    EXPECT_EQ(kept.translated_buffer, bytes({'A', 0, 'B', 0}));
}

TEST(ChainTest, IncompleteSequenceAtFlushBecomesMarksFurtherDown) {
    utf8_to_WORD_chain chain;
    chain.untranslated_buffer = bytes({0xE3, 0x81});
    chain.translate();
    // The first engine turns its two waiting bytes into two "?", which must still pass through the
    // second engine to become 3F 00 each.
    chain.flush();
    EXPECT_EQ(chain.translated_buffer, bytes({'?', 0, '?', 0}));
}

// UTF-16 low byte first to UTF-8 behind a byte-order mark: a nested chain whose last member
// hands itself out through create().
using WORD_to_utf8_bom_chain =
    twin_translate_engine<twin_translate_engine<WORD_to_unicode_engine, unicode_to_utf8_engine>,
                          enbom_engine<byte_string>>;

TEST(ChainTest, NestedChainWithAMarkMatchesItsIgnite) {
    // The units are D83D DE00 and 0041, low byte first. The surrogate pair is U+1F600, in UTF-8 F0
    // 9F 98 80.
    const byte_string source = bytes({0x3D, 0xD8, 0x00, 0xDE, 0x41, 0x00});
    const byte_string expected = bytes({0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80, 0x41});
    EXPECT_EQ(WORD_to_utf8_bom_chain::ignite(source), expected);

    bbl_translater<byte_string, byte_string> chain(new WORD_to_utf8_bom_chain);
    // Fed a byte at a time: the pair is split inside both inner engines.
    for (char b : source) {
        chain->untranslated_buffer += b;
        chain->translate();
    }
    chain->flush();
    EXPECT_EQ(chain.pook_buffer(), expected);

    // clear readies every member for a new text, which gets its own mark.
    chain->untranslated_buffer = bytes({0x3D, 0xD8});
    // Leaves half a surrogate pair waiting inside the chain. Had clear reached only the outer
    // buffers, it would show up in the next text.
    chain->translate();
    chain->clear();
    chain->untranslated_buffer = bytes({0x41, 0x00});
    chain->translate();
    chain->flush();
    EXPECT_EQ(chain->translated_buffer, bytes({0xEF, 0xBB, 0xBF, 0x41}));
}

TEST(ChainTest, ReleasingTheChainReleasesItsMembers) {
    bbl_translater<byte_string, byte_string> chain(new WORD_to_utf8_bom_chain);
    // The handle knows only the base type, and the cast is valid because the chain was created as
    // exactly this type two statements earlier.
    auto& typed = static_cast<WORD_to_utf8_bom_chain&>(*chain);
    // The extra reference keeps the member alive after the chain is gone; without it the last
    // check would read a deleted engine.
    bbl_translater<byte_string, byte_string> mark_engine = typed.second_engine;
    EXPECT_EQ(mark_engine->ref_count, 2);
    chain.release();
    EXPECT_EQ(mark_engine->ref_count, 1);
}

TEST(InitBabelTest, SecondCallChangesNothing) {
    init_babel();
    init_babel();
    const bbl_code_map& voiced = bbl_transmap::half_to_full_jis1();
    const bbl_code_map& semi_voiced = bbl_transmap::half_to_full_jis2();
    // The 21 voiced forms are ｳ, the fifteen kana from ｶ to ﾄ and the five from ﾊ to ﾎ; only the
    // last five have a semi-voiced form.
    EXPECT_EQ(voiced.size(), 21u);
    EXPECT_EQ(semi_voiced.size(), 5u);
    // Keys are half-width kana codes without the high bit, so B3 is looked up as 33; values are
    // JIS X 0208 codes.
    EXPECT_EQ(voiced.at(0x33), 0x2574u);      // ｳ + ﾞ = ヴ
    EXPECT_EQ(voiced.at(0x42), 0x2545u);      // ﾂ + ﾞ = ヅ
    EXPECT_EQ(voiced.at(0x4E), 0x255Cu);      // ﾎ + ﾞ = ボ
    EXPECT_EQ(semi_voiced.at(0x4A), 0x2551u); // ﾊ + ﾟ = パ
    EXPECT_EQ(semi_voiced.at(0x4E), 0x255Du); // ﾎ + ﾟ = ポ
    EXPECT_EQ(voiced.count(0x45), 0u);        // ﾅ has no voiced form
}

} // namespace
} // namespace babel
