// The tables behind levels, gamma, posterise, multiply and tone curves: chosen entries, the
// ramps ImageMagick computes for the same levels and multiply, and parameters that would
// divide by zero or leave the byte range.
#include "core/filters/filter_table_makers.h"

#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace kiln {
namespace {

// Arguments run input black, input white, output black, output white, then gamma, where the
// default 1.0 leaves the ramp straight. Nothing is checked or reordered here, so cases can pass
// white below black or outputs outside 0 to 255 and leave MakeLevelTable to deal with them.
TLevelTableInfo Level(int inBlack, int inWhite, int outBlack, int outWhite, double gamma = 1.0) {
    TLevelTableInfo info;
    info.inputBlack = inBlack;
    info.inputWhite = inWhite;
    info.outputBlack = outBlack;
    info.outputWhite = outWhite;
    info.gamma = gamma;
    return info;
}

TFilterTable MadeTable(const std::function<void(TFilterTable*)>& make) {
    TFilterTable table;
    // The 7 marks entries that a maker leaves unwritten. The "gamma 0 keeps the table" case
    // depends on it: entry 100 must still read 7 afterwards.
    table.fill(7);
    make(&table);
    return table;
}

// Entries are doubles, so a test can start from this straight curve and overwrite single points
// with fractions or values no byte can hold.
TToneCurveTable Identity() {
    TToneCurveTable curve;
    for (size_t v = 0; v < 256; ++v) curve[v] = double(v);
    return curve;
}

TEST(FilterTableMakers, ChosenEntries) {
    TToneCurveTable wild = Identity();
    wild[200] = 256.4; // the literal low byte would be 0: highlights turned black
    wild[10] = -0.7;
    // Tells truncation from rounding: the expected entry is 20, where rounding would give 21.
    wild[20] = 20.99;
    // Results are truncated. Level(10, 200, 0, 255) at 105 gives (105 - 10) x 255 / 190 = 127.5,
    // so 127. The two gamma makers scale differently: with gamma 2 at 64, levels give 255 x
    // sqrt(64 / 255) = 127.7, so 127, while MakeGammaTable gives 256 x sqrt(64 / 256) = 128.
    // Posterising to 3 at 100 gives bin 300 / 255 = 1 and level 255 / 2 = 127.
    struct Case {
        const char* what;
        // The curve cases capture wild by reference, so it must outlive this array.
        std::function<void(TFilterTable*)> make;
        // Input value, used as the index into the finished table; it must stay within 0 to 255.
        int v;
        int entry;
    } const cases[] = {
        {"level black", [](TFilterTable* t) { MakeLevelTable(t, Level(10, 200, 0, 255)); }, 0, 0},
        {"level black", [](TFilterTable* t) { MakeLevelTable(t, Level(10, 200, 0, 255)); }, 10, 0},
        {"level ramp", [](TFilterTable* t) { MakeLevelTable(t, Level(10, 200, 0, 255)); }, 105, 127},
        {"level white", [](TFilterTable* t) { MakeLevelTable(t, Level(10, 200, 0, 255)); }, 200, 255},
        {"level white", [](TFilterTable* t) { MakeLevelTable(t, Level(10, 200, 0, 255)); }, 255, 255},
        {"inverted", [](TFilterTable* t) { MakeLevelTable(t, Level(0, 255, 255, 0)); }, 0, 255},
        {"inverted", [](TFilterTable* t) { MakeLevelTable(t, Level(0, 255, 255, 0)); }, 51, 204},
        {"inverted", [](TFilterTable* t) { MakeLevelTable(t, Level(0, 255, 255, 0)); }, 255, 0},
        {"level gamma 2", [](TFilterTable* t) { MakeLevelTable(t, Level(0, 255, 0, 255, 2.0)); }, 64, 127},
        {"level gamma 0.5", [](TFilterTable* t) { MakeLevelTable(t, Level(0, 255, 0, 255, 0.5)); }, 128, 64},
        {"level gamma 0", [](TFilterTable* t) { MakeLevelTable(t, Level(0, 255, 0, 255, 0.0)); }, 254, 0},
        {"level gamma 0", [](TFilterTable* t) { MakeLevelTable(t, Level(0, 255, 0, 255, 0.0)); }, 255, 255},
        {"white = black", [](TFilterTable* t) { MakeLevelTable(t, Level(100, 100, 0, 255)); }, 100, 0},
        {"white = black", [](TFilterTable* t) { MakeLevelTable(t, Level(100, 100, 0, 255)); }, 101, 255},
        {"white < black", [](TFilterTable* t) { MakeLevelTable(t, Level(100, 50, 0, 255)); }, 60, 0},
        {"white < black", [](TFilterTable* t) { MakeLevelTable(t, Level(100, 50, 0, 255)); }, 200, 255},
        {"output past a byte", [](TFilterTable* t) { MakeLevelTable(t, Level(0, 255, -40, 300)); }, 0, 0},
        {"output past a byte", [](TFilterTable* t) { MakeLevelTable(t, Level(0, 255, -40, 300)); }, 255, 255},
        {"gamma 2", [](TFilterTable* t) { MakeGammaTable(t, 2.0); }, 64, 128},
        {"gamma 2", [](TFilterTable* t) { MakeGammaTable(t, 2.0); }, 255, 255},
        {"gamma 0.5", [](TFilterTable* t) { MakeGammaTable(t, 0.5); }, 128, 64},
        {"gamma 1 divides by 256", [](TFilterTable* t) { MakeGammaTable(t, 1.0); }, 255, 255},
        {"gamma 0 keeps the table", [](TFilterTable* t) { MakeGammaTable(t, 0.0); }, 100, 7},
        {"negative gamma", [](TFilterTable* t) { MakeGammaTable(t, -1.0); }, 0, 255},
        {"poster 2", [](TFilterTable* t) { MakePosterTable(t, 2); }, 127, 0},
        {"poster 2", [](TFilterTable* t) { MakePosterTable(t, 2); }, 128, 255},
        {"poster 3", [](TFilterTable* t) { MakePosterTable(t, 3); }, 0, 0},
        {"poster 3", [](TFilterTable* t) { MakePosterTable(t, 3); }, 100, 127},
        {"poster 3", [](TFilterTable* t) { MakePosterTable(t, 3); }, 255, 255},
        {"poster 26 keeps white", [](TFilterTable* t) { MakePosterTable(t, 26); }, 250, 255},
        {"poster 1 counts as 2", [](TFilterTable* t) { MakePosterTable(t, 1); }, 128, 255},
        {"poster 0 counts as 2", [](TFilterTable* t) { MakePosterTable(t, 0); }, 127, 0},
        {"poster 1000", [](TFilterTable* t) { MakePosterTable(t, 1000); }, 77, 77},
        {"multiply 0", [](TFilterTable* t) { MakeMulTable(t, 0); }, 255, 0},
        {"multiply 50", [](TFilterTable* t) { MakeMulTable(t, 50); }, 255, 127},
        {"multiply 100", [](TFilterTable* t) { MakeMulTable(t, 100); }, 133, 133},
        {"multiply 300", [](TFilterTable* t) { MakeMulTable(t, 300); }, 84, 252},
        {"multiply 300", [](TFilterTable* t) { MakeMulTable(t, 300); }, 85, 255},
        {"multiply -20", [](TFilterTable* t) { MakeMulTable(t, -20); }, 200, 0},
        {"multiply huge", [](TFilterTable* t) { MakeMulTable(t, 2000000000); }, 1, 255},
        {"curve above 255", [&](TFilterTable* t) { MakeCurveTable(t, wild); }, 200, 255},
        {"curve below 0", [&](TFilterTable* t) { MakeCurveTable(t, wild); }, 10, 0},
        {"curve truncates", [&](TFilterTable* t) { MakeCurveTable(t, wild); }, 20, 20},
    };
    for (const Case& c : cases) {
        // Several rows share a name, so the input value is added to tell them apart in a failure
        // message.
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.v));
        EXPECT_EQ(MadeTable(c.make)[size_t(c.v)], c.entry);
    }
}

