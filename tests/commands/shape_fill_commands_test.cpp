// What the shape tools leave on raster layers (pixels, record) and vector layers (one named
// object), for rectangles, ellipses, frame rectangles, polygons, lines and frames.
#include "commands/command_fixture.h"
#include "core/commands/shape_fill_commands.h"
#include "core/engine/manga_event_lock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

using test::CommandFixture;

// Opaque black. The top byte is the alpha, so it is 0xFF here and a colour word of 0 is fully
// transparent.
constexpr TBpp32 kInk = Bpp32(0xFF000000);

// The box of the pixels a 32-bit layer holds with any alpha.
NRECT ShapeBox(const CMangaLayer& layer) {
    return layer.img32.AllocatedRectDetail();
}

// Reads the 32-bit image, so it suits the colour layers. Layers of 8 and 1 bit are checked through
// their own images below.
int ShapeAlpha(const CMangaLayer& layer, int x, int y) {
    return layer.img32.PixelGet(x, y).a;
}

// Pixels of partial alpha along row y.
int PartialAlongRow(const CMangaLayer& layer, int y) {
    int n = 0;
    for (int x = 0; x < layer.Width(); ++x) n += ShapeAlpha(layer, x, y) > 0 && ShapeAlpha(layer, x, y) < 255;
    return n;
}

TEST(ShapeFillTest, ARectangleFillsTheTruncatedBoxWhicheverWayItWasDragged) {
    CommandFixture f;
    f.control.fillAA = true; // the plain box has hard edges whatever this says
    CMangaLayer* down = f.Add(Layer32bpp);
    EventFillRect(&f.event, 20.7, 30.2, 100.9, 40.6, 100.9, 40.6, kInk, 255);
    CMangaLayer* up = f.Add(Layer32bpp);
    // The same box dragged up and to the left. The corner is found before truncating: 121.6 -
    // 100.9 is 20.7, which gives 20. Truncating first would give 121 - 100 = 21 and shift the box
    // by a column.
    EventFillRect(&f.event, 121.6, 70.8, -100.9, -40.6, 100.9, 40.6, kInk, 255);
    for (const CMangaLayer* layer : {down, up}) {
        EXPECT_EQ(ShapeBox(*layer), NRECT(20, 30, 100, 40));
        EXPECT_EQ(PartialAlongRow(*layer, 50), 0);
    }
    ASSERT_NE(f.undo.NextUndo(), nullptr);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Fill (Rect)");
    f.Undo();
    // One undo takes back the second fill, on the layer named up.
    EXPECT_TRUE(ShapeBox(*up).IsNull());

    // Rounded with ratio 0 the same box goes through the polygon filler, its edges anti-aliased.
    f.control.fillRound = true;
    f.control.fillRoundRatio = 0.0;
    CMangaLayer* round = f.Add(Layer32bpp);
    EventFillRect(&f.event, 20.7, 30.2, 100.9, 40.6, 100.9, 40.6, kInk, 255);
    // The same row had no partial pixels with the plain box, so this tells which of the two ways
    // drew it.
    EXPECT_GT(PartialAlongRow(*round, 50), 0);
}

TEST(ShapeFillTest, InATurnedViewTheRasterRectangleIsUprightOnScreenAndTheObjectOnThePage) {
    CommandFixture f;
    const double turn = std::numbers::pi / 6;
    f.view.Info().SetRot(turn);
    // A 100 x 20 rectangle on screen, centred on (128, 128).
    CMangaLayer* raster = f.Add(Layer32bpp);
    EventFillRect(&f.event, 78, 118, 100, 20, 100, 20, kInk, 255);
    const double c = std::cos(turn), s = std::sin(turn);
    // 45 pixels from the centre along the turned axis, inside the half length of 50. At 30 degrees
    // that is the pixel (166, 150).
    EXPECT_EQ(ShapeAlpha(*raster, int(128 + 45 * c), int(128 + 45 * s)), 255) << "along the turned long side";
    // This point lies 45 * sin(30) = 22.5 pixels away from the turned axis, beyond the half height
    // of 10.
    EXPECT_EQ(ShapeAlpha(*raster, 128 + 45, 128), 0) << "where the unturned one would reach";
    CMangaLayer* vector = f.Add(LayerVector);
    EventFillRect(&f.event, 78, 118, 100, 20, 100, 20, kInk, 255);
    ASSERT_EQ(vector->vectors.count(), 1);
    // The object keeps the box as it was given, without the turn of the view.
    EXPECT_EQ(vector->vectors[0]->m_box, NRECT(78, 118, 100, 20));
}

