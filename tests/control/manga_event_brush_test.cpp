#include "control/event_fixture.h"
#include "core/engine/manga_engine_merged.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo_apply.h"
#include "core/image/mipmap_tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace kiln {
namespace {

using test::EventFixture;

NRECT UnionOf(const std::vector<NRECT>& rects) {
    NRECT u;
    for (const NRECT& r : rects) u.Add(r);
    return u;
}

NRECT Grown(NRECT r, int m) {
    r.Extend(m, m);
    return r;
}

// The pixels of the reduced levels that differ from a rebuild from the layer's pixels, per level;
// the levels are left rebuilt.
template <class Mipmap> std::vector<int> StaleLevelPixels(Mipmap& mip, int width, int height) {
    using Tile = std::remove_pointer_t<std::remove_reference_t<decltype(mip.m_level[1])>>;
    std::vector<Tile> shown(kMipmapLevels + 1);
    for (int k = 1; k <= kMipmapLevels; ++k)
        if (mip.m_level[k] && !shown[size_t(k)].Copy(*mip.m_level[k])) return {-1};
    UpdateMipmapFast(mip, 0, 0, width, height);
    std::vector<int> stale(kMipmapLevels + 1, 0);
    for (int k = 1; k <= kMipmapLevels; ++k) {
        const Tile* level = mip.m_level[k];
        if (!level) continue;
        for (int y = 0; y < level->Height(); ++y)
            for (int x = 0; x < level->Width(); ++x)
                stale[size_t(k)] += !(level->PixelGet(x, y) == shown[size_t(k)].PixelGet(x, y));
    }
    return stale;
}

// The cells wholly inside the image that keep a tile though all their pixels hold one value.
template <class Store> int UniformCellsWithTiles(const Store& store) {
    int count = 0;
    for (int row = 0; 128 * (row + 1) <= store.Height(); ++row)
        for (int col = 0; 128 * (col + 1) <= store.Width(); ++col) {
            if (!store.Tile(col, row)) continue;
            const auto v = store.PixelGet(128 * col, 128 * row);
            bool uniform = true;
            for (int y = 128 * row; y < 128 * (row + 1) && uniform; ++y)
                for (int x = 128 * col; x < 128 * (col + 1) && uniform; ++x)
                    uniform = store.PixelGet(x, y) == v;
            count += uniform;
        }
    return count;
}

// Every pixel of the layer equals the page's pre-stroke copy over r.
bool CopyMatchesLayer(EventFixture& f, const NRECT& r) {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (!(f.Layer().img32.PixelGet(x, y) == f.page.copy32.PixelGet(x, y))) return false;
    return true;
}

TEST(StrokePipelineTest, AMouseStrokePaintsAtOnceAndLeavesOneRecordOfItsRectangle) {
    EventFixture f;
    f.event.OnMouseDown(f.window, ButtonLeft, 100, 100, 1.0);
    for (double x = 106; x <= 160; x += 6) {
        EventFixture::Step();
        const size_t before = f.view.parts.size();
        f.event.OnMouseMove(f.window, ButtonLeft, x, 100, 1.0);
        // Once the curve through the samples is settled, each sample repaints what it painted
        // before the next event.
        if (x >= 118) {
            EXPECT_GT(f.view.parts.size(), before) << x;
        }
    }
    EXPECT_TRUE(f.event.Brush().drawing);
    EXPECT_TRUE(f.Painted32(NRECT(100, 95, 40, 10)));
    EXPECT_FALSE(f.undo.CanUndo());
    EventFixture::Step();
    EXPECT_EQ(f.event.OnMouseUp(f.window, ButtonLeft, 160, 100, 1.0), 0);
    EXPECT_FALSE(f.event.Brush().drawing);
    EXPECT_EQ(f.control.stroke.Count(), 0);
    EXPECT_TRUE(f.view.standardParts);

    const NRECT painted = UnionOf(f.view.parts);
    ASSERT_TRUE(f.undo.CanUndo());
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Brush");
    EXPECT_EQ(f.undo.NextUndo()->m_rect, Grown(painted, 8));
    EXPECT_EQ(f.view.afterStroke.back(), Grown(painted, 8));
    EXPECT_TRUE(CopyMatchesLayer(f, Grown(painted, 16)));
    EXPECT_TRUE(f.page.edited);

    int kind = -1;
    UndoRedoAct(UndoStep, nullptr, &f.page, &f.undo, &kind);
    EXPECT_FALSE(f.Painted32(NRECT(0, 0, 512, 384)));
}

TEST(StrokePipelineTest, PointsThatMayNotDrawLeaveTheLayerUntouched) {
    struct Case {
        const char* what;
        std::function<void(EventFixture&)> setUp;
        TButtonType button;
    };
    const Case cases[] = {
        {"middle button", [](EventFixture&) {}, ButtonMiddle},
        {"right button picking colours", [](EventFixture& f) { f.system.rightSpoit = true; }, ButtonRight},
        {"free transform", [](EventFixture& f) { f.view.transformMode = true; }, ButtonLeft},
        {"hidden layer", [](EventFixture& f) { f.Layer().prop.visible = false; }, ButtonLeft},
        {"locked layer", [](EventFixture& f) { f.Layer().prop.locked = true; }, ButtonLeft},
        {"selection tool", [](EventFixture& f) { f.tool.SetSelectRect(); }, ButtonLeft},
        {"Space and A held",
         [](EventFixture& f) {
             f.event.Keys().OnKeyDown(KeySpace);
             f.event.Keys().OnKeyDown(KeyA);
         },
         ButtonLeft},
    };
    for (const Case& c : cases) {
        EventFixture f;
        c.setUp(f);
        f.Drag(EventFixture::Line(100, 200, 100), c.button);
        EXPECT_FALSE(f.Painted32(NRECT(0, 0, 512, 384))) << c.what;
        EXPECT_TRUE(f.view.parts.empty()) << c.what;
        EXPECT_FALSE(f.undo.CanUndo()) << c.what;
    }
    // A point without a pressed button draws only when forced.
    EventFixture f;
    TStrokePoint p;
    InitStrokePoint(p, 100, 100, 1.0, 0.0, NTick());
    f.event.Brush().BrushDraw(f.window, p, false);
    EXPECT_EQ(f.control.stroke.Count(), 0);
    f.event.Brush().BrushDraw(f.window, p, true);
    EXPECT_GT(f.control.stroke.Count(), 0);
}

TEST(StrokePipelineTest, HeldKeysAreNamedInTheCaption) {
    EventFixture f;
    f.event.Keys().OnKeyDown(KeySpace);
    f.event.Keys().OnKeyDown(KeyA);
    f.Drag(EventFixture::Line(100, 130, 100));
    EXPECT_EQ(f.event.CaptionTemp(), L"[Space][A] key is being pressed.");
}

TEST(StrokePipelineTest, AVectorLayerCollectsThePointsAndPaintsNothing) {
    EventFixture f(LayerVector);
    f.event.OnMouseDown(f.window, ButtonLeft, 100, 100, 1.0);
    for (double x = 110; x <= 150; x += 10) {
        EventFixture::Step();
        f.event.OnMouseMove(f.window, ButtonLeft, x, 100, 1.0);
    }
    EXPECT_GE(f.control.stroke.Count(), 5);
    EXPECT_TRUE(f.view.parts.empty());
    EXPECT_EQ(f.event.OnMouseUp(f.window, ButtonLeft, 150, 100, 1.0), 0);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(StrokePipelineTest, ATaperedPenStartsItsFirstTwoPointsAtPressureZero) {
    EventFixture f;
    f.control.taperIn = f.control.taperOut = 1;
    std::vector<double> pressures;
    f.event.OnMouseDown(f.window, ButtonLeft, 100, 100, 0.8);
    pressures.push_back(f.control.stroke.lastInput.pressure);
    for (double x = 110; x <= 130; x += 10) {
        EventFixture::Step();
        f.event.OnMouseMove(f.window, ButtonLeft, x, 100, 0.8);
        pressures.push_back(f.control.stroke.lastInput.pressure);
    }
    EXPECT_EQ(pressures, (std::vector<double>{0.0, 0.0, 0.8, 0.8}));
}

TEST(StrokePipelineTest, TheCurveRulerDrawsOnlyNearTheCurveWithoutCtrlAndAfterItsEditSettled) {
    struct Case {
        const char* what;
        bool ctrl;
        double pressY;
        uint32_t sinceEdit;
        bool draws;
    };
    const Case cases[] = {
        {"near, settled", false, 105, 1000, true},
        {"Ctrl held", true, 105, 1000, false},
        {"pressed 150 pixels away", false, 250, 1000, false},
        {"edited 200 ms ago", false, 105, 200, false},
    };
    for (const Case& c : cases) {
        EventFixture f;
        f.align.SetBrush(AlignBrushCurve);
        // A horizontal curve at y = 100 across the window (the view keeps its client polyline).
        for (int x = 0; x <= 500; x += 10) {
            f.align.curve.emplace_back(x, 100);
            f.align.curveClient.emplace_back(x, 100);
        }
        f.align.curveEditTick = NTick() - c.sinceEdit;
        if (c.ctrl) f.event.Keys().OnKeyDown(KeyCtrl);
        f.Drag(EventFixture::Line(100, 160, c.pressY));
        EXPECT_EQ(f.undo.CanUndo(), c.draws) << c.what;
    }
}

TEST(StrokePipelineTest, AParallelRulerRedrawsTheStrokeSnappedOnceItHasTravelled15ClientPixels) {
    EventFixture f;
    f.control.bezier = 0;
    f.align.SetBrush(AlignBrushPara);
    f.align.angle = 0.0;
    const NRECT offLine(0, 108, 512, 100);
    f.event.OnMouseDown(f.window, ButtonLeft, 100, 100, 1.0);
    for (CVector2d p : {CVector2d(106, 106), CVector2d(112, 108)}) {
        EventFixture::Step();
        f.event.OnMouseMove(f.window, ButtonLeft, p.x, p.y, 1.0);
    }
    // Still under 15 pixels from the start: drawn as it came.
    EXPECT_FALSE(f.event.Brush().snapRedrawn);
    EXPECT_TRUE(f.Painted32(offLine));
    for (CVector2d p : {CVector2d(120, 104), CVector2d(130, 112), CVector2d(140, 96), CVector2d(150, 110)}) {
        EventFixture::Step();
        f.event.OnMouseMove(f.window, ButtonLeft, p.x, p.y, 1.0);
    }
    EXPECT_TRUE(f.event.Brush().snapRedrawn);
    EventFixture::Step();
    f.event.OnMouseUp(f.window, ButtonLeft, 150, 110, 1.0);
    EXPECT_FALSE(f.Painted32(offLine));
    EXPECT_FALSE(f.Painted32(NRECT(0, 0, 512, 93)));
    EXPECT_TRUE(f.Painted32(NRECT(100, 95, 50, 10)));
    EXPECT_EQ(f.align.cross, 0);
    EXPECT_TRUE(CopyMatchesLayer(f, NRECT(0, 0, 512, 384)));
}

TEST(StrokePipelineTest, AParallelRulerSnapsAShortStrokeAtItsClose) {
    EventFixture f;
    f.control.bezier = 0;
    f.align.SetBrush(AlignBrushPara);
    f.align.angle = 0.0;
    f.Drag({{100, 100}, {103, 104}, {106, 109}, {108, 110}});
    EXPECT_FALSE(f.Painted32(NRECT(0, 108, 512, 100)));
    EXPECT_TRUE(f.Painted32(NRECT(95, 95, 20, 10)));
    EXPECT_TRUE(CopyMatchesLayer(f, NRECT(0, 0, 512, 384)));
}

TEST(StrokePipelineTest, AMovedLayerIsPaintedAtItsOwnPixelsAndRepaintedAtThePages) {
    EventFixture f;
    f.Layer().SetOffset(30, 40);
    f.Drag(EventFixture::Line(200, 260, 200));
    EXPECT_TRUE(f.Painted32(NRECT(165, 155, 10, 10)));
    EXPECT_FALSE(f.Painted32(NRECT(195, 195, 10, 10)));
    ASSERT_FALSE(f.view.parts.empty());
    EXPECT_TRUE(f.view.parts.front().Inside(200, 200));
    EXPECT_TRUE(f.undo.NextUndo()->m_rect.Inside(170, 160));
}

TEST(StrokePipelineTest, TheSelectionPenPaintsTheMaskAndLeavesTheMergedImageAlone) {
    for (int erase : {0, 1}) {
        EventFixture f;
        f.system.selectPenActive = true;
        f.tool.SetSelectPen();
        f.system.selectPenErase = erase;
        CImageTile8& mask = f.page.ActiveSelect()->m_image;
        if (erase) mask.Fill(Bpp8(255));
        const NRECT mergedBefore = *f.page.mergedPart->DirtyRect();
        f.Drag(EventFixture::Line(100, 200, 100));
        EXPECT_EQ(mask.PixelGet(150, 100).v, erase ? 0 : 255);
        EXPECT_EQ(mask.PixelGet(150, 200).v, erase ? 255 : 0);
        EXPECT_EQ(*f.page.mergedPart->DirtyRect(), mergedBefore);
        EXPECT_FALSE(f.Painted32(NRECT(0, 0, 512, 384)));
        ASSERT_TRUE(f.undo.CanUndo());
        EXPECT_EQ(f.undo.NextUndo()->m_label, erase ? "SelectErase" : "SelectPen");
        EXPECT_EQ(f.page.ActiveSelect()->m_type, SelectShape);
        EXPECT_EQ(f.page.copySelect.PixelGet(150, 100).v, erase ? 0 : 255);
    }
}

TEST(StrokePipelineTest, ASelectionPenStrokeOnAVectorLayerAnswersEditedAndObjectResize) {
    EventFixture f(LayerVector);
    f.system.selectPenActive = true;
    f.tool.SetSelectPen();
    EXPECT_EQ(f.Drag(EventFixture::Line(100, 200, 100)), 0x8080);
}

TEST(StrokePipelineTest, TheTileCacheScaleFollowsTheZoomDownToItsPowerOfTwo) {
    const std::pair<double, double> cases[] = {{2.0, 1.0},  {1.0, 1.0},   {0.5, 0.5},          {0.3, 0.5},
                                               {0.2, 0.25}, {0.1, 0.125}, {1.0 / 64, 1.0 / 64}};
    for (auto [zoom, scale] : cases) EXPECT_DOUBLE_EQ(BrushCacheScale(zoom), scale) << zoom;
    EventFixture f;
    f.system.useTileCache = true;
    f.Drag(EventFixture::Line(100, 160, 100));
    ASSERT_FALSE(f.view.cacheDirt.empty());
    EXPECT_EQ(f.view.cacheDirt.front().second, 1.0);
}

// The right end of the ink in the rows y - reach .. y + reach of the active 32-bit layer; -1
// without ink there.
int InkEndX(EventFixture& f, int y, int reach) {
    for (int x = f.page.width - 1; x >= 0; --x)
        if (f.Painted32(NRECT(x, y - reach, 1, 2 * reach + 1))) return x;
    return -1;
}

// However few or far apart the samples, whatever the smoothing and the view, the ink runs from
// the press to the release point (in client pixels here, at y = 200) and no further than the
// brush's radius beyond it.
TEST(StrokeCloseTest, EveryStrokeEndsAtTheReleasePoint) {
    struct Case {
        const char* what;
        std::vector<double> moves; // client x of the motion events after the press at 100
        double release;
        int correction = 0;
        int bezier = 1;
        double zoom = 1.0, offsetX = 0.0, offsetY = 0.0;
        bool dotPen = false;
    };
    std::vector<double> slow;
    for (double x = 104; x <= 400; x += 4) slow.push_back(x);
    const Case cases[] = {
        {"a flick of two events", {400}, 400},
        {"a flick of three events", {200, 400}, 400},
        {"moves to +20 and +100", {120, 200}, 200},
        {"released beyond the last move", {150, 250}, 400},
        {"smoothing 5", {200, 400}, 400, 5},
        {"smoothing 20, straight segments", {150, 250, 350}, 400, 20, 0},
        {"a slow stroke, smoothing 10", slow, 400, 10},
        {"zoom 2, offset", {200, 400}, 400, 5, 1, 2.0, 60, -90},
        {"zoom 0.5, offset", {200}, 300, 0, 1, 0.5, -20, 110},
        {"the dot pen", {200, 400}, 400, 0, 1, 1.0, 0, 0, true},
        {"the dot pen, smoothing 5", {250, 300}, 400, 5, 1, 1.0, 0, 0, true},
    };
    for (const Case& c : cases) {
        EventFixture f(Layer32bpp, 700, 400);
        f.view = test::FakeView(c.zoom, c.offsetX, c.offsetY);
        f.view.page = &f.page;
        f.control.correction = c.correction;
        f.control.bezier = c.bezier;
        if (c.dotPen) f.tool.SetBrushDot();
        f.event.OnMouseDown(f.window, ButtonLeft, 100, 200, 1.0);
        for (double x : c.moves) {
            EventFixture::Step();
            f.event.OnMouseMove(f.window, ButtonLeft, x, 200, 1.0);
        }
        EventFixture::Step();
        f.event.OnMouseUp(f.window, ButtonLeft, c.release, 200, 1.0);
        ASSERT_TRUE(f.undo.CanUndo()) << c.what;
        // Page pixels of the press, the release and the row.
        const double start = (100 - c.offsetX) / c.zoom, end = (c.release - c.offsetX) / c.zoom;
        const int y = int((200 - c.offsetY) / c.zoom);
        const double radius = c.dotPen ? 0.0 : f.control.brushNormal->size / 2;
        // The last dab within a screen pixel and the dab spacing of the release point.
        const int inkEnd = InkEndX(f, y, int(radius) + 1);
        EXPECT_GE(inkEnd, end + radius - 1 / c.zoom - 2) << c.what;
        EXPECT_LE(inkEnd, end + radius + 1) << c.what;
        // A line, not a dot at either end.
        EXPECT_TRUE(f.Painted32(NRECT(int((start + end) / 2), y - 1, 1, 3))) << c.what;
    }
}

// The re-fed points of a close and the segments held back are shown together: the view repaints
// every inked pixel and the layer's reduced levels hold what a rebuild from the final pixels
// gives, at every smoothing and whether the pen stopped before release or was still moving.
TEST(StrokeCloseTest, TheCloseRepaintsAndReducesAllOfItsInk) {
    for (const int correction : {0, 3, 20})
        for (const double release : {300.0, 420.0}) {
            EventFixture f(Layer32bpp, 700, 400);
            f.control.correction = correction;
            f.control.brushNormal->size = 30;
            f.event.OnMouseDown(f.window, ButtonLeft, 100, 200, 1.0);
            for (double x = 150; x <= 300; x += 50) {
                EventFixture::Step();
                f.event.OnMouseMove(f.window, ButtonLeft, x, 200 + (x - 100) / 4, 1.0);
            }
            EventFixture::Step();
            f.event.OnMouseUp(f.window, ButtonLeft, release, 260, 1.0);
            ASSERT_TRUE(f.undo.CanUndo());
            const std::string what =
                "smoothing " + std::to_string(correction) + ", release at " + std::to_string(int(release));
            NRECT inked;
            for (int y = 0; y < f.page.height; ++y)
                for (int x = 0; x < f.page.width; ++x)
                    if (f.Layer().img32.PixelGet(x, y).a != 0) inked.Add(x, y);
            ASSERT_FALSE(inked.IsNull()) << what;
            EXPECT_TRUE(UnionOf(f.view.parts).Inside(inked)) << what;

            EXPECT_EQ(StaleLevelPixels(f.Layer().mip32, f.page.width, f.page.height),
                      std::vector<int>(kMipmapLevels + 1, 0))
                << what;
        }
}

// A wide pen's step refreshes the reduced levels only where its blend changed the layer: after
// every step they hold what a rebuild gives, on 8- and 32-bit layers, the layer moved off the
// tile grid or not, drawing or erasing, the pressure swelling and shrinking the dabs. At the
// close, the many cells the stroke left of one value are freed.
TEST(StrokeCloseTest, AWideStrokeKeepsItsLevelsExactAndFreesTheCellsItLeavesUniform) {
    for (const TLayerType type : {Layer32bpp, Layer8bpp})
        for (const bool moved : {false, true})
            for (const bool erase : {false, true}) {
                const std::string what = std::string(type == Layer32bpp ? "32" : "8") + "-bit" +
                                         (moved ? ", moved" : "") + (erase ? ", erasing" : "");
                EventFixture f(type, 1200, 900);
                if (moved) f.Layer().SetOffset(37, -21);
                if (erase) {
                    f.Layer().img32.Fill(Bpp32(0xff804020u));
                    f.Layer().img8.Fill(TBpp8{200});
                    // Built as the steps refresh them: a whole rebuild reads the padding of
                    // the smallest levels' last row and column otherwise.
                    UpdateMipmapFast(f.Layer().mip32, 0, 0, 1200, 900);
                    UpdateMipmapFast(f.Layer().mip8, 0, 0, 1200, 900);
                    ASSERT_TRUE(f.page.UpdateCopy());
                    f.tool.SetBrushEraser();
                }
                (erase ? &f.control.eraser : f.control.brushNormal)->size = 500;
                f.event.OnMouseDown(f.window, ButtonLeft, 300, 300, 0.3);
                for (int i = 1; i <= 12; ++i) {
                    EventFixture::Step();
                    f.event.OnMouseMove(f.window, ButtonLeft, 300 + 40 * i, 300 + 25 * i,
                                        0.3 + 0.7 * std::sin(i / 4.0));
                    const std::vector<int> stale = type == Layer32bpp
                                                       ? StaleLevelPixels(f.Layer().mip32, 1200, 900)
                                                       : StaleLevelPixels(f.Layer().mip8, 1200, 900);
                    ASSERT_EQ(stale, std::vector<int>(kMipmapLevels + 1, 0)) << what << ", step " << i;
                }
                EventFixture::Step();
                f.event.OnMouseUp(f.window, ButtonLeft, 800, 610, 0.3);
                ASSERT_TRUE(f.undo.CanUndo()) << what;
                EXPECT_EQ(type == Layer32bpp ? UniformCellsWithTiles(f.Layer().img32)
                                             : UniformCellsWithTiles(f.Layer().img8),
                          0)
                    << what;
            }
}

// A stroke brought back to where it began is drawn to the end too: the last side of a square
// closes on its first corner. A press released where it went down stays a dot.
TEST(StrokeCloseTest, AStrokeBackAtItsStartClosesThereAndAClickStaysADot) {
    EventFixture f;
    f.control.correction = 20;
    std::vector<CVector2d> square;
    for (double x = 100; x < 200; x += 4) square.emplace_back(x, 100);
    for (double y = 100; y < 200; y += 4) square.emplace_back(200, y);
    for (double x = 200; x > 100; x -= 4) square.emplace_back(x, 200);
    for (double y = 200; y >= 100; y -= 4) square.emplace_back(100, y);
    f.Drag(square);
    EXPECT_TRUE(f.Painted32(NRECT(99, 108, 3, 1)));

    // Compared in page pixels: the press and the release reach the close in different terms.
    EventFixture click;
    click.view = test::FakeView(2.0, 100, 50);
    click.view.page = &click.page;
    click.Drag({{300, 250}, {300, 250}}, ButtonLeft, 0.5);
    EXPECT_EQ(click.control.stroke.lastInput.pressure, 0.5); // nothing fed again
    EXPECT_TRUE(click.Painted32(NRECT(99, 99, 3, 3)));
    EXPECT_FALSE(click.Painted32(NRECT(110, 90, 20, 20)));
}

TEST(StrokeCloseTest, TheReFeedPressureIsZeroForAPenAndOneForTheMouseOrWithoutPressure) {
    struct Case {
        const char* what;
        bool penNear;
        bool pressure;
        double expected;
    };
    const Case cases[] = {
        {"mouse", false, true, 1.0},
        {"pen hovering", true, true, 0.0},
        {"pen hovering, pressure off", true, false, 1.0},
    };
    for (const Case& c : cases) {
        EventFixture f;
        f.control.pressure = c.pressure;
        f.tablet.Open(true);
        f.event.OnMouseDown(f.window, ButtonLeft, 100, 100, 0.5);
        for (double x = 110; x <= 160; x += 10) {
            EventFixture::Step();
            f.event.OnMouseMove(f.window, ButtonLeft, x, 100, 0.5);
        }
        f.tablet.Near(c.penNear);
        TStrokePoint up;
        InitStrokePoint(up, 160, 100, 0.0, 0.0, NTick());
        f.event.OnBrushClose(f.window, up);
        EXPECT_EQ(f.control.stroke.lastInput.pressure, c.expected) << c.what;
    }
}

TEST(StrokeCloseTest, ATaperedPenIsRedrawnAndRepaintedOnTheTileGrid) {
    EventFixture f;
    f.control.taperIn = f.control.taperOut = 1;
    f.control.brushNormal->iriNuki = true;
    f.Drag(EventFixture::Line(100, 300, 150, 20));
    ASSERT_TRUE(f.undo.CanUndo());
    const NRECT last = f.view.parts.back();
    EXPECT_EQ(last.x % 128, 0);
    EXPECT_EQ(last.y % 128, 0);
    EXPECT_EQ(last.width % 128, 0);
    EXPECT_EQ(last.height % 128, 0);
    const NRECT record = f.undo.NextUndo()->m_rect;
    EXPECT_TRUE(last.Inside(Grown(record, 56)));
    EXPECT_TRUE(CopyMatchesLayer(f, NRECT(0, 0, 512, 384)));
}

// A stroke the close cannot commit is taken back: no pixels the history and copy do not know.
TEST(StrokeCloseTest, AStrokeThatCannotBeCommittedIsTakenBack) {
    struct Case {
        const char* what;
        TLayerType type;
        std::function<void(EventFixture&)> change;
    };
    const Case cases[] = {
        {"tool changed", Layer32bpp, [](EventFixture& f) { f.tool.SetSelectRect(); }},
        {"layer hidden", Layer32bpp, [](EventFixture& f) { f.Layer().prop.visible = false; }},
        {"layer locked", Layer32bpp, [](EventFixture& f) { f.Layer().prop.locked = true; }},
        {"brush refused", Layer1bpp, [](EventFixture& f) { f.control.brushNormal->SetBlur(); }},
    };
    for (const Case& c : cases) {
        EventFixture f(c.type);
        f.event.OnMouseDown(f.window, ButtonLeft, 100, 100, 1.0);
        for (double x = 110; x <= 160; x += 10) {
            EventFixture::Step();
            f.event.OnMouseMove(f.window, ButtonLeft, x, 100, 1.0);
        }
        EXPECT_FALSE(f.view.parts.empty()) << c.what;
        c.change(f);
        TStrokePoint up;
        InitStrokePoint(up, 160, 100, 1.0, 0.0, NTick());
        EXPECT_EQ(f.event.OnBrushClose(f.window, up), 0) << c.what;
        EXPECT_FALSE(f.event.Brush().drawing) << c.what;
        EXPECT_FALSE(f.undo.CanUndo()) << c.what;
        const bool painted = c.type == Layer1bpp ? f.Layer().img1.PixelGet(130, 100).v != 0
                                                 : f.Layer().img32.PixelGet(130, 100).a != 0;
        EXPECT_FALSE(painted) << c.what;
        // The release that follows finds nothing left to close.
        EXPECT_EQ(f.event.OnMouseUp(f.window, ButtonLeft, 160, 100, 1.0), 0) << c.what;
    }
}

TEST(StrokeCloseTest, AStrokeLeftUnclosedAtAStateResetIsTakenBack) {
    EventFixture f;
    f.event.OnMouseDown(f.window, ButtonLeft, 100, 100, 1.0);
    EventFixture::Step();
    f.event.OnMouseMove(f.window, ButtonLeft, 140, 100, 1.0);
    ASSERT_TRUE(f.Painted32(NRECT(95, 95, 20, 10)));
    f.event.InitStates(true);
    EXPECT_FALSE(f.Painted32(NRECT(0, 0, 512, 384)));
    EXPECT_EQ(f.control.stroke.Count(), 0);
}

TEST(StrokeCloseTest, CancellingAStrokeRestoresItsRectangleFromTheCopy) {
    EventFixture f;
    f.event.OnMouseDown(f.window, ButtonLeft, 100, 100, 1.0);
    EventFixture::Step();
    f.event.OnMouseMove(f.window, ButtonLeft, 160, 100, 1.0);
    f.event.OnCancelBrush(f.window);
    EXPECT_FALSE(f.Painted32(NRECT(0, 0, 512, 384)));
    EXPECT_FALSE(f.event.Brush().drawing);
    EXPECT_FALSE(f.view.dirty.empty());
    EXPECT_FALSE(f.undo.CanUndo());
}

// The pen-up brings the page's copy in step with the layer only over the cells the stroke drew
// into: after every stroke of a sequence that crosses cells, the page edge and its own earlier
// ink with a half-opaque brush, the copy equals the layer everywhere, and undoing every stroke
// and redoing them gives back the blank page and then the same pixels.
TEST(StrokeCloseTest, TheCopyFollowsTheLayerEverywhereAfterEachStroke) {
    EventFixture f(Layer32bpp, 700, 400);
    f.control.brushNormal->opacity = 0.5;
    f.control.brushNormal->size = 30;
    const NRECT page(0, 0, 700, 400);
    const std::vector<std::vector<CVector2d>> strokes = {
        {{20, 20}, {200, 150}, {400, 300}, {690, 390}},
        {{690, 10}, {400, 150}, {150, 330}, {5, 395}},
        {{-40, 200}, {300, 200}, {740, 210}},
        {{350, 5}, {352, 395}},
    };
    for (size_t i = 0; i < strokes.size(); ++i) {
        f.Drag(strokes[i]);
        EXPECT_TRUE(CopyMatchesLayer(f, page)) << "after stroke " << i;
    }
    CImageTile32 drawn;
    ASSERT_TRUE(drawn.Copy(f.Layer().img32));
    int kind = -1;
    for (size_t i = 0; i < strokes.size(); ++i) UndoRedoAct(UndoStep, nullptr, &f.page, &f.undo, &kind);
    EXPECT_FALSE(f.Painted32(page));
    for (size_t i = 0; i < strokes.size(); ++i) UndoRedoAct(RedoStep, nullptr, &f.page, &f.undo, &kind);
    int differ = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            differ += !(f.Layer().img32.PixelGet(x, y) == drawn.PixelGet(x, y));
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(CopyMatchesLayer(f, page));
}

TEST(StrokeCloseTest, ACellTheStrokeLeavesOfOneValueIsFreedAndUndoBringsItsInkBack) {
    EventFixture f(Layer32bpp, 700, 400);
    // Cells (1, 1) and (3, 1) hold ink; the eraser crosses only the first of them whole.
    for (int y = 128; y < 256; ++y)
        for (int x = 128; x < 256; ++x) {
            f.Layer().img32.PixelSet(x, y, TBpp32{10, 20, 30, 255});
            f.Layer().img32.PixelSet(x + 256, y, TBpp32{10, 20, 30, 255});
        }
    const NRECT page(0, 0, 700, 400);
    f.page.copy32.Sync(f.Layer().img32, &page);
    f.tool.SetBrushEraser();
    f.control.eraser.size = 400;
    f.Drag({{190, 0}, {190, 400}});
    EXPECT_EQ(f.Layer().img32.Tile(1, 1), nullptr) << "the erased cell keeps a tile";
    EXPECT_FALSE(f.Painted32(NRECT(128, 128, 128, 128)));
    EXPECT_NE(f.Layer().img32.Tile(3, 1), nullptr);
    EXPECT_TRUE(CopyMatchesLayer(f, page));
    int kind = -1;
    UndoRedoAct(UndoStep, nullptr, &f.page, &f.undo, &kind);
    EXPECT_EQ(f.Layer().img32.PixelGet(200, 200), (TBpp32{10, 20, 30, 255}));
}

// A diagonal stroke across a page of varied tiles records only the cells it drew into, raw
// until the history compresses it; undo and redo give back either state exactly, before the
// compression and after it, on a layer on the grid or off it.
TEST(StrokeCloseTest, AStrokeRecordsOnlyTheCellsItDrewIntoAndUndoesExactly) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved layer" : "layer on the grid");
        EventFixture f(Layer32bpp, 1024, 1024);
        CImageTile32& img = f.Layer().img32;
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                img.PixelSet(x, y, Bpp32(0xff000000u | uint32_t(x * 7 + y * 13) * 2654435761u >> 8));
        if (moved) f.Layer().SetOffset(37, -21);
        ASSERT_TRUE(f.page.UpdateCopy());
        CImageTile32 before, drawn;
        ASSERT_TRUE(before.Copy(img));
        f.control.brushNormal->size = 10;
        // Samples as close as a pen's: the cells drawn into follow the line.
        std::vector<CVector2d> line;
        for (double t = 40; t <= 1000; t += 16) line.emplace_back(t, t);
        f.Drag(line);
        ASSERT_TRUE(drawn.Copy(img));

        const TUndoData& record = *f.undo.NextUndo();
        NRECT cells = record.m_rect;
        cells.Align(128);
        uint32_t listed = 0;
        std::memcpy(&listed, record.m_packed32->Data(), 4);
        EXPECT_LT(listed, uint32_t(cells.width / 128 * (cells.height / 128)) / 2);
        EXPECT_TRUE(f.undo.HasDeferred());

        const auto equals = [](const CImageTile32& a, const CImageTile32& b) {
            for (int y = 0; y < a.Height(); ++y)
                for (int x = 0; x < a.Width(); ++x)
                    if (!(a.PixelGet(x, y) == b.PixelGet(x, y))) return false;
            return true;
        };
        int kind = -1;
        for (const bool compressed : {false, true}) {
            if (compressed) f.undo.CompressDeferred();
            UndoRedoAct(UndoStep, nullptr, &f.page, &f.undo, &kind);
            EXPECT_TRUE(equals(img, before)) << "undo, compressed " << compressed;
            UndoRedoAct(RedoStep, nullptr, &f.page, &f.undo, &kind);
            EXPECT_TRUE(equals(img, drawn)) << "redo, compressed " << compressed;
        }
    }
}

