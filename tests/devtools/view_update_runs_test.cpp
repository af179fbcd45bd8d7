// The repaint benchmarks on a small page and view with a window that counts what it is shown:
// their lines, the switches they leave, and a page they refuse.
#include "app/devtools/view_update_runs.h"

#include "core/base/parallel.h"
#include "core/base/view_window.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_merged.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"
#include "core/view/manga_view.h"

#include <gtest/gtest.h>

#include <regex>

namespace kiln {
namespace {

// Drops the pixels and the rectangle and keeps only the count, so the tests can tell how often a
// repaint reached the window, not what it showed.
class CountingWindow : public CViewWindow {
public:
    void Present(const TWindowPixels&, const NRECT&) override { ++presents; }
    int presents = 0;
};

// Every test starts from a 600 x 400 page with one evenly filled layer, seen through a 300 x 200
// view. The benchmarks change the multi-thread switch, which outlives the fixture, so its value is
// read first in SetUp and put back in TearDown.
class ViewUpdateBench : public ::testing::Test {
protected:
    void SetUp() override {
        wasMultiThread = NMultiThread();
        ASSERT_TRUE(page.Initialize(600, 400));
        int index = 0;
        page.AddLayer32(&index, false, false)->img32.Fill(Bpp32(0xFF336699u));
        view.Initialize(&page);
        view.ResizeView(300, 200);
    }
    void TearDown() override { NSetMultiThread(wasMultiThread); }

    // The label of each line, or the line itself when it times nothing.
    static std::vector<std::string> Labels(const std::vector<std::string>& lines) {
        // Timings differ from run to run, so only the text before the number is compared: "merged:
        // 12 ms" becomes "merged: ". A heading such as "Single Thread" and an empty line do not
        // match and pass through whole.
        static const std::regex timed("(.*: )-?[0-9]+ ms");
        std::vector<std::string> labels;
        std::smatch match;
        for (const std::string& line : lines)
            labels.push_back(std::regex_match(line, match, timed) ? match[1].str() : line);
        return labels;
    }
    // Walks the whole tile grid of the merged cache and gives up at the first stale tile.
    bool TilesUpToDate() const {
        for (int row = 0; row < page.mergedPart->merged.Rows(); ++row)
            for (int col = 0; col < page.mergedPart->merged.Cols(); ++col)
                if (!page.mergedPart->TileUpToDate(col, row)) return false;
        return true;
    }

    // The order of these members matters: the page is given the address of system, and target is
    // built from the four objects above it, so each must already exist when the next is
    // constructed.
    bool wasMultiThread = true;
    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CMangaView view;
    CountingWindow window;
    TViewUpdateTarget target{page, view, window, system};
};

TEST_F(ViewUpdateBench, WithoutADocumentBothSayNoActiveChild) {
    // A null target is how a caller says that no document is open. The run then returns this one
    // line and times nothing.
    EXPECT_EQ(RunUpdateViewMBench(nullptr), std::vector<std::string>{"No Active Child"});
    EXPECT_EQ(RunUpdateViewSCBench(nullptr), std::vector<std::string>{"No Active Child"});
}

TEST_F(ViewUpdateBench, MergedRunBuildsTheCacheTimesFourRepaintsAndGivesBothSwitchesBack) {
    struct TCase {
        bool cached, multiThread;
    };
    // The two cases set the switches opposite ways, so a run that left either one at a fixed value
    // would fail in one of them.
    for (const TCase c : {TCase{false, true}, TCase{true, false}}) {
        page.mergedPart->enabled = c.cached;
        // Makes the cache stale first, so that tiles found up to date afterwards must have been
        // rebuilt by the run.
        page.mergedPart->AddDirty();
        NSetMultiThread(c.multiThread);
        // Both cases share one window, so the count has to start again for each.
        window.presents = 0;
        const std::vector<std::string> labels = Labels(RunUpdateViewMBench(&target));
        EXPECT_EQ(labels, (std::vector<std::string>{
                              "merged: ", "no cache: ", "cached: ", "no cache (MT): ", "cached (MT): "}));
        EXPECT_TRUE(TilesUpToDate());
        EXPECT_EQ(page.mergedPart->enabled, c.cached);
        EXPECT_EQ(NMultiThread(), c.multiThread);
        EXPECT_EQ(window.presents, 5) << "four timed repaints and the one after";
    }
}

TEST_F(ViewUpdateBench, ScrollCacheRunRepaintsFourTimesPerModeAndLeavesTheCacheOn) {
    // Starts with the scroll cache off, so finding it on at the end shows that the run switched it
    // on. The multi-thread switch, in contrast, must come back as it was.
    system.useScrollCache = false;
    NSetMultiThread(false);
    const std::vector<std::string> labels = Labels(RunUpdateViewSCBench(&target));
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Single Thread", "No SC: ", "SC: ", "SC: ", "SC Disabled: ", "",
                                        "Multi Thread", "No SC: ", "SC: ", "SC: ", "SC Disabled: "}));
    // Four timed lines in each of the two modes; the headings and the blank line between them
    // repaint nothing.
    EXPECT_EQ(window.presents, 8);
    EXPECT_TRUE(system.useScrollCache);
    EXPECT_FALSE(NMultiThread());
}

TEST_F(ViewUpdateBench, AShownVectorObjectIsRefusedAndNothingChanges) {
    int index = 0;
    page.AddVector(page.AddLayerVector(&index, false), 0)->m_prop.m_type = VectorText;
    // The refusal depends on an object that counts as visible, so this is made sure of before the
    // run.
    ASSERT_EQ(page.VisibleVectorObjectNum(), 1);
    system.useScrollCache = false;
    EXPECT_EQ(RunUpdateViewSCBench(&target), std::vector<std::string>{"Bad Test Data"});
    // A full run leaves this switch on, so finding it still off, with nothing presented, shows
    // that the page was refused before any work began.
    EXPECT_FALSE(system.useScrollCache);
    EXPECT_EQ(window.presents, 0);
}

} // namespace
} // namespace kiln
