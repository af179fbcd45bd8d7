#include "charset/bom_engines.h"

#include "unit_text.h"

#include <gtest/gtest.h>

namespace babel {
namespace {

using test::bytes;
using test::units;

TEST(EnbomEngineTest, PutsTheMarkInFront) {
    EXPECT_EQ(enbom_engine<wide_string>::ignite(units({0x41})), units({0xFEFF, 0x41}));
    EXPECT_EQ(enbom_engine<wide_string>::ignite(units({})), units({0xFEFF}));
    EXPECT_EQ(enbom_engine<byte_string>::ignite("abc"), bytes({0xEF, 0xBB, 0xBF, 'a', 'b', 'c'}));
}

TEST(EnbomEngineTest, OneMarkPerText) {
    bbl_translater<wide_string, wide_string> engine = enbom_engine<wide_string>::create();
    EXPECT_EQ(engine->ref_count, 1);
    EXPECT_EQ(engine->translated_buffer, units({0xFEFF}));

    engine->untranslated_buffer = u"a";
    engine->translate();
    engine->untranslated_buffer = u"b";
    engine->translate();
    engine->flush();
    EXPECT_EQ(engine.pook_buffer(), units({0xFEFF, 'a', 'b'}));

    engine->clear();
    engine->untranslated_buffer = u"c";
    engine->translate();
    EXPECT_EQ(engine->translated_buffer, units({0xFEFF, 'c'}));
}

TEST(DebomEngineTest, RemovesEveryMark) {
    EXPECT_EQ(debom_engine<wide_string>::ignite(units({0xFEFF, 0x41, 0xFEFF, 0x42})), units({0x41, 0x42}));
    EXPECT_EQ(debom_engine<byte_string>::ignite(bytes({0xEF, 0xBB, 0xBF, 0x61})), "a");
    EXPECT_EQ(debom_engine<byte_string>::ignite(bytes({0x61, 0xEF, 0xBB, 0xBF, 0x62})), "ab");
    EXPECT_EQ(debom_engine<byte_string>::ignite(bytes({0xEF, 0xBB})), bytes({0xEF, 0xBB}));
    // Removing the inner mark leaves another one, which goes too.
    EXPECT_EQ(debom_engine<byte_string>::ignite(bytes({0xEF, 0xBB, 0xEF, 0xBB, 0xBF, 0xBF, 0x61})), "a");
}

TEST(DebomEngineTest, MarkSplitBetweenCallsIsRemoved) {
    debom_engine<byte_string> engine;
    engine.untranslated_buffer = bytes({0x61, 0xEF, 0xBB});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, "a");
    engine.untranslated_buffer += bytes({0xBF, 0x62, 0xEF});
    engine.translate();
    EXPECT_EQ(engine.translated_buffer, "ab");
    // The start of a mark that never completes is text.
    engine.flush();
    EXPECT_EQ(engine.translated_buffer, bytes({0x61, 0x62, 0xEF}));
}

} // namespace
} // namespace babel