TEST(ShapeFillTest, OnVectorLayersShapesBecomeNamedObjectsWithTheFillOptions) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(LayerVector);
    // Starts the counter at 2, so the next object is number 3 and its name shows that the counter,
    // not the length of the list, supplies the number.
    layer->SetVectorCount(2);
    f.control.fillAA = true;
    f.control.fillRound = true;
    f.control.fillRoundRatio = 0.5;
    EventFillRect(&f.event, 50, 60, -30, -20, 30, 20, Bpp32(0xFF336699), 200);
    ASSERT_EQ(layer->vectors.count(), 1);
    const CMangaVector& rect = *layer->vectors[0];
    EXPECT_EQ(rect.m_prop.m_type, VectorRect);
    EXPECT_EQ(rect.m_prop.m_name, L"3 Rect");
    // Dragged from (50, 60) by -30 and -20, so the box is turned round to start at (20, 40) with a
    // positive size.
    EXPECT_EQ(rect.m_box, NRECT(20, 40, 30, 20));
    EXPECT_EQ(rect.m_prop.m_color.Word(), 0xFF336699u);
    // The opacity is kept beside the colour, whose own alpha stays 0xFF.
    EXPECT_EQ(rect.m_prop.m_alpha, 200);
    EXPECT_TRUE(rect.m_prop.m_aa);
    EXPECT_TRUE(rect.m_prop.m_round);
    EXPECT_EQ(rect.m_prop.m_roundRate, 0.5);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Add (Rect)");
    f.Undo();
    EXPECT_EQ(layer->vectors.count(), 0);
    EXPECT_EQ(layer->VectorCount(), 3) << "the counter never falls";

    // No area: no rectangle and no ellipse, but a frame rectangle.
    const uint64_t revision = f.undo.m_revision;
    EventFillRect(&f.event, 10, 10, 0, 50, 0, 50, kInk, 255);
    EventFillEllipse(&f.event, 10, 10, 50, 0, 50, 0, kInk, 255);
    EXPECT_EQ(layer->vectors.count(), 0);
    EXPECT_EQ(f.undo.m_revision, revision);
    EventFillFrameRect(&f.event, 10, 10, 0, 0, 0, 0, kInk, 255);
    ASSERT_EQ(layer->vectors.count(), 1);
    EXPECT_EQ(layer->vectors[0]->m_prop.m_type, VectorFrameRect);
    // The undone rectangle keeps its number 3, and the two refused shapes used none, so the frame
    // gets 4.
    EXPECT_EQ(layer->vectors[0]->m_prop.m_name, L"4 Frame");
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Add (RectFrame)");
}

TEST(ShapeFillTest, APolygonNeedsThreeDistinctPointsOnRasterLayers) {
    CommandFixture f;
    CMangaLayer* raster = f.Add(Layer32bpp);
    std::vector<CVector2d> closedPair{{10, 10}, {100, 50}, {10, 10}};
    EventFillPolygon(&f.event, closedPair, kInk, 255);
    // The command empties the caller's list even when it draws nothing, so the next polygon starts
    // from a clean list.
    EXPECT_TRUE(closedPair.empty());
    EXPECT_TRUE(ShapeBox(*raster).IsNull());
    EXPECT_FALSE(f.undo.CanUndo());
    std::vector<CVector2d> two{{10, 10}, {100, 50}};
    EventFillPolygon(&f.event, two, kInk, 255);
    EXPECT_TRUE(two.empty());

    CMangaLayer* vector = f.Add(LayerVector);
    std::vector<CVector2d> again{{10, 10}, {100, 50}, {10, 10}};
    EventFillPolygon(&f.event, again, kInk, 255);
    ASSERT_EQ(vector->vectors.count(), 1);
    // A vector layer accepts two points. The closing point is dropped there too, so it does not
    // appear among the vertices.
    EXPECT_EQ(vector->vectors[0]->m_vertex, (std::vector<CVector2<double>>{{10, 10}, {100, 50}}));
    EXPECT_EQ(vector->vectors[0]->m_prop.m_name, L"1 Polygon");

    // While events are locked the list stays for later.
    SetEventLocked(true);
    std::vector<CVector2d> kept{{10, 10}, {100, 50}, {50, 90}};
    EventFillPolygon(&f.event, kept, kInk, 255);
    SetEventLocked(false);
    // Being locked differs from being refused: the command returns before it touches the list, so
    // the points are still there for another try.
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(vector->vectors.count(), 1);
}

