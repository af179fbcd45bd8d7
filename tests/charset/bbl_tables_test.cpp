#include "charset/bbl_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace babel {
namespace {

using namespace bbl_transmap;
using namespace bbl_scoremap;

std::vector<int32_t> all_values(const bbl_table& table) {
    std::vector<int32_t> values;
    for (uint32_t key = 0; key <= 0xFFFF; ++key)
        if (const int32_t v = bbl_lookup(table, key); v != 0) values.push_back(v);
    return values;
}

TEST(BblTablesTest, EntryCounts) {
    const struct {
        const char* name;
        const bbl_table& table;
        size_t entries;
    } cases[] = {
        {"sjis_euc", sjis_euc_table, 388},
        {"euc_sjis", euc_sjis_table, 388},
        {"cp932_unicode", cp932_unicode_table, 7787},
        {"unicode_cp932", unicode_cp932_table, 7396},
        {"euc2_unicode", euc2_unicode_table, 7389},
        {"euc3_unicode", euc3_unicode_table, 6067},
        {"unicode_euc", unicode_euc_table, 13176},
        {"sjis_score", sjis_score_table, 1691},
        {"euc_score", euc_score_table, 1691},
        {"unicode_score", unicode_score_table, 1691},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(all_values(c.table).size(), c.entries) << c.name;
        EXPECT_EQ(bbl_lookup(c.table, 0x0041), 0) << c.name; // the engines pass ASCII themselves
    }
}

TEST(BblTablesTest, Lookups) {
    const struct {
        const char* name;
        const bbl_table& table;
        uint32_t key;
        int32_t value;
    } cases[] = {
        {"cp932_unicode", cp932_unicode_table, 0xA1, 0xFF61},
        {"cp932_unicode", cp932_unicode_table, 0xDF, 0xFF9F},
        {"cp932_unicode", cp932_unicode_table, 0x80, 0},
        {"cp932_unicode", cp932_unicode_table, 0xA0, 0},
        {"cp932_unicode", cp932_unicode_table, 0xF040, 0}, // user-defined area
        {"cp932_unicode", cp932_unicode_table, 0x815C, 0x2015},
        {"cp932_unicode", cp932_unicode_table, 0x8160, 0xFF5E},
        {"cp932_unicode", cp932_unicode_table, 0x81CA, 0xFFE2},
        {"cp932_unicode", cp932_unicode_table, 0xFA40, 0x2170},
        {"cp932_unicode", cp932_unicode_table, 0xED40, 0x7E8A},
        {"unicode_cp932", unicode_cp932_table, 0x2014, 0x815C},
        {"unicode_cp932", unicode_cp932_table, 0x2015, 0x815C},
        {"unicode_cp932", unicode_cp932_table, 0x301C, 0x8160},
        {"unicode_cp932", unicode_cp932_table, 0xFF5E, 0x8160},
        {"unicode_cp932", unicode_cp932_table, 0x2170, 0xEEEF}, // NEC-selected before IBM
        {"unicode_cp932", unicode_cp932_table, 0x2160, 0x8754}, // NEC row 13 before IBM
        {"unicode_cp932", unicode_cp932_table, 0x2252, 0x81E0}, // JIS X 0208 before NEC row 13
        {"unicode_cp932", unicode_cp932_table, 0x00A2, 0x8191},
        {"unicode_cp932", unicode_cp932_table, 0xE000, 0},
        {"unicode_cp932", unicode_cp932_table, 0x00A5, 0},
        {"unicode_cp932", unicode_cp932_table, 0x203E, 0},
        {"unicode_cp932", unicode_cp932_table, 0xFF61, 0xA1},
        {"sjis_euc", sjis_euc_table, 0xFA40, 0xFCF1},
        {"sjis_euc", sjis_euc_table, 0xFA4A, 0xADB5},
        {"sjis_euc", sjis_euc_table, 0xFA54, 0xA2CC},
        {"sjis_euc", sjis_euc_table, 0xFA5B, 0xA2E8},
        {"sjis_euc", sjis_euc_table, 0xFC4B, 0xFCEE},
        {"sjis_euc", sjis_euc_table, 0xFA3F, 0},
        {"sjis_euc", sjis_euc_table, 0xFC4C, 0},
        {"euc_sjis", euc_sjis_table, 0xFCF1, 0xFA40},
        {"euc_sjis", euc_sjis_table, 0xF9A1, 0xFA5C},
        {"euc_sjis", euc_sjis_table, 0xA2CC, 0xFA54},
        {"euc_sjis", euc_sjis_table, 0xA4A2, 0},
        {"euc2_unicode", euc2_unicode_table, 0x8EA1, 0xFF61},
        {"euc2_unicode", euc2_unicode_table, 0x8EE0, 0},
        {"euc2_unicode", euc2_unicode_table, 0xA1C1, 0xFF5E},
        {"euc2_unicode", euc2_unicode_table, 0xA2CC, 0xFFE2},
        {"euc2_unicode", euc2_unicode_table, 0xADF0, 0}, // preferred in JIS X 0208
        {"euc2_unicode", euc2_unicode_table, 0xADF4, 0x2211},
        {"euc2_unicode", euc2_unicode_table, 0xFCFB, 0},
        {"euc2_unicode", euc2_unicode_table, 0xFCFC, 0xFFE4},
        {"euc3_unicode", euc3_unicode_table, 0xA2B7, 0x007E}, // TILDE, where glibc says U+FF5E
        {"euc3_unicode", euc3_unicode_table, 0xA2C3, 0x00A6},
        {"euc3_unicode", euc3_unicode_table, 0xB0A1, 0x4E02},
        {"euc3_unicode", euc3_unicode_table, 0xEDE3, 0x9FA5},
        {"unicode_euc", unicode_euc_table, 0x007E, 0x8FA2B7},
        {"unicode_euc", unicode_euc_table, 0x0041, 0},
        {"unicode_euc", unicode_euc_table, 0x2116, 0xADE2}, // not 8F A2 F1
        {"unicode_euc", unicode_euc_table, 0x4E28, 0xF9AD},
        {"unicode_euc", unicode_euc_table, 0xFF61, 0x8EA1},
        {"unicode_euc", unicode_euc_table, 0xFF5E, 0xA1C1},
        {"unicode_euc", unicode_euc_table, 0x301C, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bbl_lookup(c.table, c.key), c.value) << c.name << " " << std::hex << c.key;
    EXPECT_EQ(bbl_lookup(unicode_cp932_table, 0x1F600), 0); // beyond 16 bits: no lookup
}

TEST(BblTablesTest, IbmExtensionsAreNeverWritten) {
    for (const int32_t code : all_values(unicode_cp932_table)) EXPECT_FALSE(code >= 0xFA40 && code <= 0xFC4B);
}

TEST(BblTablesTest, CharactersInBothEucFormsTakeTheTwoByteCode) {
    const std::vector<int32_t> two = all_values(euc2_unicode_table);
    const std::set<int32_t> two_byte(two.begin(), two.end());
    int both = 0;
    for (uint32_t key = 0; key <= 0xFFFF; ++key) {
        const int32_t unit = bbl_lookup(euc3_unicode_table, key);
        if (unit == 0 || !two_byte.contains(unit)) continue;
        ++both;
        EXPECT_LE(bbl_lookup(unicode_euc_table, static_cast<uint32_t>(unit)), 0xFFFF) << std::hex << unit;
    }
    EXPECT_EQ(both, 280);
}

TEST(BblTablesTest, KatakanaRowIsShared) {
    EXPECT_EQ(cp932_unicode_table[0x00], euc2_unicode_table[0x8E]);
    EXPECT_EQ(sjis_score_table[0x00], euc_score_table[0x8E]);
}

TEST(BblTablesTest, ScoreWeights) {
    const struct {
        uint32_t sjis, euc, unit;
        int32_t weight;
    } telling[] = {
        {0x8140, 0xA1A1, 0x3000, 395'578}, {0x82CC, 0xA4CE, 0x306E, 150'324},
        {0x815B, 0xA1BC, 0x30FC, 122'124}, {0x96BC, 0xCCBE, 0x540D, 35'408},
        {0xA1, 0x8EA1, 0xFF61, 720},
    };
    for (const auto& t : telling) {
        EXPECT_EQ(bbl_lookup(sjis_score_table, t.sjis), t.weight);
        EXPECT_EQ(bbl_lookup(euc_score_table, t.euc), t.weight);
        EXPECT_EQ(bbl_lookup(unicode_score_table, t.unit), t.weight);
    }
    const std::pair<uint32_t, int32_t> units[] = {{0x3044, 109'859}, {0x3057, 102'815}, {0x3002, 91'442},
                                                  {0x3001, 84'908},  {0xFF1A, 62'256},  {0x718A, 100},
                                                  {0xFF95, 0},       {0x0041, 0}};
    for (const auto& [unit, weight] : units) EXPECT_EQ(bbl_lookup(unicode_score_table, unit), weight) << unit;
    EXPECT_EQ(bbl_lookup(sjis_score_table, 0xD5), 0); // ﾕ
    EXPECT_EQ(bbl_lookup(euc_score_table, 0x8ED5), 0);

    const std::vector<int32_t> weights = all_values(unicode_score_table);
    int64_t sum = 0;
    int over_100k = 0, over_10k = 0, over_1k = 0, kanji_max = 0;
    for (const int32_t w : weights) {
        sum += w;
        over_100k += w >= 100'000;
        over_10k += w >= 10'000;
        over_1k += w >= 1'000;
        EXPECT_GE(w, 100);
        EXPECT_LE(w, 395'578);
    }
    for (uint32_t unit = 0x4E00; unit <= 0x9FFF; ++unit)
        kanji_max = std::max(kanji_max, bbl_lookup(unicode_score_table, unit));
    EXPECT_EQ(sum, 6'146'799);
    EXPECT_EQ(over_100k, 5);
    EXPECT_EQ(over_10k, 106);
    EXPECT_EQ(over_1k, 634);
    EXPECT_EQ(kanji_max, 35'408);
}

} // namespace
} // namespace babel
