// The brush stroked along a path: its stroke (pressures, curve), what it leaves on the layer
// and the one record that takes it back.
#include "commands/command_fixture.h"
#include "core/commands/brush_shape_command.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;

// The box of the painted pixels of a 32-bit layer (layer pixels).
NRECT StrokeBox(const CMangaLayer& layer) {
    return layer.img32.AllocatedRectDetail();
}

bool StrokeInked(const CMangaLayer& layer, int x, int y) {
    return layer.img32.PixelGet(x, y).a > 0;
}

// A hard pen of 6 pixels, the same at every pressure.
void HardPen(CommandFixture& f) {
    f.control.brush.size = 6.0;
    f.control.brush.pressWidth = false;
    f.control.brush.pressTrans = false;
    f.control.brushAA = false;
}

std::vector<double> Pressures(const std::vector<TStrokePoint>& stroke) {
    std::vector<double> out;
    for (const TStrokePoint& p : stroke) out.push_back(p.pressure);
    return out;
}

TEST(BrushShapeStrokeTest, TaperRisesAndFallsOverFortyPercentOfThePoints) {
    std::vector<CVector2d> five;
    for (int i = 0; i < 5; ++i) five.emplace_back(10.0 * i, 0.0);
    EXPECT_EQ(Pressures(BrushShapeStroke(five, true, false, {})), (std::vector<double>{0, 0.5, 1, 1, 0}));
    std::vector<CVector2d> ten;
    for (int i = 0; i < 10; ++i) ten.emplace_back(10.0 * i, 0.0);
    EXPECT_EQ(Pressures(BrushShapeStroke(ten, true, false, {})),
              (std::vector<double>{0, 0.25, 0.5, 0.75, 1, 1, 1, 0.5, 0.25, 0}));
    EXPECT_EQ(Pressures(BrushShapeStroke(five, false, false, {})), (std::vector<double>(5, 1.0)));
    // Two points: a segment at full pressure whatever the flags; one on the other, one place.
    const std::vector<TStrokePoint> pair = BrushShapeStroke({{0, 0}, {100, 0}}, true, true, {5, 7});
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[1].x, 95);
    EXPECT_EQ(pair[1].y, -7);
    EXPECT_EQ(Pressures(pair), (std::vector<double>{1, 1}));
    const std::vector<TStrokePoint> same = BrushShapeStroke({{3, 4}, {3, 4}}, false, false, {});
    EXPECT_EQ(same[1].x, 3);
    EXPECT_EQ(same[1].y, 4);
}

TEST(BrushShapeTest, TwoPointsDrawTheSameSegmentWithTaperAndCurveOnOrOff) {
    NRECT painted[2];
    for (bool flags : {false, true}) {
        CommandFixture f;
        HardPen(f);
        CMangaLayer* layer = f.Add(Layer32bpp);
        EventFillBrush(&f.event, {{50, 100}, {150, 100}}, flags, flags);
        painted[flags] = StrokeBox(*layer);
        EXPECT_TRUE(StrokeInked(*layer, 100, 100));
        EXPECT_EQ(f.control.stroke.Count(), 0) << "the shared stroke is left empty";
    }
    EXPECT_FALSE(painted[0].IsNull());
    EXPECT_EQ(painted[0], painted[1]);
}

TEST(BrushShapeTest, AClosedPathDrawsEverySideAndOneRecordTakesItBack) {
    CommandFixture f;
    HardPen(f);
    CMangaLayer* layer = f.Add(Layer32bpp);
    EventFillBrush(&f.event, {{50, 50}, {200, 50}, {200, 200}, {50, 200}, {50, 50}}, false, false);
    for (auto [x, y] : {std::pair{125, 50}, {200, 125}, {125, 200}, {50, 125}})
        EXPECT_TRUE(StrokeInked(*layer, x, y));
    EXPECT_FALSE(StrokeInked(*layer, 125, 125));
    ASSERT_NE(f.undo.NextUndo(), nullptr);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Brush (Shape)");
    const NRECT& recorded = f.undo.NextUndo()->m_rect;
    EXPECT_TRUE(recorded.Inside(StrokeBox(*layer)));
    EXPECT_LE(recorded.width, StrokeBox(*layer).width + 4) << "the changed rectangle, no more";

    // Undo gives back exactly what lay there before, the pixels beside the stroke included.
    CMangaLayer* painted = f.Add(Layer32bpp);
    CommandFixture::Paint32(painted, NRECT(0, 0, 60, 60), 0xFF0000FF);
    f.page.UpdateCopy();
    const test::TPageDump before = f.Dump();
    EventFillBrush(&f.event, {{50, 50}, {200, 50}, {200, 200}, {50, 200}, {50, 50}}, false, false);
    EXPECT_NE(f.Dump(), before);
    f.Undo();
    EXPECT_EQ(f.Dump(), before);
}

TEST(BrushShapeTest, ACurveTurnsSmoothlyThroughACorner) {
    std::vector<CVector2d> corner{{40, 60}, {160, 60}, {160, 200}};
    bool beyond[2] = {};
    for (bool curve : {false, true}) {
        CommandFixture f;
        HardPen(f);
        CMangaLayer* layer = f.Add(Layer32bpp);
        EventFillBrush(&f.event, corner, false, curve);
        EXPECT_TRUE(StrokeInked(*layer, 160, 60)) << "through the corner point";
        // The curve swings out past the straight sides before it turns.
        beyond[curve] = StrokeBox(*layer).y < 60 - 4 || StrokeBox(*layer).Right() > 160 + 4;
    }
    EXPECT_FALSE(beyond[false]);
    EXPECT_TRUE(beyond[true]);
}

TEST(BrushShapeTest, AnOffsetLayerTakesTheStrokeOnTheSamePagePixels) {
    CommandFixture f;
    HardPen(f);
    CMangaLayer* plain = f.Add(Layer32bpp);
    EventFillBrush(&f.event, {{60, 80}, {180, 90}}, false, false);
    CMangaLayer* moved = f.Add(Layer32bpp);
    moved->prop.ofsx = 30;
    moved->prop.ofsy = -20;
    EventFillBrush(&f.event, {{60, 80}, {180, 90}}, false, false);
    NRECT shifted = StrokeBox(*moved);
    shifted.x += 30;
    shifted.y -= 20;
    EXPECT_EQ(shifted, StrokeBox(*plain));
}

TEST(BrushShapeTest, NothingWithoutAPathAPaintableLayerOrABrushTool) {
    CommandFixture f;
    HardPen(f);
    CMangaLayer* layer = f.Add(Layer32bpp);
    EventFillBrush(&f.event, {{50, 50}}, false, false);
    layer->prop.locked = true;
    EventFillBrush(&f.event, {{50, 50}, {100, 50}}, false, false);
    layer->prop.locked = false;
    f.tool.SetFillRect(); // the draw-along-ruler command may run under any tool
    EventFillBrush(&f.event, {{50, 50}, {100, 50}}, false, false);
    EXPECT_TRUE(StrokeBox(*layer).IsNull());
    EXPECT_FALSE(f.undo.CanUndo());

    // A vector layer draws nothing and leaves the brush work buffers empty.
    f.tool.SetBrushNormal();
    f.Add(LayerVector);
    f.page.density.density8.Resize(f.page.width, f.page.height);
    f.page.density.density8.PixelSet(5, 5, TBpp8{200});
    EventFillBrush(&f.event, {{50, 50}, {100, 50}}, false, false);
    EXPECT_TRUE(f.page.density.density8.AllocatedRect().IsNull());
    EXPECT_FALSE(f.undo.CanUndo());
}

} // namespace
} // namespace kiln
