/*
 * Checks the conversions of a layer between 1, 8 and 32 bits and the reworkings that keep its
 * type: laying it over white, turning it into line art and burning in its tone. Layers are
 * converted in place: type and pixel store change while the layer keeps its position in the stack.
 * Besides the pixel values, the tests pin down the busy flag, the untouched page after a stopped
 * reworking, and that a burnt or converted tone has the same dots as the displayed one.
 */
#include "core/base/progress.h"
#include "core/base/tick.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "engine/engine_fakes.h"
#include "engine/page_dump.h"
#include "engine/stop_at_report.h"
#include "tests/engine/page_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kiln {
namespace {

using test::BuildStack;
using test::FakeHalftoneCells;

struct ConvertPage : ::testing::Test {
    // One layer of the type, active, on a 256 x 256 page.
    CMangaLayer& Page(TLayerType type) {
        // Sets the page up anew on every call, so a test can run many cases on one page; take the
        // returned reference again after each call.
        BuildStack(page, {{type, 0}});
        page.SetActive(0);
        return *page.LayerAt(0);
    }
    // Declared before the page, so it is constructed first and destroyed last and covers the
    // page's whole life.
    test::HalftoneCellsInstalled installed;
    CMangaEngine page{nullptr, nullptr};
};

TEST_F(ConvertPage, PixelRulesOfEveryConversion) {
    const TBpp32 red = Bpp32(0xFFFF0000), blue = Bpp32(0xFF0000FF);
    // Every reader widens its result to 32 bits, so ink bits, densities and colour words share one
    // column of expected values.
    struct Case {
        const char* name;
        TLayerType from;
        std::function<void(CMangaLayer&)> paint; // at (5, 5)
        std::function<void(CMangaEngine&)> convert;
        std::function<uint32_t(const CMangaLayer&)> read; // at (5, 5)
        uint32_t expected;
    };
    auto set32 = [](uint32_t word) {
        return [word](CMangaLayer& l) { l.img32.PixelSet(5, 5, Bpp32(word)); };
    };
    auto set8 = [](uint8_t d) { return [d](CMangaLayer& l) { l.img8.PixelSet(5, 5, TBpp8{d}); }; };
    auto to1 = [](CMangaEngine& p) { p.ConvertLayerTo1bpp(p.LayerAt(0), nullptr); };
    auto to8 = [](bool applyColor) {
        return [applyColor](CMangaEngine& p) { p.ConvertLayerTo8bpp(p.LayerAt(0), applyColor, nullptr); };
    };
    auto to32 = [](CMangaEngine& p) { p.ConvertLayerTo32bpp(p.LayerAt(0), nullptr); };
    auto read1 = [](const CMangaLayer& l) { return uint32_t(l.img1.PixelGet(5, 5).v); };
    auto read8 = [](const CMangaLayer& l) { return uint32_t(l.img8.PixelGet(5, 5).v); };
    auto read32 = [](const CMangaLayer& l) { return l.img32.PixelGet(5, 5).Word(); };
    auto color8 = [](const CMangaLayer& l) { return l.prop.color.Word(); };
    auto setInk = [](CMangaLayer& l) { l.img1.PixelSet(5, 5, TBpp1{1}); };
    auto redInk = [red](CMangaLayer& l) {
        l.prop.color = red;
        l.img1.PixelSet(5, 5, TBpp1{1});
    };
    // Density is 255 minus brightness: red has a brightness of 0.299 x 255, about 76, and gives
    // 179. Alpha scales it, so black at alpha 128 gives 128. Ink starts at density 128, which is
    // why grey 127 (density 128) is ink and grey 128 (density 127) is paper. Line art moves
    // brightness into alpha and keeps the given colour even where it is fully clear, hence
    // 0x000000FF for white.
    const std::vector<Case> cases = {
        {"grey 127 is ink", Layer32bpp, set32(0xFF7F7F7F), to1, read1, 1},
        {"grey 128 is paper", Layer32bpp, set32(0xFF808080), to1, read1, 0},
        {"black at alpha 128 is ink", Layer32bpp, set32(0x80000000), to1, read1, 1},
        {"black at alpha 127 is paper", Layer32bpp, set32(0x7F000000), to1, read1, 0},
        {"density 127 is paper", Layer8bpp, set8(127), to1, read1, 0},
        {"density 128 is ink", Layer8bpp, set8(128), to1, read1, 1},
        {"red gives 179", Layer32bpp, set32(0xFFFF0000), to8(false), read8, 179},
        {"white gives 0", Layer32bpp, set32(0xFFFFFFFF), to8(false), read8, 0},
        {"black at alpha 128 gives 128", Layer32bpp, set32(0x80000000), to8(false), read8, 128},
        {"red ink with the colour applied", Layer1bpp, redInk, to8(true), read8, 179},
        {"the applied colour becomes black", Layer1bpp, redInk, to8(true), color8, 0xFF000000},
        {"red ink without the colour", Layer1bpp, redInk, to8(false), read8, 255},
        {"the colour stays red", Layer1bpp, redInk, to8(false), color8, 0xFFFF0000},
        {"density 255 is opaque black", Layer8bpp, set8(255), to32, read32, 0xFF000000},
        {"density 128 is black at 128", Layer8bpp, set8(128), to32, read32, 0x80000000},
        {"1-bit ink takes the colour", Layer1bpp, setInk, to32, read32, 0xFF000000},
        {"opaque: empty becomes white", Layer32bpp, [](CMangaLayer&) {},
         [](CMangaEngine& p) { p.ConvertLayerDisableAlpha(nullptr); }, read32, 0xFFFFFFFF},
        {"bright: black is opaque blue", Layer32bpp, set32(0xFF000000),
         [blue](CMangaEngine& p) { p.ConvertLayerBright(blue, nullptr); }, read32, 0xFF0000FF},
        {"bright: white is clear", Layer32bpp, set32(0xFFFFFFFF),
         [blue](CMangaEngine& p) { p.ConvertLayerBright(blue, nullptr); }, read32, 0x000000FF},
    };
    for (const Case& c : cases) {
        CMangaLayer& layer = Page(c.from);
        c.paint(layer);
        c.convert(page);
        EXPECT_EQ(c.read(*page.LayerAt(0)), c.expected) << c.name;
        EXPECT_FALSE(page.busy) << c.name;
    }
    // The layer holds its pixels only in the new store, and the copy follows it.
    CMangaLayer& layer = Page(Layer32bpp);
    layer.img32.PixelSet(44, 7, Bpp32(0xFF000000));
    page.ConvertLayerTo8bpp(&layer, false, nullptr);
    EXPECT_EQ(layer.type, Layer8bpp);
    EXPECT_TRUE(layer.img32.AllocatedRect().IsNull());
    EXPECT_EQ(page.copy8.PixelGet(44, 7).v, 255);
    // Level 1 has half the size, so (44, 7) falls on (22, 3). Only a value above zero is asked
    // for, as the dot shares that pixel with empty neighbours.
    EXPECT_GT(layer.mip8.m_level[1]->PixelGet(22, 3).v, 0);

    // The split lies between 127 and 128: the lighter grey becomes white and the darker one black.
    EXPECT_EQ(CMangaEngine::IgnoredColor(Bpp32(0xFF808080)).Word(), 0xFFFFFFFFu);
    EXPECT_EQ(CMangaEngine::IgnoredColor(Bpp32(0xFF7F7F7F)).Word(), 0xFF000000u);
}

TEST_F(ConvertPage, TextBecomesAPageSized32BitPictureInPlace) {
    CMangaLayer& layer = Page(LayerText);
    layer.img32.Resize(20, 10);
    layer.img32.PixelSet(3, 4, Bpp32(0xFF112233));
    // The text picture is only 20 x 10 and sits at (30, 40) on the page, so its pixel (3, 4) has
    // to land on (33, 44).
    layer.tofsx = 30;
    layer.tofsy = 40;
    page.ConvertLayerTo32bpp(&layer, nullptr);
    EXPECT_EQ(layer.type, Layer32bpp);
    EXPECT_EQ(layer.img32.Width(), 256);
    EXPECT_EQ(layer.img32.PixelGet(33, 44).Word(), 0xFF112233u);
    // A rectangle of one pixel proves that nothing but the painted dot was carried over.
    EXPECT_EQ(layer.img32.AllocatedRectDetail(), NRECT(33, 44, 1, 1));
}

TEST_F(ConvertPage, TypesAConversionDoesNotTakeAreLeftAsTheyAre) {
    struct Case {
        TLayerType type;
        int target;
    };
    // Pairs of layer type and target depth that must do nothing; the last one asks an 8-bit layer
    // to become 8-bit again.
    for (const Case c : {Case{LayerVector, 1},
                         {LayerVector, 8},
                         {LayerVector, 32},
                         {LayerFolder, 32},
                         {Layer64bpp, 32},
                         {Layer64bpp, 1},
                         {LayerText, 1},
                         {LayerText, 8},
                         {Layer8bpp, 8}}) {
        CMangaLayer& layer = Page(c.type);
        // Each of the three stores gets a pixel whatever the type, so a conversion that cleared or
        // rewrote any of them would be caught.
        layer.img32.PixelSet(1, 1, Bpp32(0xFF000000)); // a text picture, or stray pixels
        layer.img8.PixelSet(1, 1, TBpp8{9});
        layer.img64.PixelSet(1, 1, TBpp64{1, 2, 3, 0xFFFF});
        if (c.target == 1) page.ConvertLayerTo1bpp(&layer, nullptr);
        if (c.target == 8) page.ConvertLayerTo8bpp(&layer, true, nullptr);
        if (c.target == 32) page.ConvertLayerTo32bpp(&layer, nullptr);
        EXPECT_EQ(layer.type, c.type) << c.type << " to " << c.target;
        EXPECT_EQ(layer.img32.PixelGet(1, 1).Word(), 0xFF000000u);
        EXPECT_EQ(layer.img8.PixelGet(1, 1).v, 9);
        EXPECT_EQ(layer.img64.PixelGet(1, 1).a, 0xFFFF);
        EXPECT_FALSE(page.busy);
    }
    // The reworkings of the active layer need its type too.
    CMangaLayer& layer = Page(Layer8bpp);
    // The first two need a 32-bit layer. The third takes an 8-bit one but has nothing to burn in
    // without a tone.
    page.ConvertLayerDisableAlpha(nullptr);
    page.ConvertLayerBright(Bpp32(0xFF0000FF), nullptr);
    page.ConvertFixHalftone(nullptr); // no tone
    EXPECT_TRUE(layer.img8.AllocatedRect().IsNull());
}

// RecordBusy receives only the progress information, so the page it watches is passed through this
// global, which must be set before the conversion starts.
CMangaEngine* g_page = nullptr;
std::vector<bool> g_busySeen;
uint32_t g_tick = 0;

bool RecordBusy(CProgressCallbackInfo) {
    g_busySeen.push_back(g_page->busy);
    // True lets the conversion carry on to its end.
    return true;
}

TEST_F(ConvertPage, BusyWhileRunningAndClearAfter) {
    // Every tick a second later, so the throttle lets each report through.
    NSetTickSource([] { return g_tick += 1000; });
    CMangaLayer& layer = Page(Layer32bpp);
    layer.img32.PixelSet(200, 200, Bpp32(0xFF000000));
    g_page = &page;
    page.ConvertLayerTo8bpp(&layer, false, &RecordBusy);
    // Put back before the checks, so a fatal failure below cannot leave the fake clock running for
    // later tests.
    NSetTickSource(nullptr);
    // With no report at all, the count of false entries below would be zero and pass without
    // proof.
    ASSERT_FALSE(g_busySeen.empty());
    EXPECT_EQ(std::count(g_busySeen.begin(), g_busySeen.end(), false), 0);
    EXPECT_FALSE(page.busy);
    EXPECT_EQ(layer.img8.PixelGet(200, 200).v, 255);
}

// The reworkings build their pixels aside and report once per row of cells (the page is four
// cells tall): stopped at any report the page is as it was and nothing is recorded; not stopped,
// the record is asked for once, before the layer changes, and the pixels are those of a run
// without a progress.
TEST_F(ConvertPage, AReworkingStoppedAtAnyReportLeavesThePageAndRecordsNothing) {
    using TRework =
        std::function<bool(CMangaEngine&, TProgressCallback, const CMangaEngine::TConvertRecord&)>;
    const struct {
        const char* what;
        TLayerType type;
        TRework rework;
    } cases[] = {
        {"over white", Layer32bpp,
         [](CMangaEngine& p, TProgressCallback progress, const auto& record) {
             return p.ConvertLayerDisableAlpha(progress, record);
         }},
        {"line art", Layer32bpp,
         [](CMangaEngine& p, TProgressCallback progress, const auto& record) {
             return p.ConvertLayerBright(Bpp32(0xFF0000FF), progress, record);
         }},
        {"tone burnt in", Layer8bpp,
         [](CMangaEngine& p, TProgressCallback progress, const auto& record) {
             return p.ConvertFixHalftone(progress, record);
         }},
    };
    // Cells are 128 pixels tall, so the page height is 4 x 128 = 512 and a full run makes four
    // reports.
    constexpr int kRows = 4;
    const auto build = [](CMangaEngine& p, TLayerType type) {
        BuildStack(p, {{type, 0}}, 256, kRows * 128);
        p.SetActive(0);
        CMangaLayer& layer = *p.LayerAt(0);
        for (int y = 0; y < p.height; ++y)
            for (int x = 20; x < 200; ++x) {
                // The product stays below 2^24, so alpha is 0x80 throughout while the colour
                // varies. Columns 20 to 199 cross the cell border at 128 and leave empty pixels on
                // both sides.
                if (type == Layer32bpp)
                    layer.img32.PixelSet(x, y, Bpp32(0x80000000u | uint32_t(x * 997 + y)));
                if (type == Layer8bpp) layer.img8.PixelSet(x, y, TBpp8{uint8_t(x + y)});
            }
        if (type == Layer8bpp) layer.SetHalftone(HalftoneCircle, 60, true);
        layer.OnUpdate();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMangaEngine reference(nullptr, nullptr);
        build(reference, c.type);
        // Runs without progress and with an empty record function, both of which must be accepted.
        ASSERT_TRUE(c.rework(reference, nullptr, {}));
        // 0 stands for never stopping, 1 to 4 for stopping at that report. Stopping at the fourth
        // must also leave the page alone, so the new pixels may go in only after the last report.
        for (int stopAt = 0; stopAt <= kRows; ++stopAt) {
            SCOPED_TRACE(stopAt);
            CMangaEngine p(nullptr, nullptr);
            build(p, c.type);
            const test::TPageDump before = test::DumpPage(p);
            int records = 0;
            const test::CStopAtReport stop(stopAt);
            // Called while the page still equals its first dump: a record taken here can hold the
            // old state. The counter shows that it is not called twice.
            const bool done = c.rework(p, stop.Callback(), [&] {
                EXPECT_EQ(test::FirstDifference(test::DumpPage(p), before), "");
                return ++records == 1;
            });
            EXPECT_EQ(stop.Reports(), stopAt == 0 ? kRows : stopAt);
            EXPECT_EQ(done, stopAt == 0);
            EXPECT_EQ(records, stopAt == 0 ? 1 : 0);
            // A finished run must match the reference, a stopped one the dump taken before it.
            EXPECT_EQ(
                test::FirstDifference(test::DumpPage(p), stopAt == 0 ? test::DumpPage(reference) : before),
                "");
        }
    }
}

TEST_F(ConvertPage, DisplayConversionAndBurnOfAToneAgreeBitForBit) {
    // No offset, a small one, and one of a full cell, since the dot pattern has to stay aligned
    // when the layer is shifted on the page.
    for (const int offset : {0, -3, -128}) {
        CMangaLayer& layer = Page(Layer8bpp);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) layer.img8.PixelSet(x, y, TBpp8{uint8_t((x * 7 + y * 3) % 256)});
        layer.prop.ofsx = offset;
        layer.prop.ofsy = offset;
        layer.SetHalftone(HalftoneCircle, 60, true);
        // Draws the dots into img1, as for display. They are copied because img1 is written again
        // by the later conversion to 1 bit.
        layer.UpdateHalftone();
        CImageTile1 shown;
        shown.Copy(layer.img1);

        // Burning replaces the densities by 0 and 255, so the originals are kept for the second
        // half of the test.
        CImageTile8 density;
        density.Copy(layer.img8);
        page.ConvertFixHalftone(nullptr);
        // The tone has to be off afterwards: the pixels now hold the dots themselves and must not
        // be screened a second time.
        EXPECT_EQ(layer.prop.halftoneType, HalftoneNone);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const uint8_t burnt = layer.img8.PixelGet(x, y).v;
                ASSERT_TRUE(burnt == 0 || burnt == 255);
                ASSERT_EQ(burnt == 255, shown.PixelGet(x, y).v == 1) << offset << ": " << x << ", " << y;
            }

        // The same tone converted to 1 bit keeps the dots shown.
        layer.img8.Copy(density);
        // Burning switched the tone off, so it is set again with the same values before the layer
        // is converted from its original densities.
        layer.SetHalftone(HalftoneCircle, 60, true);
        page.ConvertLayerTo1bpp(&layer, nullptr);
        EXPECT_EQ(layer.type, Layer1bpp);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(layer.img1.PixelGet(x, y).v, shown.PixelGet(x, y).v)
                    << offset << ": " << x << ", " << y;
    }
}

} // namespace
} // namespace kiln
