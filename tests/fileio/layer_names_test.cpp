/*
 * Checks that layer modes and anti-alias settings turn into their words and back, and that input
 * outside the tables falls back to a default in both directions.
 */
#include "core/fileio/layer_names.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

TEST(LayerNames, EveryModeAndAntiAliasWordBothWays) {
    // Sorted by enum value, since the index is cast to TLayerMode: "mul" at index 2 must be mode
    // 2.
    const char* modes[] = {"through",   "normal",    "mul",        "add",   "inverse",
                           "div",       "overlay",   "screen",     "light", "dark",
                           "diff",      "exclusion", "dodge",      "burn",  "softlight",
                           "hardlight", "hue",       "saturation", "color", "luminosity"};
    for (int mode = 0; mode < 20; ++mode) {
        EXPECT_EQ(ModeString(TLayerMode(mode)), modes[mode]);
        EXPECT_EQ(StringMode(modes[mode]), mode) << modes[mode];
    }
    const char* aa[] = {"each", "on", "off"};
    for (int setting = 0; setting < 3; ++setting) {
        EXPECT_EQ(AAString(TLayerAA(setting)), aa[setting]);
        EXPECT_EQ(StringAA(aa[setting]), setting) << aa[setting];
    }
}

TEST(LayerNames, AnythingElseReadsAndWritesTheDefault) {
    // Matching is exact, so a capital, a missing or extra letter or a leading blank already gives
    // ModeNormal.
    for (const char* text : {"Screen", "throug", "throughh", " normal", "", "NORMAL"})
        EXPECT_EQ(StringMode(text), ModeNormal) << text;
    for (const char* text : {"ON", "Off", "", "each "}) EXPECT_EQ(StringAA(text), AAEach) << text;
    // 20 and -1 lie just outside the valid range 0 to 19.
    EXPECT_EQ(ModeString(TLayerMode(20)), "normal");
    EXPECT_EQ(ModeString(TLayerMode(-1)), "normal");
    EXPECT_EQ(AAString(TLayerAA(3)), "each");
    EXPECT_EQ(AAString(TLayerAA(-1)), "each");
}

} // namespace
} // namespace kiln
