// A stroke's repaints composite the inked layer and those above it over the kept composite of the
// layers below. What the window shows must be byte for byte what it shows when every repaint
// composites the whole stack: the same strokes go to two documents, one keeping the composite and
// one not, and their windows are compared after every sample.
#include "control/event_fixture.h"
#include "core/control/manga_control.h"
#include "core/control/undo_redo_window.h"
#include "core/engine/manga_undo_apply.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_draw.h"
#include "core/view/stroke_under.h"
#include "engine/page_builder.h"
#include "view/page_paint.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

constexpr int kPageW = 256, kPageH = 192;

// A stack bottom to top, its layers painted and set by dress, and the layer the strokes ink.
struct TStack {
    const char* name;
    std::vector<test::TLayerEntry> entries;
    int inked;
    std::function<void(CMangaEngine&)> dress;
};

// Overlapping half-transparent blocks, one per layer, so every blend shows.
void PaintBlocks(CMangaEngine& page) {
    for (int i = 0; i < page.LayerCount(); ++i) {
        CMangaLayer* layer = page.LayerAt(i);
        if (layer->type != Layer32bpp) continue;
        const uint32_t rgb = (0x3070B0u * uint32_t(i + 1)) & 0xFFFFFFu;
        test::Paint32(layer, NRECT(20 + 30 * i, 10 + 20 * i, 140, 110), Bpp32(0xC0000000u | rgb));
    }
}

const std::vector<TStack>& Stacks() {
    static const std::vector<TStack> stacks = {
        {"blend modes below and above",
         {{Layer32bpp, 1}, {Layer32bpp, 2}, {Layer32bpp, 3}, {Layer32bpp, 4}, {Layer32bpp, 5}},
         3,
         [](CMangaEngine& page) {
             page.LayerAt(1)->prop.mode = ModeMul;
             page.LayerAt(1)->prop.alpha = 180;
             page.LayerAt(2)->prop.mode = ModeScreen;
             page.LayerAt(4)->prop.mode = ModeMul;
             page.LayerAt(4)->prop.alpha = 128;
         }},
        {"a clipped layer over the inked one",
         {{Layer32bpp, 1}, {Layer32bpp, 2}, {Layer32bpp, 3}, {Layer32bpp, 4}},
         2,
         [](CMangaEngine& page) { page.LayerAt(3)->prop.clipping = true; }},
        {"the inked layer clipped onto the one below",
         {{Layer32bpp, 1}, {Layer32bpp, 2}, {Layer32bpp, 3}},
         2,
         [](CMangaEngine& page) { page.LayerAt(2)->prop.clipping = true; }},
        {"the inked layer in a folder of its own blend",
         {{Layer32bpp, 1}, {Layer32bpp, 2, 5}, {Layer32bpp, 3, 5}, {Layer32bpp, 4, 5}, {LayerFolder, 5}},
         2,
         [](CMangaEngine& page) {
             page.LayerAt(4)->prop.mode = ModeMul;
             page.LayerAt(4)->prop.alpha = 200;
         }},
        {"the inked layer in a pass-through folder",
         {{Layer32bpp, 1}, {Layer32bpp, 2, 5}, {Layer32bpp, 3, 5}, {Layer32bpp, 4, 5}, {LayerFolder, 5}},
         2,
         [](CMangaEngine& page) { page.LayerAt(4)->prop.alpha = 160; }},
        {"a hidden layer below and a tinted selection",
         {{Layer32bpp, 1}, {Layer32bpp, 2}, {Layer32bpp, 3}},
         2,
         [](CMangaEngine& page) {
             page.LayerAt(1)->prop.visible = false;
             test::SelectRect(page, NRECT(0, 0, 200, 150));
         }},
    };
    return stacks;
}

// One document on a real canvas view of 320 x 240 at a zoom, the page centred, its brush 24 pixels
// wide.
struct Document {
    Document(const TStack& stack, double zoom, bool keep) {
        view.Draw().keepUnder = keep;
        system.selectDisplay = 3;
        test::BuildStack(page, stack.entries, kPageW, kPageH);
        page.checkerBG = false;
        page.bgColor = Bpp32(0xFFFFFFFF);
        PaintBlocks(page);
        stack.dress(page);
        page.SetActive(stack.inked);
        page.UpdateCopy();
        view.Initialize(&page);
        view.ResizeView(320, 240);
        view.Info().SetZoom(zoom);
        event.Initialize(&view, &tool, &undo, &control);
        event.SetSystem(&system);
        control.BrushNormal()->size = 24;
        view.UpdateView(&window);
    }
    void Sample(int i, CVector2d at, int last) {
        double x = 0, y = 0;
        view.ImageToClient(at.x, at.y, &x, &y);
        if (i == 0)
            event.OnMouseDown(&window, ButtonLeft, x, y, 1.0);
        else if (i < last)
            event.OnMouseMove(&window, ButtonLeft, x, y, 1.0);
        else
            event.OnMouseUp(&window, ButtonLeft, x, y, 1.0);
    }
    void Undo() {
        CUndoRedoWindow shown(&view, &window);
        int kind = -1;
        UndoRedoAct(UndoStep, &shown, &page, &undo, &kind);
    }

