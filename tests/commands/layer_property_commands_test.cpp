// The property switches of one or several layers and the depth conversions.
#include "commands/command_fixture.h"
#include "core/commands/layer_property_commands.h"
#include "core/commands/page_commands.h"
#include "engine/stop_at_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kiln {
namespace {

using test::CommandFixture;

TEST(LayerPropertyTest, SeveralSelectedTakeTheActiveLayersNegationUnderOneRecord) {
    CommandFixture f;
    f.Add(Layer32bpp)->prop.clipping = true;
    f.Add(Layer32bpp);
    f.page.layers.set_selected(0, true);
    EventLayerClipping(&f.event);
    EXPECT_TRUE(f.page.LayerAt(0)->prop.clipping);
    EXPECT_TRUE(f.page.LayerAt(1)->prop.clipping);
    EXPECT_EQ(f.undo.m_revision, 1u);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Clipping2");
}

TEST(LayerPropertyTest, ClippingPassesOverLayersInClosedFoldersTheLockDoesNot) {
    CommandFixture f;
    f.BuildBase();
    f.page.LayerAt(4)->SetOpenFolder(false);
    f.page.layers.set_selected(3, true);
    EventLayerClipping(&f.event);
    EXPECT_TRUE(f.page.LayerAt(5)->prop.clipping);
    EXPECT_FALSE(f.page.LayerAt(3)->prop.clipping);
    EXPECT_EQ(f.undo.NextUndo()->m_indices, (std::vector<int>{3, 5}));
    EventLayerLocked(&f.event);
    EXPECT_TRUE(f.page.LayerAt(3)->prop.locked);
    EXPECT_TRUE(f.page.LayerAt(5)->prop.locked);
}

TEST(LayerPropertyTest, OpacityOfOneLayerIsStoredUnderItsLabel) {
    CommandFixture f;
    f.Add(Layer32bpp);
    EventLayerAlpha(&f.event, 128);
    EXPECT_EQ(f.page.ActiveLayer()->prop.alpha, 128);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Opacity");
}

TEST(LayerConvertTest, AOneBitLayerKeepsItsColourAsDensityOnlyWhenAsked) {
    for (const bool keep : {true, false}) {
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer1bpp);
        CommandFixture::Paint1(layer, NRECT(10, 10, 5, 5));
        layer->prop.color = Bpp32(0xFFFF0000);
        EventLayerConvert8(&f.event, keep, nullptr);
        ASSERT_EQ(layer->type, Layer8bpp);
        EXPECT_EQ(layer->img8.PixelGet(12, 12).v, keep ? 179 : 255);
        EXPECT_EQ(layer->prop.color.Word(), keep ? 0xFF000000u : 0xFFFF0000u);
    }
}

TEST(LayerConvertTest, ALayerOfTheTargetDepthIsRecordedAndLeftAlone) {
    CommandFixture f;
    CommandFixture::Paint8(f.Add(Layer8bpp), NRECT(10, 10, 5, 5), 90);
    const test::TPageDump before = f.Dump();
    EventLayerConvert8(&f.event, false, nullptr);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer (to 8bpp)");
    EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
}

// A layer of the type over every row of cells of a page five cells tall, and a redo step in the
// history, which a stopped conversion must keep.
CMangaLayer* PaintedWithRedo(CommandFixture& f, TLayerType type) {
    CMangaLayer* layer = f.Add(type);
    const NRECT r(20, 10, 200, 600);
    if (type == Layer32bpp) CommandFixture::Paint32(layer, r, 0xC0306090);
    if (type == Layer8bpp) CommandFixture::Paint8(layer, r, 140);
    if (type == Layer1bpp) CommandFixture::Paint1(layer, r);
    layer->prop.color = Bpp32(0xFFFF0000);
    EventLayerAlpha(&f.event, 100);
    f.Undo();
    return layer;
}

// The depth changes report once per row of cells. Stopped at any report, the page and the history
// are as before; not stopped, page and history are those of a conversion without a progress.
TEST(LayerConvertTest, StoppedAtAnyReportThePageAndTheHistoryStayAsBefore) {
    using TConvert = void (*)(CMangaEvent*, TProgressCallback);
    struct Case {
        const char* what;
        TLayerType from, to;
        TConvert convert;
    };
    const Case cases[] = {
        {"32 to 1", Layer32bpp, Layer1bpp,
         [](CMangaEvent* e, TProgressCallback p) { EventLayerConvert1(e, p); }},
        {"32 to 8", Layer32bpp, Layer8bpp,
         [](CMangaEvent* e, TProgressCallback p) { EventLayerConvert8(e, false, p); }},
        {"1 to 8, colour kept", Layer1bpp, Layer8bpp,
         [](CMangaEvent* e, TProgressCallback p) { EventLayerConvert8(e, true, p); }},
        {"8 to 32", Layer8bpp, Layer32bpp,
         [](CMangaEvent* e, TProgressCallback p) { EventLayerConvert32(e, p); }},
    };
    constexpr int kRows = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandFixture reference(256, 640);
        PaintedWithRedo(reference, c.from);
        c.convert(&reference.event, nullptr);
        for (int stopAt = 0; stopAt <= kRows; ++stopAt) {
            SCOPED_TRACE(stopAt);
            CommandFixture f(256, 640);
            const CMangaLayer* layer = PaintedWithRedo(f, c.from);
            const test::TPageDump before = f.Dump();
            const test::THistory history = test::History(f.undo);
            {
                const test::CStopAtReport stop(stopAt);
                c.convert(&f.event, stop.Callback());
                EXPECT_EQ(stop.Reports(), stopAt == 0 ? kRows : stopAt);
            }
            if (stopAt == 0) {
                EXPECT_EQ(layer->type, c.to);
                EXPECT_EQ(test::FirstDifference(f.Dump(), reference.Dump()), "");
                EXPECT_TRUE(test::History(f.undo) == test::History(reference.undo));
            } else {
                EXPECT_EQ(layer->type, c.from);
                EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
                EXPECT_TRUE(test::History(f.undo) == history);
            }
        }
    }
}

