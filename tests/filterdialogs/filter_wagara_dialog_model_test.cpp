// The Japanese pattern dialog's decisions without a window: the mipmap level of a preview, the
// rest a slider needs before it is previewed, the random colours, and which tile each list
// entry draws.
#include "app/filterdialogs/filter_japanese_pattern_dialog_model.h"

#include "core/base/random.h"
#include "core/filters/wagara.h"
#include "core/image/image32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace kiln {
namespace {

// Checks the pattern dialog's model by direct calls, with ticks, sizes and colours passed in as
// plain values, so no timer or window takes part. The level test covers a free function; the
// others set up a CWagaraDialogModel, move its state through SliderMoved, Shown, Randomize or
// Swap, and read the result. Tiles from Generate are compared pixel by pixel with ones drawn by
// calling the CWagara generators directly.
TEST(WagaraPreviewLevel, HalfAZoomStepPerLevelAndNoneBelowTheLast) {
    // Level n serves zooms from 1/2^n down to, but not including, half of that: 0.5 and 0.3 take
    // level 1, 0.25 takes level 2. 0.0079 is just above 1/128 and still gets level 6 at 1/64,
    // while 0.005 gets no level.
    const struct {
        double zoom;
        bool drawn;
        int level;
        double scale;
    } cases[] = {{1.0, true, 0, 1.0},         {0.5001, true, 0, 1.0},      {0.5, true, 1, 0.5},
                 {0.3, true, 1, 0.5},         {0.25, true, 2, 0.25},       {0.2, true, 2, 0.25},
                 {0.0079, true, 6, 0.015625}, {0.5 / 128, false, -1, 1.0}, {0.005, false, -1, 1.0}};
    for (const auto& c : cases) {
        // Starting values that no case expects, so both outputs must be written even when the
        // answer is false, where they become -1 and 1.0.
        int level = 99;
        double scale = 0;
        EXPECT_EQ(WagaraPreviewLevel(c.zoom, &level, &scale), c.drawn) << c.zoom;
        EXPECT_EQ(level, c.level) << c.zoom;
        // Exact comparison holds because the scales are powers of two, which a double stores
        // without rounding.
        EXPECT_EQ(scale, c.scale) << c.zoom;
    }
}

TEST(WagaraDialogModel, ASliderIsPreviewedOnceAfterMoreThan200msOfRest) {
    CWagaraDialogModel model;
    // The first move comes at 0xFFFFFF64, where adding 200 wraps to 44. A test of the form now >
    // last + 200 would call the preview due at once; the unsigned difference now - last stays
    // right.
    uint32_t now = 0xFFFFFF00u; // the tick wraps during the test
    EXPECT_FALSE(model.PreviewDue(now)) << "nothing moved";
    // A drag: a step every 100 ms, a timer tick after each.
    for (int i = 0; i < 5; ++i) {
        now += 100;
        model.SliderMoved(now);
        EXPECT_FALSE(model.PreviewDue(now));
    }
    now += 100;
    EXPECT_FALSE(model.PreviewDue(now));
    // The last move was at tick 244 after the wrap and this is 444, a rest of exactly 200.
    now += 100;
    EXPECT_FALSE(model.PreviewDue(now)) << "200 ms is not more than 200";
    now += 1;
    // A true answer also clears the pending move, so asking is not free of effect: a caller that
    // drops the answer loses that preview.
    EXPECT_TRUE(model.PreviewDue(now));
    EXPECT_FALSE(model.Pending());
    now += 100;
    EXPECT_FALSE(model.PreviewDue(now)) << "once per rest";
}

TEST(WagaraDialogModel, ShowingSeedsTheRandomColoursWhichNeverReach255) {
    const TBpp32 black{0, 0, 0, 255}, white{255, 255, 255, 255};
    std::set<int> seen;
    // 429 ticks with six channels each give 2574 draws for 255 possible values. As the tick seeds
    // them, the coverage check below comes out the same on every run.
    for (uint32_t tick = 0; tick < 3000; tick += 7) {
        CWagaraDialogModel model;
        model.Shown(black, white, tick);
        model.Randomize();
        for (const TBpp32& c : {model.fg, model.bg}) {
            EXPECT_EQ(c.a, 255);
            for (int channel : {c.r, c.g, c.b}) {
                EXPECT_LT(channel, 255) << "tick " << tick;
                seen.insert(channel);
            }
        }
        // The same tick gives the same colours, whatever the thread drew in between.
        CWagaraDialogModel again;
        // Moves the thread's random sequence on, so equal colours below prove that Shown seeds it
        // again.
        NRand();
        again.Shown(black, white, tick);
        again.Randomize();
        EXPECT_EQ(again.fg, model.fg);
        EXPECT_EQ(again.bg, model.bg);
    }
    EXPECT_EQ(seen.size(), 255u) << "every value 0..254 is drawn";

    CWagaraDialogModel model;
    // Alphas of 0 and 7 go in to show that both colours are made opaque; the background's is seen
    // once Swap has brought it to the front.
    model.Shown(TBpp32{1, 2, 3, 0}, TBpp32{4, 5, 6, 7}, 1);
    EXPECT_EQ(model.fg, (TBpp32{1, 2, 3, 255})) << "opaque";
    model.Swap();
    EXPECT_EQ(model.fg, (TBpp32{4, 5, 6, 255}));
    EXPECT_EQ(model.bg, (TBpp32{1, 2, 3, 255}));
}

bool SameAsPlain(const CImageTile32& tile, const CImage32& plain) {
    // Sizes are compared first, as the loop below takes its bounds from the plain image alone.
    if (tile.Width() != plain.width || tile.Height() != plain.height) return false;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            if (tile.PixelGet(x, y) != plain.PixelGetNC(x, y)) return false;
    return true;
}

// Each list entry draws its generator: arrows and tortoise shell at half the size, the density
// only for polka dots, a transparent background as colour 0.
TEST(WagaraDialogModel, EachEntryDrawsItsTile) {
    // The six colour channels all differ, so a swapped colour or channel cannot pass unnoticed.
    const TBpp32 fg{10, 20, 30, 255}, bg{200, 210, 220, 255};
    using Draw = std::function<void(CImage32&, TBpp32)>;
    // An odd size shows which way halving rounds: 45 / 2 gives the 22 passed to the entries drawn
    // at half size.
    const int s = 45, d = 70;
    // The position in this array is the model's type id, so the order has to follow the dialog's
    // list. An entry left out at the end would be an empty function, which throws when called.
    const Draw draws[CWagaraDialogModel::kTypeCount] = {
        [&](CImage32& i, TBpp32 b) { CWagara::Seigaiha(i, s, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::HishiSeigaiha(i, s, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Sippou(i, s, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Sangi(i, s, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Yagasuri(i, 22, fg, b, false, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Yagasuri(i, 22, fg, b, true, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Uroko(i, s, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Chidori(i, s, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Mizutama(i, s, fg, b, d, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Suribitta(i, s, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Kikkou(i, 22, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Ichimatsu(i, s, fg, b); },
        [&](CImage32& i, TBpp32 b) { CWagara::Asanoha(i, s, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Tatewaku(i, s, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Hundou(i, s, fg, b, true); },
        [&](CImage32& i, TBpp32 b) { CWagara::Sayagata(i, s, fg, b, true); },
    };
    CWagaraDialogModel model;
    model.size = s;
    model.density = d;
    model.fg = fg;
    model.bg = bg;
    for (int id = 0; id < CWagaraDialogModel::kTypeCount; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        model.type = id;
        for (bool transparent : {false, true}) {
            model.transparentBG = transparent;
            CImage32 expected;
            // Transparent means all four channels zero, not the chosen background with its alpha
            // removed.
            draws[id](expected, transparent ? TBpp32{0, 0, 0, 0} : bg);
            CImageTile32 tile;
            tile.Resize(3, 3); // whatever it held before
            ASSERT_TRUE(model.Generate(tile));
            EXPECT_TRUE(SameAsPlain(tile, expected)) << "transparent " << transparent;
        }
        // The loop above leaves this true; the density comparison is made on the opaque pattern.
        model.transparentBG = false;
        CImageTile32 before, otherDensity;
        model.Generate(before);
        model.density = 20;
        model.Generate(otherDensity);
        // Put back for the next id, whose expected tile is drawn with density 70 again.
        model.density = d;
        bool same = true;
        for (int y = 0; y < before.Height() && same; ++y)
            for (int x = 0; x < before.Width() && same; ++x)
                same = before.PixelGet(x, y) == otherDensity.PixelGet(x, y);
        EXPECT_EQ(same, id != CWagaraDialogModel::kPolkaDots) << "the density counts for polka dots only";
    }
    // One past the last valid id: Generate has to refuse it by returning false.
    model.type = CWagaraDialogModel::kTypeCount;
    CImageTile32 tile;
    EXPECT_FALSE(model.Generate(tile)) << "the fence weave is not offered";
}

} // namespace
} // namespace kiln