// Posterising puts each input into one of n equal bins and the bins on n evenly spaced levels:
// bin floor(v n / 255), level floor(bin x 255 / (n - 1)), the top bin (v = 255 alone) on white.
TEST(FilterTableMakers, PosteriseHasEqualBinsOnEvenLevelsForEveryCount) {
    // Starts at 2 because the expected level divides by n - 1.
    for (int n = 2; n <= 256; ++n) {
        const TFilterTable table = MadeTable([n](TFilterTable* t) { MakePosterTable(t, n); });
        for (int v = 0; v < 256; ++v) {
            // Only v = 255 needs the cap: 255 x n / 255 is n, one past the last bin. With n = 3,
            // 254 gives 762 / 255 = 2 and 255 gives 3, brought back to 2.
            const int bin = std::min(v * n / 255, n - 1);
            ASSERT_EQ(table[size_t(v)], bin * 255 / (n - 1)) << n << " steps at " << v;
        }
    }
    // With 256 steps, v x 256 / 255 truncates to v for v below 255, the cap holds 255 at 255, and
    // levels lie 1 apart, so nothing changes.
    const TFilterTable identity = MadeTable([](TFilterTable* t) { MakePosterTable(t, 256); });
    for (int v = 0; v < 256; ++v) EXPECT_EQ(identity[size_t(v)], v);
}