    CMangaAlign align;
    CMangaSystem system;
    CMangaEngine page{&align, &system};
    CMangaView view;
    CMangaTool tool;
    CMangaControl control;
    CMangaUndo undo;
    CMangaEvent event;
    test::FakeWindow window;
};

struct Pair {
    Pair(const TStack& stack, double zoom) : kept(stack, zoom, true), whole(stack, zoom, false) {}
    // A stroke from one page point to another, the windows compared after every sample.
    void Stroke(CVector2d from, CVector2d to, const std::string& row) {
        constexpr int kSamples = 12;
        for (int i = 0; i < kSamples; ++i) {
            const CVector2d at = from + (to - from) * (double(i) / (kSamples - 1));
            test::EventFixture::Step();
            kept.Sample(i, at, kSamples - 1);
            whole.Sample(i, at, kSamples - 1);
            ASSERT_TRUE(kept.view.BackBuffer().IsSame(whole.view.BackBuffer())) << row << ", sample " << i;
        }
    }
    Document kept, whole;
};

class StrokeUnderTest : public ::testing::Test {
protected:
    StrokeUnderTest() { NSetTickSource(&test::EventClock); }
    ~StrokeUnderTest() override { NSetTickSource(nullptr); }
};

TEST_F(StrokeUnderTest, StrokesShowTheSamePixelsAsAWholeCompositeAtEveryZoom) {
    for (const TStack& stack : Stacks())
        for (const double zoom : {2.0, 1.0, 0.5, 0.25}) {
            const std::string row = std::string(stack.name) + ", zoom " + std::to_string(zoom);
            Pair pair(stack, zoom);
            // Inside the part of the page a zoom of 2 shows.
            pair.Stroke({60, 50}, {200, 145}, row + ", first stroke");
            pair.Stroke({195, 50}, {65, 145}, row + ", crossing stroke");
            // What was kept of the layers below serves the strokes.
            EXPECT_GT(pair.kept.view.Draw().Size(), pair.whole.view.Draw().Size()) << row;
        }
}

// Between strokes the layers below change (a stroke on one of them, its undo): the next stroke
// on the upper layer shows them as they are.
TEST_F(StrokeUnderTest, ChangesBelowBetweenStrokesShow) {
    const TStack& stack = Stacks().front();
    for (const double zoom : {1.0, 0.5}) {
        const std::string row = "zoom " + std::to_string(zoom);
        Pair pair(stack, zoom);
        pair.Stroke({30, 40}, {200, 150}, row + ", on the upper layer");
        for (Document* d : {&pair.kept, &pair.whole}) d->page.SetActive(1);
        pair.Stroke({40, 150}, {200, 40}, row + ", on a layer below");
        for (Document* d : {&pair.kept, &pair.whole}) d->page.SetActive(stack.inked);
        pair.Stroke({100, 20}, {110, 180}, row + ", back on the upper layer");
        for (Document* d : {&pair.kept, &pair.whole}) d->Undo();
        for (Document* d : {&pair.kept, &pair.whole}) d->Undo();
        ASSERT_TRUE(pair.kept.view.BackBuffer().IsSame(pair.whole.view.BackBuffer())) << row << ", undone";
        pair.Stroke({60, 100}, {230, 110}, row + ", after the undo");
    }
}

// Where the kept part may end: nothing pending across it, at or below the inked layer.
TEST(StrokeUnderCutTest, TheKeptPartEndsWhereNoFolderOrGroupIsOpen) {
    struct Case {
        std::vector<test::TLayerEntry> entries;
        int active;
        std::function<void(CMangaEngine&)> dress;
        int cut;
    };
    const auto none = [](CMangaEngine&) {};
    const Case cases[] = {
        {{{Layer32bpp, 1}, {Layer32bpp, 2}, {Layer32bpp, 3}}, 2, none, 2},
        {{{Layer32bpp, 1}}, 0, none, 0},
        // A group base keeps what is under it; a clipped layer keeps what is under its base.
        {{{Layer32bpp, 1}, {Layer32bpp, 2}, {Layer32bpp, 3}},
         1,
         [](CMangaEngine& page) { page.LayerAt(2)->prop.clipping = true; },
         1},
        {{{Layer32bpp, 1}, {Layer32bpp, 2}, {Layer32bpp, 3}},
         2,
         [](CMangaEngine& page) { page.LayerAt(2)->prop.clipping = true; },
         1},
        // A folder of its own blend keeps what is under its first member; a pass-through one
        // draws its members onto the page, each kept below.
        {{{Layer32bpp, 1}, {Layer32bpp, 2, 4}, {Layer32bpp, 3, 4}, {LayerFolder, 4}},
         2,
         [](CMangaEngine& page) { page.LayerAt(3)->prop.mode = ModeNormal; },
         1},
        {{{Layer32bpp, 1}, {Layer32bpp, 2, 4}, {Layer32bpp, 3, 4}, {LayerFolder, 4}}, 2, none, 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CMangaSystem system;
        CMangaEngine page{nullptr, &system};
        test::BuildStack(page, cases[i].entries, 16, 16);
        cases[i].dress(page);
        const CRasterPlan plan(page, CRasterizeOption{});
        EXPECT_EQ(CStrokeUnder::Cut(plan, cases[i].active), cases[i].cut) << "case " << i;
    }
}

} // namespace
} // namespace kiln