// Image size to percent of each side, under the record the command makes.
bool ResampleRecorded(CommandFixture& f, TProgressCallback progress, int percent) {
    return f.page.Resample(f.page.width * percent / 100, f.page.height * percent / 100, progress,
                           [&] { return f.undo.PushUndoCore(f.page, "Resolution"); });
}

// The page-sized edits that build their new pixels aside and make their record once they are
// whole: image size, crop and canvas size (the whole page), the layer stretch and free turn. They
// report per batch of cells or per row; stopped at a report, the page, its size, its selection and the
// history (the step to redo too) are as before; not stopped, as after a run without a progress.
TEST(CanvasStopTest, StoppedAtAnyReportThePageItsSelectionAndTheHistoryStayAsBefore) {
    using TEdit = bool (*)(CommandFixture&, TProgressCallback);
    const struct {
        const char* what;
        TEdit edit;
    } cases[] = {
        {"image size to half",
         [](CommandFixture& f, TProgressCallback p) { return ResampleRecorded(f, p, 50); }},
        {"image size to double",
         [](CommandFixture& f, TProgressCallback p) { return ResampleRecorded(f, p, 200); }},
        {"layer stretch to double",
         [](CommandFixture& f, TProgressCallback p) {
             CMangaLayer* layer = f.page.ActiveLayer();
             return layer->Resample(2.0, 2.0, false, p, [&] {
                 return f.undo.PushUndoLayer(layer, f.page.ActiveIndex(), "Layer (Resize)");
             });
         }},
        {"layer turned freely",
         [](CommandFixture& f, TProgressCallback p) {
             CMangaLayer* layer = f.page.ActiveLayer();
             return layer->Rotate(0.5, true, p, [&] {
                 return f.undo.PushUndoLayer(layer, f.page.ActiveIndex(), "Layer (Rotate)");
             });
         }},
        {"crop to the selection",
         [](CommandFixture& f, TProgressCallback p) {
             return EventTrim(&f.event, true, p, [&] { return f.undo.PushUndoCore(f.page, "Trimming"); }) !=
                    0;
         }},
        {"canvas size grown from the centre",
         [](CommandFixture& f, TProgressCallback p) {
             return f.page.Resize(300, 290, 4, true, p,
                                  [&] { return f.undo.PushUndoCore(f.page, "Resize"); });
         }},
    };
    // The base page with a selection and a step to redo.
    const auto build = [](CommandFixture& f) {
        f.BuildBase();
        f.Select(NRECT(40, 30, 150, 170));
        EventLayerAlpha(&f.event, 100);
        f.Undo();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CommandFixture reference;
        build(reference);
        ASSERT_TRUE(c.edit(reference, nullptr));
        int reports = 0;
        {
            CommandFixture f;
            build(f);
            const test::CStopAtReport count(0);
            ASSERT_TRUE(c.edit(f, count.Callback()));
            reports = count.Reports();
            EXPECT_EQ(test::FirstDifference(f.Dump(), reference.Dump()), "");
            EXPECT_TRUE(test::History(f.undo) == test::History(reference.undo));
        }
        ASSERT_GT(reports, 1);
        // A row-by-row stretch reports hundreds of times: the first, a dozen spread over them and
        // the last (the selection's, where there is one).
        std::vector<int> stops;
        for (int stopAt = 1; stopAt < reports; stopAt += std::max(1, reports / 12)) stops.push_back(stopAt);
        stops.push_back(reports);
        for (const int stopAt : stops) {
            SCOPED_TRACE(stopAt);
            CommandFixture f;
            build(f);
            const test::TPageDump before = f.Dump();
            const test::THistory history = test::History(f.undo);
            {
                const test::CStopAtReport stop(stopAt);
                EXPECT_FALSE(c.edit(f, stop.Callback()));
                EXPECT_EQ(stop.Reports(), stopAt);
            }
            EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
            EXPECT_TRUE(test::History(f.undo) == history);
        }
    }
}

} // namespace
} // namespace kiln