// Our levels and multiply against ImageMagick's over a ramp of every grey.
TEST(FilterTableMakers, LevelsAndMultiplyMatchImageMagick) {
    test::TempFolder dir;
    std::vector<unsigned char> ramp(256);
    // The byte at position v has value v, so position v of the converted output compares directly
    // with table entry v.
    for (int v = 0; v < 256; ++v) ramp[size_t(v)] = uint8_t(v);
    test::WriteBytes(dir / "ramp.gray", ramp);
    struct Case {
        // Percentages are of 255: 10 / 255 is 3.92157%, 200 / 255 is 78.43137%, and 20% and 60%
        // are 51 and 153. The multiply factor 0.5 corresponds to 50 in MakeMulTable, which takes
        // percent.
        const char* magick;
        std::function<void(TFilterTable*)> make;
    } const cases[] = {
        {"-level 3.92157%,78.43137%", [](TFilterTable* t) { MakeLevelTable(t, Level(10, 200, 0, 255)); }},
        {"-level 3.92157%,78.43137%,0.5",
         [](TFilterTable* t) { MakeLevelTable(t, Level(10, 200, 0, 255, 0.5)); }},
        {"+level 20%,60%", [](TFilterTable* t) { MakeLevelTable(t, Level(0, 255, 51, 153)); }},
        {"-evaluate multiply 0.5", [](TFilterTable* t) { MakeMulTable(t, 50); }},
        {"-evaluate multiply 3", [](TFilterTable* t) { MakeMulTable(t, 300); }},
        {"-evaluate multiply 0", [](TFilterTable* t) { MakeMulTable(t, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magick);
        // Raw gray data has no header, so size and depth must be given for the input; the output
        // comes back on stdout as one byte per pixel.
        const std::string theirs =
            test::RunCommand("convert -size 256x1 -depth 8 gray:'" + (dir / "ramp.gray").string() + "' " +
                             c.magick + " -depth 8 gray:-");
        // Must come before the loop: a failed command may return fewer bytes, and indexing would
        // run past the end.
        ASSERT_EQ(theirs.size(), 256u);
        const TFilterTable ours = MadeTable(c.make);
        // Char may be signed, so the cast keeps a grey of 200 from reading as -56. The tolerance
        // of 1 covers rounding: half of 255 is 127.5, which our table truncates to 127 and a
        // rounding tool makes 128.
        for (int v = 0; v < 256; ++v)
            EXPECT_NEAR(ours[size_t(v)], uint8_t(theirs[size_t(v)]), 1) << "at " << v;
    }
}

} // namespace
} // namespace kiln