TEST(ShapeFillTest, TheFillRuleDecidesTheCentreOfAPentagramButNotTheLobesOfAFigureEight) {
    std::vector<CVector2d> star;
    for (int i = 0; i < 5; ++i) {
        // Starts at the top tip (128, 28) and steps 144 degrees, which jumps over one tip each
        // time. The outline crosses itself and goes round the centre twice.
        const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        star.emplace_back(128 + 100 * std::cos(a), 128 + 100 * std::sin(a));
    }
    // Both lobes meet at (120, 120), and each is circled once.
    const std::vector<CVector2d> eight{{40, 40}, {120, 120}, {200, 40}, {200, 200}, {120, 120}, {40, 200}};
    for (bool evenOdd : {true, false}) {
        SCOPED_TRACE(evenOdd ? "even-odd" : "non-zero");
        CommandFixture f;
        f.control.fillOddEven = evenOdd;
        CMangaLayer* layer = f.Add(Layer32bpp);
        // Works on a copy, because the command empties the list it is given and the star is needed
        // again for the second rule.
        std::vector<CVector2d> points = star;
        EventFillPolygon(&f.event, points, kInk, 255);
        // The centre is enclosed twice. Two is even, so the even-odd rule leaves it empty, and it
        // is not zero, so the other rule fills it.
        EXPECT_EQ(ShapeAlpha(*layer, 128, 128), evenOdd ? 0 : 255);
        EXPECT_EQ(ShapeAlpha(*layer, 128, 40), 255) << "a tip";
        CMangaLayer* figure = f.Add(Layer32bpp);
        points = eight;
        EventFillPolygon(&f.event, points, kInk, 255);
        // Each lobe is enclosed once, which is both odd and non-zero, so the rules agree here and
        // on the other side.
        EXPECT_EQ(ShapeAlpha(*figure, 60, 120), 255);
        EXPECT_EQ(ShapeAlpha(*figure, 180, 120), 255);
    }
}

TEST(ShapeFillTest, ALineIsABarOfTheWidthEndingSquareAtItsPoints) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    f.control.fillWidth = 10;
    std::vector<CVector2d> points{{50, 100}, {150, 100}};
    EventFillLine(&f.event, points, kInk, 255);
    // The width of 10 is split evenly about row 100, giving rows 95 to 104. The columns end at the
    // points, 50 to 149, with no cap added beyond them.
    EXPECT_EQ(ShapeBox(*layer), NRECT(50, 95, 100, 10));
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Fill (Line)");
}

TEST(ShapeFillTest, AFramesBandLiesInsideItsPolygonWhicheverWayItWinds) {
    const std::vector<CVector2d> clockwise{{40, 40}, {200, 40}, {200, 160}, {40, 160}};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "counter-clockwise" : "clockwise");
        CommandFixture f;
        f.control.fillWidth = 8;
        CMangaLayer* layer = f.Add(Layer32bpp);
        std::vector<CVector2d> points(clockwise);
        // Reversing the order flips the winding, which would put the band outside the polygon if
        // the inner side were taken from the direction alone.
        if (reversed) std::reverse(points.begin(), points.end());
        points.push_back(points.front()); // a closing point repeating the first is dropped
        EventFillFrame(&f.event, points, kInk, 255);
        // The box equals the polygon's own, so no part of the band lies outside it.
        EXPECT_EQ(ShapeBox(*layer), NRECT(40, 40, 160, 120));
        // With a width of 8 the left band covers columns 40 to 47. Row 100 is far from the top and
        // bottom bands, so 43 is filled and 50 is not.
        EXPECT_EQ(ShapeAlpha(*layer, 43, 100), 255);
        EXPECT_EQ(ShapeAlpha(*layer, 50, 100), 0) << "inside the band";
        EXPECT_EQ(f.undo.NextUndo()->m_label, "Fill (Frame)");
    }
}

