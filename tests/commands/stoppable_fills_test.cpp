// The page-wide fills and renderings the progress window's Cancel may stop: the two gradients,
// the mosaic, the cloud, the Japanese pattern's fill and the selection's border. Stopped at any report, the
// page (the page's copy of the layer included), the selection and the history, the step to redo included, are
// byte for byte as before; run to the end under a progress that never stops, they are those of a
// run without one.
#include "commands/command_fixture.h"
#include "core/base/parallel.h"
#include "core/commands/filter_bracket.h"
#include "core/commands/gradient_commands.h"
#include "core/commands/layer_content_commands.h"
#include "core/commands/texture_fill_command.h"
#include "core/filters/cloud_layer.h"
#include "core/filters/dither.h"
#include "core/filters/mosaic.h"
#include "core/filters/mosaic_layer.h"
#include "core/filters/value_noise.h"
#include "engine/stop_at_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kiln {
namespace {

using test::CommandFixture;

using TRun = void (*)(CMangaEvent*, TProgressCallback);

struct TStopCase {
    const char* what;
    TLayerType type;
    TRun run;
    // Does nothing without a selection.
    bool needsSelection = false;
    // Runs on the tile-parallel road as well as on the serial one.
    bool bothRoads = false;
};

void Gradient(CMangaEvent* e, TProgressCallback p) {
    EventFillGrad(e, 10, 20, 230, 360, p);
}

void GradientMap(CMangaEvent* e, TProgressCallback p) {
    CGradMap<TBpp32>& map = e->Control()->gradCustom;
    if (TBpp32* table = map.Allocate())
        for (int i = 0; i < kGradMapSize; ++i)
            table[i] = Bpp32(0xFF000000u | uint32_t(i * 255 / kGradMapSize));
    EventFillGrad2(e, 10, 20, 230, 360, p);
}

void Mosaic(CMangaEvent* e, TProgressCallback p) {
    MosaicActiveLayer(e, 12, 12, MosaicWholeCells, p, "Filter (Mosaic)");
}

void Cloud(CMangaEvent* e, TProgressCallback p) {
    CValueNoiseInfo settings;
    settings.seed = 7;
    CloudActiveLayer(e, *e->Control(), settings, p);
}

// As the Japanese-pattern filter lays its tile: the filter's step pushed just before the fill's.
void PatternFill(CMangaEvent* e, TProgressCallback p) {
    CImageTile32 tile;
    ASSERT_TRUE(tile.Resize(24, 24));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < y; ++x) tile.PixelSet(x, y, Bpp32(0xFFC02040));
    CFilterTextureInfo settings;
    settings.callback = p;
    EventFillTexture(e, &tile, nullptr, nullptr, &settings,
                     [e] { return EventFilterBefore(e, "Filter (Japanese Pattern)"); });
}

void Border(CMangaEvent* e, TProgressCallback p, bool round) {
    EventLayerFillBorder(e, Bpp32(0xFF000000), 2, 6, round, p);
}

const TStopCase kCases[] = {
    {"gradient, 32-bit", Layer32bpp, &Gradient, false, true},
    {"gradient, 8-bit", Layer8bpp, &Gradient, false, true},
    {"gradient, 1-bit", Layer1bpp, &Gradient},
    {"gradient map, 32-bit", Layer32bpp, &GradientMap},
    {"gradient map, 8-bit", Layer8bpp, &GradientMap},
    {"mosaic, 32-bit", Layer32bpp, &Mosaic},
    {"mosaic, 8-bit", Layer8bpp, &Mosaic},
    {"cloud, 32-bit", Layer32bpp, &Cloud},
    {"cloud, 8-bit", Layer8bpp, &Cloud},
    {"pattern, 32-bit", Layer32bpp, &PatternFill, false, true},
    {"pattern, 1-bit", Layer1bpp, &PatternFill, false, true},
    {"border, squared", Layer32bpp, [](CMangaEvent* e, TProgressCallback p) { Border(e, p, false); }, true},
    {"border, rounded", Layer32bpp, [](CMangaEvent* e, TProgressCallback p) { Border(e, p, true); }, true},
};

