// A transform drag step repaints the page box the picture left and the one it entered, with the
// handles around both, and nothing else of the window; what the window then shows is what a
// whole repaint shows, whatever the form, the view's turn, and the picture's reach past the page.
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_floating.h"
#include "core/view/transform_preview_bounds.h"
#include "view/repaint_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace kiln {
namespace {

// A page of squares under a gradient block of 200 x 150 on its own layer, lifted into a
// transform, on a window of 640 x 480.
struct TransformDragFixture : test::RepaintFixture {
    static constexpr int kBlockX = 300, kBlockY = 250, kBlockW = 200, kBlockH = 150;

    TransformDragFixture() : RepaintFixture(900, 700, 640, 480) {
        PaintSquares();
        int index = 0;
        block = page.AddLayer32(&index, false, false);
        for (int y = kBlockY; y < kBlockY + kBlockH; ++y)
            for (int x = kBlockX; x < kBlockX + kBlockW; ++x)
                block->img32.PixelSet(x, y, TBpp32{uint8_t(x - kBlockX), uint8_t(y - kBlockY), 200, 255});
        block->OnUpdate();
    }
    // The client box of a page rectangle, grown by the reach of the handles drawn at its edge.
    NRECT ClientBox(const NRECT& r) const {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const double ix : {double(r.x), double(r.Right())})
            for (const double iy : {double(r.y), double(r.Bottom())}) {
                double cx = 0, cy = 0;
                view.ImageToClient(ix, iy, &cx, &cy);
                x0 = std::min(x0, cx);
                y0 = std::min(y0, cy);
                x1 = std::max(x1, cx);
                y1 = std::max(y1, cy);
            }
        NRECT box(int(std::floor(x0)) - 3, int(std::floor(y0)) - 3, 0, 0);
        box.width = int(std::ceil(x1)) + 4 - box.x;
        box.height = int(std::ceil(y1)) + 4 - box.y;
        box.GetAnd(box, NRECT(0, 0, view.ClientWidth(), view.ClientHeight()));
        return box;
    }
    CMangaViewFloating& F() { return view.Floating(); }

    CMangaLayer* block = nullptr;
};

struct TDragCase {
    const char* name;
    // Opens the transform and makes the step.
    std::function<void(CMangaViewFloating&)> begin, step;
};

const TDragCase kDragCases[] = {
    {"move", [](CMangaViewFloating& f) { f.BeginTransform(); },
     [](CMangaViewFloating& f) {
         f.ofsX += 37;
         f.ofsY -= 21;
     }},
    {"turn", [](CMangaViewFloating& f) { f.BeginTransform(); }, [](CMangaViewFloating& f) { f.rot = 0.4; }},
    {"stretch", [](CMangaViewFloating& f) { f.BeginTransform(); },
     [](CMangaViewFloating& f) {
         f.zoomX = 1.3;
         f.zoomY = 0.7;
         f.centerFixed = false;
     }},
    {"free corner", [](CMangaViewFloating& f) { f.BeginTransformFree(); },
     [](CMangaViewFloating& f) { f.FreeV(2) += CVector2d(60, 45); }},
    // An inner point dragged far: the surface and the grid lines swing past the points.
    {"mesh point", [](CMangaViewFloating& f) { f.BeginTransformMesh(); },
     [](CMangaViewFloating& f) { f.Mesh(1, 3) += CVector2d(-70, 60); }},
    // Half the picture past the page's left edge, its handles over the outside.
    {"off the page", [](CMangaViewFloating& f) { f.BeginTransform(); },
     [](CMangaViewFloating& f) { f.ofsX = -(TransformDragFixture::kBlockX + 40); }},
};

TEST(TransformDragRepaintTest, AStepRepaintsBothBoxesAndShowsWhatAWholeRepaintShows) {
    struct TView {
        double zoom, turn;
        // The page grid is drawn over a step's area in a copy of it, over a whole repaint in place.
        bool grid;
    };
    for (const TView v :
         {TView{0.5, 0.0, false}, TView{0.75, 0.5, false}, TView{0.5, 0.0, true}, TView{0.75, 0.5, true}})
        for (const TDragCase& c : kDragCases) {
            SCOPED_TRACE(std::string(c.name) + " at zoom " + std::to_string(v.zoom) + " turned " +
                         std::to_string(v.turn) + (v.grid ? " under the grid" : ""));
            TransformDragFixture f;
            f.system.grid.shown = v.grid;
            f.view.Info().SetZoom(v.zoom);
            f.view.Info().SetRot(v.turn);
            c.begin(f.F());
            f.view.UpdateView(&f.window);
            const NRECT before = TransformPreviewBounds(f.F());
            ASSERT_FALSE(before.IsNull());
            c.step(f.F());
            const NRECT after = TransformPreviewBounds(f.F());
            ASSERT_NE(before, after);

            f.window.areas.clear();
            f.view.UpdateViewTransforming(&f.window);
            ASSERT_EQ(f.window.areas.size(), 1u);
            const NRECT shown = f.window.areas[0];
            EXPECT_TRUE(shown.Inside(f.ClientBox(before))) << "the picture left a trail";
            EXPECT_TRUE(shown.Inside(f.ClientBox(after))) << "the picture was cut";
            EXPECT_LT(int64_t{shown.width} * shown.height, 640 * 480) << "the whole window repainted";
            CImage32 stepped;
            ASSERT_TRUE(stepped.Copy(f.view.BackBuffer()));

            // The same transform repainted whole, as when no whole repaint showed it yet.
            f.F().previewShown.SetNull();
            f.view.UpdateViewTransforming(&f.window);
            EXPECT_EQ(f.window.areas.back(), NRECT(0, 0, 640, 480));
            int differing = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x)
                    differing += f.view.BackBuffer().PixelGetNC(x, y) != stepped.PixelGetNC(x, y);
            EXPECT_EQ(differing, 0);
        }
}

TEST(TransformDragRepaintTest, BoundsHoldTheHandlesOfEveryForm) {
    TransformDragFixture f;
    EXPECT_TRUE(TransformPreviewBounds(f.F()).IsNull()) << "no transform open";
    f.F().BeginTransform();
    // The lift takes a pixel more on every side.
    EXPECT_EQ(TransformPreviewBounds(f.F()), NRECT(299, 249, 202, 152));
    f.F().rot = std::atan2(3.0, 4.0);
    // A turned 202 x 152 box about its centre (400, 325): half-extents 4/5 and 3/5 mixed.
    const NRECT turned = TransformPreviewBounds(f.F());
    EXPECT_NEAR(turned.width, 202 * 0.8 + 152 * 0.6, 2);
    EXPECT_NEAR(turned.height, 202 * 0.6 + 152 * 0.8, 2);
    EXPECT_NEAR(turned.x + turned.width / 2.0, 400, 1);
    TransformDragFixture g;
    g.F().BeginTransformMesh();
    const NRECT flat = TransformPreviewBounds(g.F());
    EXPECT_EQ(flat, NRECT(299, 249, 202, 152));
    g.F().Mesh(2, 2) += CVector2d(0, 300);
    const NRECT bent = TransformPreviewBounds(g.F());
    EXPECT_TRUE(bent.Inside(flat));
    EXPECT_GT(bent.Bottom(), flat.Bottom() + 150) << "the middle row bends down past the bottom";
}

} // namespace
} // namespace kiln