TEST(ShapeFillTest, TheEllipseAndTheFrameRectangleOnRasterLayers) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    EventFillEllipse(&f.event, 28, 78, 200, 100, 200, 100, kInk, 255);
    EXPECT_EQ(ShapeAlpha(*layer, 128, 128), 255);
    EXPECT_EQ(ShapeAlpha(*layer, 32, 82), 0) << "the box's corner";
    // The ellipse's left end is at column 28, so this pixel is just inside it on the middle row.
    EXPECT_EQ(ShapeAlpha(*layer, 31, 128), 255);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Fill (Ellipse)");

    CMangaLayer* frame = f.Add(Layer32bpp);
    f.control.fillWidth = 6;
    EventFillFrameRect(&f.event, 200, 150, -160, -100, 160, 100, kInk, 255);
    // Dragged from the lower right corner: 200 - 160 and 150 - 100 give the start (40, 50). The
    // band of 6 covers columns 40 to 45 at the left.
    EXPECT_EQ(ShapeBox(*frame), NRECT(40, 50, 160, 100));
    EXPECT_EQ(ShapeAlpha(*frame, 42, 100), 255);
    EXPECT_EQ(ShapeAlpha(*frame, 50, 100), 0);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Fill (RectFrame)");
}

TEST(ShapeFillTest, ColourZeroErasesAndOtherDepthsTakeInk) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(0, 0, 256, 256), 0xFF00FF00);
    // A zero colour has no alpha to blend, so the fill is taken as erasing, and the last argument
    // says how strongly.
    EventFillRect(&f.event, 10, 10, 20, 20, 20, 20, TBpp32{}, 255);
    EXPECT_EQ(ShapeAlpha(*layer, 15, 15), 0);
    EXPECT_EQ(ShapeAlpha(*layer, 35, 15), 255);

    CMangaLayer* ink = f.Add(Layer8bpp);
    EventFillRect(&f.event, 10, 10, 20, 20, 20, 20, kInk, 128);
    // An 8-bit layer stores density without colour, so the opacity of 128 is what ends up in the
    // pixel.
    EXPECT_EQ(ink->img8.PixelGet(15, 15).v, 128);
    CMangaLayer* bits = f.Add(Layer1bpp);
    EventFillRect(&f.event, 10, 10, 20, 20, 20, 20, kInk, 255);
    EXPECT_EQ(bits->img1.PixelGet(15, 15).v, 1);
    EXPECT_EQ(bits->img1.PixelGet(35, 15).v, 0);
}

TEST(ShapeFillTest, HiddenLockedAndSelectedLayers) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    layer->prop.visible = false;
    EventFillRect(&f.event, 10, 10, 20, 20, 20, 20, kInk, 255);
    layer->prop.visible = true;
    layer->prop.locked = true;
    std::vector<CVector2d> points{{10, 10}, {100, 50}, {50, 90}};
    EventFillPolygon(&f.event, points, kInk, 255);
    // On a locked layer the points are used up although nothing is drawn, unlike under the event
    // lock.
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(ShapeBox(*layer).IsNull());
    EXPECT_FALSE(f.undo.CanUndo());
    // A selection limits the raster fill.
    layer->prop.locked = false;
    f.Select(NRECT(0, 0, 20, 256));
    EventFillRect(&f.event, 10, 10, 20, 20, 20, 20, kInk, 255);
    // The selection covers columns 0 to 19 and the rectangle 10 to 29, so 10 columns are filled
    // over the full 20 rows.
    EXPECT_EQ(ShapeBox(*layer), NRECT(10, 10, 10, 20));
}

} // namespace
} // namespace kiln
