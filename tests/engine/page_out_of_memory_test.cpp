// Page edits that run out of memory: every pixel allocation of each edit fails in turn, and the
// edit either answers false with the page exactly as it was, or answers true with the page
// exactly as the edit leaves it with memory to spare; never true with tiles lost.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/image/image_malloc.h"
#include "tests/engine/page_dump.h"
#include "tests/engine/rich_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kiln {
namespace {

using test::DumpPage;
using test::FirstDifference;
using test::TPageDump;

using TPageEdit = std::function<bool(CMangaEngine&)>;

// Runs the edit on a fresh rich page (changed first by setUp) with the k-th pixel allocation
// failing, for k = 0, 1, ... until a run meets no failure.
void AtEveryFailurePoint(
    const char* name, const TPageEdit& edit,
    const std::function<void(CMangaEngine&)>& setUp = [](CMangaEngine&) {}) {
    // The reference page goes through the edit with no failure armed, and its dump is what each
    // successful run below must match. ASSERT_TRUE returns only from this helper, so a test that
    // calls it in a loop goes on to its next edit.
    CMangaEngine reference(nullptr, nullptr);
    test::BuildRichPage(reference);
    setUp(reference);
    ASSERT_TRUE(edit(reference)) << name << " fails with memory to spare";
    const TPageDump done = DumpPage(reference);
    // The loop has no bound of its own. Each turn lets one more allocation through before the
    // failure, so it ends once the edit makes no more allocations than that. With three
    // allocations, runs 0, 1 and 2 fail and run 3 meets no failure.
    for (int after = 0;; ++after) {
        CMangaEngine page(nullptr, nullptr);
        test::BuildRichPage(page);
        setUp(page);
        const TPageDump before = DumpPage(page);
        // The counter is compared with its earlier value and never reset, so a difference after
        // the edit means that the failure point was reached.
        const uint64_t failures = NImageMallocFailures();
        // Armed only once the page is built, set up and dumped, so that the failure falls inside
        // the edit and not in the preparation.
        NImageMallocFailNext(1, after);
        const bool ok = edit(page);
        // Disarmed before the next dump. In the last run the failure has not been used up and
        // would otherwise hit some later allocation, in the dump or elsewhere.
        NImageMallocFailNext(0);
        const bool failed = NImageMallocFailures() != failures;
        const TPageDump now = DumpPage(page);
        // An edit may meet the failure and still answer true if it finds another way, but the page
        // must then equal the reference in full.
        if (ok) {
            EXPECT_EQ(FirstDifference(now, done), "") << name << ", failure point " << after;
        } else {
            EXPECT_TRUE(failed) << name << " answered false without running out, at " << after;
            EXPECT_EQ(FirstDifference(now, before), "") << name << ", failure point " << after;
        }
        // HasFailure covers the whole running test. After one mismatch, further calls in the same
        // test therefore stop after their first run instead of repeating the report at each point.
        if (!failed || ::testing::Test::HasFailure()) return;
    }
}

TEST(PageOutOfMemory, TurnsLeaveThePageOrTurnItWhole) {
    // The order matters: the index of each name is the kind handed to Rotate.
    const char* names[] = {"turn right", "turn left", "mirror", "flip", "half turn"};
    for (int kind = 0; kind < 5; ++kind)
        AtEveryFailurePoint(names[kind], [kind](CMangaEngine& page) { return page.Rotate(kind, nullptr); });
}

TEST(PageOutOfMemory, TrimAndResampleLeaveThePageOrChangeItWhole) {
    AtEveryFailurePoint("cropping trim", [](CMangaEngine& page) {
        // On the 300 by 200 page this rectangle spans x -40 to 210 and y 30 to 230, so it adds
        // room at the left and bottom while cutting the right and top.
        const NRECT rect(-40, 30, 250, 260);
        return page.Trim(&rect, true, nullptr);
    });
    AtEveryFailurePoint("moving trim", [](CMangaEngine& page) {
        const NRECT rect(50, -20, 200, 200);
        return page.Trim(&rect, false, nullptr);
    });
    // From 300 by 200 to 410 by 170, so one edit both enlarges and shrinks.
    AtEveryFailurePoint("resample", [](CMangaEngine& page) { return page.Resample(410, 170, nullptr); });
}

TEST(PageOutOfMemory, LayerRotateLeavesTheLayerOrTurnsItWhole) {
    // Layers 0, 1 and 2 of the rich page hold 1-, 8- and 32-bit pixels, so each pixel format is
    // covered.
    for (int index : {0, 1, 2})
        AtEveryFailurePoint("layer rotate", [index](CMangaEngine& page) {
            return page.LayerAt(index)->Rotate(0.3, true, nullptr);
        });
}

TEST(PageOutOfMemory, MovesLeaveTheLayerOrMoveItWhole) {
    for (int index : {0, 1, 2})
        AtEveryFailurePoint("move",
                            [index](CMangaEngine& page) { return page.LayerAt(index)->Move(-170, 90); });
}

TEST(PageOutOfMemory, MergeDownLeavesBothLayersOrMergesThem) {
    // The halftone is set in setUp, which runs before the failure is armed and on the reference
    // page too, so only the merge itself is tested.
    const auto toned = [](CMangaEngine& page) { page.LayerAt(1)->SetHalftone(HalftoneCircle, 30, true); };
    AtEveryFailurePoint(
        "merge 32 onto 8", [](CMangaEngine& page) { return page.MergeDownLayer(2); }, toned);
    AtEveryFailurePoint(
        "merge 8 onto 8", [](CMangaEngine& page) { return page.MergeDownLayer(1); },
        [](CMangaEngine& page) {
            // The rich page has a single 8-bit layer in its stack, so the bottom layer is turned
            // into a second one with borrowed pixels.
            page.LayerAt(0)->type = Layer8bpp;
            page.LayerAt(0)->img8.Copy(page.LayerAt(1)->img8);
        });
    AtEveryFailurePoint(
        "merge 1 onto 1", [](CMangaEngine& page) { return page.MergeDownLayer(1); },
        [](CMangaEngine& page) {
            page.LayerAt(1)->type = Layer1bpp;
            page.LayerAt(1)->img1.Copy(page.LayerAt(0)->img1);
            page.LayerAt(1)->Move(-31, 17);
        });
}

TEST(PageOutOfMemory, DepthConversionsLeaveTheLayersOrConvertThemWhole) {
    const auto toned = [](CMangaEngine& page) {
        page.LayerAt(1)->SetHalftone(HalftoneCircle, 30, true);
        page.SetActive(1);
    };
    AtEveryFailurePoint("to 1 bit",
                        [](CMangaEngine& page) { return page.ConvertLayerTo1bpp(page.LayerAt(2), nullptr); });
    AtEveryFailurePoint(
        "toned to 1 bit",
        [](CMangaEngine& page) { return page.ConvertLayerTo1bpp(page.LayerAt(1), nullptr); }, toned);
    AtEveryFailurePoint("to 8 bits", [](CMangaEngine& page) {
        return page.ConvertLayerTo8bpp(page.LayerAt(0), true, nullptr);
    });
    AtEveryFailurePoint("text to 32 bits", [](CMangaEngine& page) {
        return page.ConvertLayerTo32bpp(page.LayerAt(3), nullptr);
    });
    // Edits over several layers can run out after some are already converted. The dump covers the
    // page, so those must be back in their old form as well.
    AtEveryFailurePoint("every layer to colour", [](CMangaEngine& page) { return page.ForceColorLayer(); });
    AtEveryFailurePoint("every layer to grey", [](CMangaEngine& page) { return page.ForceGrayLayer(); });
    AtEveryFailurePoint("over white",
                        [](CMangaEngine& page) { return page.ConvertLayerDisableAlpha(nullptr); });
    AtEveryFailurePoint(
        "tone burnt in", [](CMangaEngine& page) { return page.ConvertFixHalftone(nullptr); }, toned);
}

} // namespace
} // namespace kiln