TEST(StrokeCloseTest, CancellingAMoveResetsItAndRepaintsOnlyWhenSomethingMoved) {
    for (double moved : {0.0, 5.0}) {
        EventFixture f;
        f.tool.SetMove();
        f.Layer().SetMoving(moved, 0);
        f.event.Mouse().layerMovePending = true;
        f.event.OnCancelBrush(f.window);
        EXPECT_EQ(f.Layer().MovingX(), 0.0);
        EXPECT_FALSE(f.event.Mouse().layerMovePending);
        const bool repainted = !f.view.calls.empty() && f.view.calls.back() == "UpdateViewDirty";
        EXPECT_EQ(repainted, moved != 0.0) << moved;
    }
}

// A selection of whole 128-pixel cells (flat cells, no tile) limits the brush as any other.
TEST(StrokePipelineTest, ASelectionOfWholeCellsLimitsTheBrush) {
    EventFixture f;
    f.page.ActiveSelect()->m_image.SetFlat(0, 0, Bpp8(255));
    f.Drag(EventFixture::Line(60, 250, 60));
    EXPECT_TRUE(f.Painted32(NRECT(60, 55, 60, 10)));
    EXPECT_FALSE(f.Painted32(NRECT(130, 0, 382, 384)));
}

TEST(StrokePipelineTest, APageWithoutLayersOrSelectionsDrawsNothing) {
    for (bool selectPen : {false, true}) {
        EventFixture f;
        CMangaEngine bare{&f.align, &f.system};
        if (!selectPen) bare.Initialize(512, 384);
        f.view.page = &bare;
        f.system.selectPenActive = selectPen;
        if (selectPen) f.tool.SetSelectPen();
        EXPECT_EQ(f.Drag(EventFixture::Line(100, 200, 100)), 0);
        EXPECT_TRUE(f.view.parts.empty());
        EXPECT_FALSE(f.undo.CanUndo());
    }
}

} // namespace
} // namespace kiln