// A painted layer of the case's depth, active, a selection, and a fill of the layer undone, so
// that a step waits to be redone. The gradient map's table is part of the drawing state and
// counts as set before.
void PaintedPageWithRedo(CommandFixture& f, TLayerType type, bool selected) {
    if (!f.system.dither) f.system.dither = std::make_unique<CDither>();
    CMangaLayer* layer = f.Add(type);
    // Two overlapping boxes: the mosaic's cells across their edges change.
    for (const NRECT& box : {NRECT(20, 10, 200, 360), NRECT(65, 101, 37, 200)}) {
        const bool second = box.x != 20;
        if (type == Layer32bpp) CommandFixture::Paint32(layer, box, second ? 0xFFE0C020 : 0xFF336699);
        if (type == Layer8bpp) CommandFixture::Paint8(layer, box, second ? 40 : 180);
        if (type == Layer1bpp && !second) CommandFixture::Paint1(layer, box);
    }
    if (selected) f.Select(NRECT(30, 40, 150, 300));
    f.page.UpdateCopy();
    EventLayerFill(&f.event, Bpp32(0xFF00FF00));
    f.Undo();
    f.page.UpdateCopy();
    ASSERT_TRUE(f.undo.CanRedo());
}

// The reports to stop at: every one of a run of a few dozen; of a run reporting per row, the
// first few, some spread over the run, and the last.
std::set<int> StopPoints(int reports) {
    std::set<int> points;
    const int every = reports <= 64 ? 1 : reports / 8;
    for (int i = 1; i <= std::min(reports, 4); ++i) points.insert(i);
    for (int i = 1; i <= reports; i += every) points.insert(i);
    points.insert(reports);
    return points;
}

// The page's copies of the active layer, which a gradient draws into first, pixel by pixel.
std::vector<uint32_t> CopyOf(const CMangaEngine& page) {
    std::vector<uint32_t> words;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            words.push_back(page.copy32.PixelGet(x, y).Word());
            words.push_back(page.copy8.PixelGet(x, y).v);
            words.push_back(page.copy1.PixelGet(x, y).v);
        }
    return words;
}

void CheckStops(const TStopCase& c, bool selected) {
    constexpr int kWidth = 256, kHeight = 384;
    CommandFixture reference(kWidth, kHeight);
    PaintedPageWithRedo(reference, c.type, selected);
    c.run(&reference.event, nullptr);
    ASSERT_TRUE(reference.undo.CanUndo()) << "the run records its step";
    int reports = 0;
    {
        CommandFixture f(kWidth, kHeight);
        PaintedPageWithRedo(f, c.type, selected);
        const test::TPageDump before = f.Dump();
        {
            const test::CStopAtReport never(0);
            c.run(&f.event, never.Callback());
            reports = never.Reports();
        }
        EXPECT_NE(test::FirstDifference(f.Dump(), before), "");
        EXPECT_EQ(test::FirstDifference(f.Dump(), reference.Dump()), "");
        EXPECT_TRUE(test::History(f.undo) == test::History(reference.undo));
    }
    ASSERT_GE(reports, 1);
    for (const int stopAt : StopPoints(reports)) {
        SCOPED_TRACE("stopped at report " + std::to_string(stopAt) + " of " + std::to_string(reports));
        CommandFixture f(kWidth, kHeight);
        PaintedPageWithRedo(f, c.type, selected);
        const test::TPageDump before = f.Dump();
        const test::THistory history = test::History(f.undo);
        const std::vector<uint32_t> copy = CopyOf(f.page);
        {
            const test::CStopAtReport stop(stopAt);
            c.run(&f.event, stop.Callback());
            EXPECT_EQ(stop.Reports(), stopAt) << "nothing reports after the stop";
        }
        EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
        EXPECT_TRUE(test::History(f.undo) == history);
        EXPECT_TRUE(CopyOf(f.page) == copy) << "the page's copy is the layer again";
    }
}

TEST(StoppableFillsTest, StoppedAtAnyReportEverythingIsAsBefore) {
    for (const TStopCase& c : kCases)
        for (const bool selected : {true, false}) {
            if (!selected && c.needsSelection) continue;
            for (const bool threads : {true, false}) {
                if (!threads && !c.bothRoads) continue;
                SCOPED_TRACE(std::string(c.what) + (selected ? ", selected" : ", whole layer") +
                             (threads ? "" : ", serial"));
                NSetMultiThread(threads);
                CheckStops(c, selected);
            }
        }
    NSetMultiThread(true);
}

} // namespace
} // namespace kiln
