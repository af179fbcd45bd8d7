/*
 * Covers the overlay of pictures and frames that lies over a page, from the geometry of single
 * materials to the composite drawn from the list. Later materials lie on top and are hit first.
 * The last argument of AddImg and AddFrame decides whether the composite is drawn at once, so
 * tests that pass false and then change a material call Update before they read pixels. Hits and
 * pixel queries answer from the materials themselves, not from the composite.
 */
#include "core/engine/manga_layer_overlay.h"
#include "core/image/image_tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <type_traits>

namespace kiln {
namespace {

using Point = CVector2<double>;

CImage32 Picture(int w, int h, uint32_t colour) {
    CImage32 picture(w, h);
    picture.Fill(Bpp32(colour));
    return picture;
}

// x and y are the picture's centre on the page, and rot is in radians, turning clockwise. One
// scale serves both axes; tests that need uneven scales set mulx and muly afterwards.
CMangaLayerOverlayProp ImageAt(double x, double y, double mul = 1.0, double rot = 0.0) {
    CMangaLayerOverlayProp prop;
    prop.x = x;
    prop.y = y;
    prop.mulx = prop.muly = mul;
    prop.rot = rot;
    return prop;
}

// Takes two opposite corners and the width of the inked band. The colour is left at its default,
// which draws as opaque black.
CMangaLayerOverlayProp FrameRect(double x0, double y0, double x1, double y1, int fw) {
    CMangaLayerOverlayProp prop;
    prop.x0 = x0;
    prop.y0 = y0;
    prop.x1 = x1;
    prop.y1 = y1;
    prop.fw = fw;
    return prop;
}

struct Materials : ::testing::Test {
    Materials() { overlay.Resize(400, 300); }
    CMangaLayerOverlay overlay;
};

TEST_F(Materials, AnUnscaledPictureIsBlittedWithItsTopLeftAtTheFlooredCentreLessHalfItsSize) {
    // The odd size and the fractional centre pin down the rounding: 50 - 101 / 2 = 0 across and 20
    // - 51 / 2 = -5 down, with whole-number halves. The picture therefore covers page columns 0 to
    // 100 and rows -5 to 45, and the green pixel of its row 5 appears at the page's origin.
    CImage32 picture = Picture(101, 51, 0xFF0000FF);
    picture.PixelSet(0, 5, Bpp32(0xFF00FF00));
    overlay.AddImg(picture, ImageAt(50.7, 20.2), true);
    // Top-left at (0, -5): picture row 5 lands on page row 0.
    EXPECT_EQ(overlay.composite.PixelGet(0, 0).Word(), 0xFF00FF00u);
    EXPECT_EQ(overlay.composite.PixelGet(100, 45).Word(), 0xFF0000FFu);
    EXPECT_EQ(overlay.composite.PixelGet(101, 0).Word(), 0u);
    EXPECT_EQ(overlay.composite.PixelGet(50, 46).Word(), 0u);
    EXPECT_EQ(overlay.compositeMip.m_level[1]->PixelGet(25, 10).Word(), 0xFF0000FFu);
}

TEST_F(Materials, TheCompositeIsBlittedOntoACompositorBand) {
    overlay.AddImg(Picture(20, 20, 0xFF0000FF), ImageAt(60, 140), true);
    // The band of page rows 128..255, its window 50 pixels right of the page origin.
    CImage32 band(200, 128);
    band.Fill(Bpp32(0xFFFFFFFF));
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    // The last two arguments are added to page positions to get band positions, so page (60, 140)
    // lands at (110, 12). Band row 0 is page row 128, above the picture's first row 130, and stays
    // white.
    EXPECT_TRUE(overlay.BltComposite(&info, band, 50, -128));
    EXPECT_EQ(band.PixelGet(50 + 60, 140 - 128).Word(), 0xFF0000FFu);
    EXPECT_EQ(band.PixelGet(50 + 60, 0).Word(), 0xFFFFFFFFu);
}

TEST_F(Materials, ReducedPicturesAreDrawnFromTheMipmapLevelNearTheirScale) {
    // Level 1 of the picture's own mipmap is recoloured, so the composite tells which was read.
    for (const auto& [mul, expected] :
         {std::pair{0.3, 0xFFFF0000u}, {0.5, 0xFFFF0000u}, {0.51, 0xFF0000FFu}}) {
        // A level serves scales up to its own: 0.5 and 0.3 read level 1, while 0.51 would have to
        // enlarge it and reads the full picture instead.
        CMangaLayerOverlay list;
        list.Resize(400, 300);
        // Not drawn yet, because level 1 has to be recoloured first.
        list.AddImg(Picture(200, 200, 0xFF0000FF), ImageAt(150, 150, mul), false);
        list.materials[0]->mipmap.m_level[1]->Fill(Bpp32(0xFFFF0000));
        list.Update();
        EXPECT_EQ(list.composite.PixelGet(150, 150).Word(), expected) << mul;
        // The drawn size follows the scale, whichever level it came from.
        const int half = int(100 * mul);
        // Two pixels either side of the edge leave room for its softening: at scale 0.3 the edge
        // is at 180, and 178 and 182 are tested.
        EXPECT_NE(list.composite.PixelGet(150 + half - 2, 150).a, 0) << mul;
        EXPECT_EQ(list.composite.PixelGet(150 + half + 2, 150).a, 0) << mul;
    }
}

TEST_F(Materials, FramesInkABandOfTheirWidthInsideTheOutline) {
    overlay.AddFrame(FrameRect(10, 10, 110, 60, 3), true, true);
    auto ink = [&](int x, int y) { return overlay.composite.PixelGet(x, y).Word() == 0xFF000000u; };
    // Covers the outside and the hole as well as the band. Each pixel must be either full ink or
    // exactly 0, so no soft edge is tolerated.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 130; ++x) {
            const bool inRect = x >= 10 && x < 110 && y >= 10 && y < 60;
            const bool inHole = x >= 13 && x < 107 && y >= 13 && y < 57;
            EXPECT_EQ(ink(x, y), inRect && !inHole) << x << ", " << y;
            if (!ink(x, y)) {
                EXPECT_EQ(overlay.composite.PixelGet(x, y).Word(), 0u);
            }
        }
    }
    // A polygon frame draws the same band along its own outline.
    CMangaLayerOverlay poly;
    poly.Resize(200, 200);
    CMangaLayerOverlayProp prop;
    prop.polygon = {{20, 20}, {120, 20}, {120, 120}};
    prop.fw = 4;
    prop.color = Bpp32(0xFF123456);
    poly.AddFrame(prop, false, true);
    // One row below the top edge at y = 20 and so within the band of 4. The point after it is 20
    // or more from each side and belongs to the empty inside.
    EXPECT_EQ(poly.composite.PixelGet(60, 21).Word(), 0xFF123456u);
    EXPECT_EQ(poly.composite.PixelGet(100, 60).Word(), 0u);
    EXPECT_TRUE(poly.ExistsFrame());
}

TEST_F(Materials, GeometryOfPicturesRectanglesAndPolygons) {
    overlay.AddImg(Picture(100, 50, 0xFF0000FF), ImageAt(200, 100, 2.0, std::numbers::pi / 2), false);
    const CMangaLayerOverlayData& image = *overlay.materials[0];
    Point p[4];
    image.GetCoordinate(&p[0], &p[1], &p[2], &p[3]);
    // Scaled to 200 x 100 and turned a quarter clockwise: the top-left corner goes top-right.
    const Point expected[4] = {{250, 0}, {250, 200}, {150, 200}, {150, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(p[i].y, expected[i].y, 1e-9) << i;
    }
    const std::vector<Point> eight = image.GetCoordinate8();
    // Corners and edge middles alternate, starting at the picture's own top left, so entry 1 lies
    // between (250, 0) and (250, 200).
    ASSERT_EQ(eight.size(), 8u);
    EXPECT_NEAR(eight[1].x, 250, 1e-9); // top middle
    EXPECT_NEAR(eight[1].y, 100, 1e-9);
    EXPECT_NEAR(image.GetCenterCoordinate().x, 200, 1e-9);
    EXPECT_NEAR(image.GetBottomCoordinate().y, 200, 1e-9);
    double mx, my;
    // The distance from the centre is divided by half the unscaled size, without undoing the turn:
    // 50 / 50 = 1 and 75 / 25 = 3.
    image.GetMul(250, 175, &mx, &my);
    EXPECT_DOUBLE_EQ(mx, 1.0);
    EXPECT_DOUBLE_EQ(my, 3.0);

    CMangaLayerOverlayProp triangle;
    triangle.polygon = {{0, 0}, {30, 90}, {60, 10}};
    overlay.AddFrame(triangle, false, false);
    const CMangaLayerOverlayData& poly = *overlay.materials[1];
    // The lowest corner has the greatest y. The centre is the mean of the corners: (0 + 30 + 60) /
    // 3 = 30 and (0 + 90 + 10) / 3 = 33.3.
    EXPECT_EQ(poly.GetBottomCoordinate(), Point(30, 90));
    EXPECT_NEAR(poly.GetCenterCoordinate().x, 30, 1e-9);
    EXPECT_NEAR(poly.GetCenterCoordinate().y, 100.0 / 3, 1e-9);
    // Of two equally low corners the first is the bottom.
    overlay.AddFrame(FrameRect(0, 0, 40, 20, 1), true, false);
    // Corners run clockwise from the top left, so the bottom right one comes before the bottom
    // left.
    EXPECT_EQ(overlay.materials[2]->GetBottomCoordinate(), Point(40, 20));
    EXPECT_TRUE(poly.GetCoordinate8().empty());
    // p still holds the picture's corners, so a zero point shows that the call overwrites them for
    // a polygon too.
    poly.GetCoordinate(&p[0], &p[1], &p[2], &p[3]);
    EXPECT_EQ(p[2], Point());
}

TEST_F(Materials, HitsCountEdgePointsAndSearchFromTheTop) {
    overlay.AddFrame(FrameRect(10, 10, 110, 60, 1), true, false);
    overlay.AddImg(Picture(20, 20, 0xFF00FF00), ImageAt(100, 50), false);
    // Starts at a value no result can have, which proves that the call writes it.
    int index = 7;
    EXPECT_TRUE(overlay.IsInside(110, 30, &index)); // on the right edge of the frame
    EXPECT_EQ(index, 0);
    // The point lies in both materials, and the picture was added later.
    EXPECT_TRUE(overlay.IsInside(100, 50, &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(overlay.IsInside(111, 30, &index));
    EXPECT_EQ(index, -1);
    // The picture's pixel under its centre is its pixel (w / 2, h / 2).
    overlay.materials[1]->image.PixelSet(10, 10, Bpp32(0xFFABCDEF));
    EXPECT_EQ(overlay.GetPixel(100, 50, &index).Word(), 0xFFABCDEFu);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(overlay.GetPixel(30, 30, &index).Word(), 0u); // frames have no pixels
    EXPECT_EQ(index, -1);
    // A polygon of two vertices is never hit.
    CMangaLayerOverlayProp line;
    line.polygon = {{0, 0}, {300, 300}};
    overlay.AddFrame(line, false, false);
    // The point is on the line itself, yet two vertices enclose no area.
    EXPECT_FALSE(overlay.materials[2]->IsInside(150, 150));
}

TEST_F(Materials, APictureScaledToNothingIsNeitherDrawnHitNorSampled) {
    // A drag through the centre, or a file, can leave a scale of 0 on one axis.
    for (const auto& [mulx, muly] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {0.0, 0.0}}) {
        CMangaLayerOverlay list;
        list.Resize(300, 300);
        // A scale of 0 has no inverse, so a page point cannot be mapped back to a picture pixel.
        // Queries must answer with pixel 0 and index -1 instead. The tested point is the picture's
        // centre, which the collapsed outline still passes through.
        CMangaLayerOverlayProp prop = ImageAt(150, 150, 1.0, 0.4);
        prop.mulx = mulx;
        prop.muly = muly;
        list.AddImg(Picture(100, 100, 0xFF0000FF), prop, true);
        EXPECT_TRUE(list.composite.AllocatedRect().IsNull()) << mulx << " x " << muly;
        int index = 0;
        EXPECT_EQ(list.GetPixel(150, 150, &index).Word(), 0u);
        EXPECT_EQ(index, -1);
        // Without area the outline holds no point, not even those on its line.
        for (const auto& [x, y] : {std::pair{150, 150}, {0, 0}, {10, 290}})
            EXPECT_FALSE(list.IsInside(x, y, &index)) << x << ", " << y;
        // Drawing during a drag is a separate call and has to leave the picture out as well.
        list.UpdateMoving(1.0);
        EXPECT_TRUE(list.composite.AllocatedRect().IsNull());
    }
}

TEST_F(Materials, PixelQueriesAnswerWhatIsDrawnForUnevenScalesAndTurns) {
    // Each pixel's colour tells where it came from: red is 6 times its column, blue 12 times its
    // row. The tolerances of 12 and 20 below thus allow about two pixels of difference.
    CImage32 picture(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            picture.PixelSet(x, y, Bpp32(0xFF000000u | uint32_t(x * 6) << 16 | y * 12));
    overlay.AddImg(picture, ImageAt(200, 150, 1.0, 0.6), false);
    // Scales and turn are all uneven here, so a swapped axis or a wrong order of scaling and
    // turning would give other colours.
    overlay.materials[0]->mulx = 3.0;
    overlay.materials[0]->muly = 1.5;
    overlay.Update();
    // Away from the picture's rim the drawn pixel and the queried one agree within the bilinear
    // blend of neighbours.
    int checked = 0;
    for (int y = 100; y < 200; y += 3) {
        for (int x = 130; x < 270; x += 3) {
            int index;
            const TBpp32 queried = overlay.GetPixel(x, y, &index);
            // Points are skipped unless the queries up to 3 pixels left, right, above and below
            // all find the picture, since the drawn rim is blended with what lies outside.
            bool interior = true;
            for (int d = -3; d <= 3 && interior; ++d)
                interior = overlay.GetPixel(x + d, y, &index).a && overlay.GetPixel(x, y + d, &index).a;
            if (!interior) continue;
            const TBpp32 drawn = overlay.composite.PixelGet(x, y);
            EXPECT_NEAR(drawn.r, queried.r, 12) << x << ", " << y;
            EXPECT_NEAR(drawn.b, queried.b, 20) << x << ", " << y;
            ++checked;
        }
    }
    // Guards against a pass in which nearly all points were skipped.
    EXPECT_GT(checked, 100);
}

TEST_F(Materials, AlignOrdersAndRoundsFramesOnly) {
    // The corners are given in the wrong order on purpose. Align rounds them and sorts each axis,
    // so 10.5 and 3.2 become x0 = 3 and x1 = 11.
    overlay.AddFrame(FrameRect(10.5, 20.4, 3.2, 8.6, 1), true, false);
    CMangaLayerOverlayData& rect = *overlay.materials[0];
    rect.Align();
    EXPECT_EQ(rect.x0, 3);
    EXPECT_EQ(rect.y0, 9);
    EXPECT_EQ(rect.x1, 11);
    EXPECT_EQ(rect.y1, 20);
    CMangaLayerOverlayProp poly;
    poly.polygon = {{-2.5, 2.5}, {4.49, -0.5}, {1, 1}};
    overlay.AddFrame(poly, false, false);
    overlay.materials[1]->Align();
    // Halves round away from zero, so -2.5 becomes -3 and -0.5 becomes -1, and the order of the
    // vertices is kept.
    EXPECT_EQ(overlay.materials[1]->polygon, (std::vector<Point>{{-3, 3}, {4, -1}, {1, 1}}));
    overlay.AddImg(Picture(4, 4, 0xFF000000), ImageAt(1.5, 2.5), false);
    overlay.materials[2]->Align();
    EXPECT_EQ(overlay.materials[2]->x, 1.5);
}

TEST_F(Materials, ResolutionTrimAndCopyMoveMaterialsWithTheComposite) {
    CMangaLayerOverlay list;
    list.Resize(1001, 1001);
    list.AddImg(Picture(10, 10, 0xFF0000FF), ImageAt(100, 200), false);
    list.AddFrame(FrameRect(10, 20, 30, 40, 2), true, false);
    list.Resolution(0.5, 0.5);
    EXPECT_EQ(list.composite.Width(), 501); // 500.5 rounds up
    EXPECT_EQ(list.composite.Height(), 501);
    EXPECT_EQ(list.materials[0]->x, 50);
    EXPECT_EQ(list.materials[0]->mulx, 0.5);
    EXPECT_EQ(list.materials[1]->x1, 15);
    EXPECT_NE(list.composite.PixelGet(50, 100).a, 0);

    // The first two arguments are added to the positions and the others are the new size: 50 - 20
    // = 30 for the picture and 10 + 5 = 15 for the frame.
    list.Trim(-20, 5, 300, 200);
    EXPECT_EQ(list.composite.Width(), 300);
    EXPECT_EQ(list.materials[0]->x, 30);
    EXPECT_EQ(list.materials[1]->y0, 15);
    EXPECT_NE(list.composite.PixelGet(30, 105).a, 0);

    // Copy has to replace this frame, not add to it, which the count of 2 shows.
    overlay.AddFrame(FrameRect(0, 0, 5, 5, 1), true, false);
    overlay.Copy(list);
    ASSERT_EQ(overlay.materials.count(), 2);
    EXPECT_EQ(overlay.composite.Width(), 300);
    EXPECT_EQ(overlay.materials[1]->kind, MaterialFrameRect);
    EXPECT_EQ(overlay.materials[0]->image.PixelGet(3, 3).Word(), 0xFF0000FFu);
    EXPECT_EQ(overlay.composite.PixelGet(30, 105).Word(), list.composite.PixelGet(30, 105).Word());
    list.materials[0]->image.PixelSet(3, 3, Bpp32(0)); // the copy is independent
    EXPECT_EQ(overlay.materials[0]->image.PixelGet(3, 3).Word(), 0xFF0000FFu);
}

TEST_F(Materials, TheListHoldsAtMost1024Materials) {
    for (int i = 0; i < CMangaLayerOverlay::kMaxMaterials; ++i)
        overlay.AddFrame(FrameRect(i, 0, i + 1, 1, 1), true, false);
    EXPECT_FALSE(overlay.CanAddMaterial());
    // A full list ignores both calls, so the count stays at 1024.
    overlay.AddFrame(FrameRect(0, 0, 5, 5, 1), true, false);
    overlay.AddImg(Picture(5, 5, 0xFF000000), ImageAt(0, 0), false);
    EXPECT_EQ(overlay.materials.count(), 1024);
    overlay.Clear();
    EXPECT_FALSE(overlay.Exists());
    EXPECT_FALSE(overlay.CanDeleteMaterial());
    // A new material goes where it is asked to, and becomes the only selected one.
    overlay.AddFrame(FrameRect(0, 0, 5, 5, 1), true, false);
    overlay.AddFrame(FrameRect(0, 0, 5, 5, 7), true, false);
    // This overload takes the place in the list first. The frame widths 5, 7 and 9 apart from each
    // other tell which frame ended up there.
    overlay.AddFrame(0, FrameRect(0, 0, 5, 5, 9), true, false);
    EXPECT_EQ(overlay.materials[0]->fw, 9);
    EXPECT_EQ(overlay.materials.selected_count(), 1);
}

TEST_F(Materials, ADragRedrawsOnlyTheLevelOfTheZoomAndTheOneBelow) {
    overlay.AddImg(Picture(100, 100, 0xFF0000FF), ImageAt(200, 150), true);
    overlay.materials[0]->x = 100; // dragged left
    // A zoom of 0.3 works from level 1, half size, so page (100, 150) is checked there at (50, 75)
    // and in level 2 at (25, 37). The levels left alone are out of date until Update draws them
    // all again.
    overlay.UpdateMoving(0.3);
    // Level 1 shows the new place, level 2 follows it, level 3 still shows the old one.
    EXPECT_EQ(overlay.compositeMip.m_level[1]->PixelGet(50, 75).Word(), 0xFF0000FFu);
    EXPECT_EQ(overlay.compositeMip.m_level[1]->PixelGet(100, 75).Word(), 0u);
    EXPECT_EQ(overlay.compositeMip.m_level[2]->PixelGet(25, 37).Word(), 0xFF0000FFu);
    EXPECT_EQ(overlay.compositeMip.m_level[2]->PixelGet(50, 37).Word(), 0u);
    EXPECT_EQ(overlay.compositeMip.m_level[3]->PixelGet(25, 18).Word(), 0xFF0000FFu);
    EXPECT_EQ(overlay.composite.PixelGet(100, 150).Word(), 0u); // level 0 untouched: still old
    EXPECT_EQ(overlay.composite.PixelGet(200, 150).Word(), 0xFF0000FFu);
    overlay.Update();
    EXPECT_EQ(overlay.compositeMip.m_level[3]->PixelGet(12, 18).Word(), 0xFF0000FFu);
}

TEST_F(Materials, ConversionsTurnPicturesGreyAndSizesCountTiles) {
    static_assert(std::is_same_v<decltype(overlay.Size()), uint64_t>);
    static_assert(std::is_same_v<decltype(overlay.materials[0]->Size()), uint64_t>);
    CImage32 picture = Picture(300, 130, 0x80FF0000);
    overlay.AddImg(picture, ImageAt(150, 65), false);
    // 3 x 2 tiles of the picture and 2 x 1 of level 1; every later level is one tile.
    EXPECT_EQ(overlay.Size(), uint64_t(6 + 2 + 6) * 65536);
    overlay.AddFrame(FrameRect(0, 0, 5, 5, 1), true, false);
    overlay.Convert8bpp();
    const TBpp32 grey = overlay.materials[0]->image.PixelGet(299, 129);
    // Red has a luma weight of 0.299, and 0.299 x 255 is about 76, or 0x4C. The mipmap must be
    // converted too, or a reduced picture would still be drawn in colour.
    EXPECT_EQ(grey.Word(), 0x804C4C4Cu); // luma of red, alpha kept
    EXPECT_EQ(overlay.materials[0]->mipmap.m_level[1]->PixelGet(10, 10).Word(), 0x804C4C4Cu);
    EXPECT_EQ(overlay.materials[1]->color.Word(), 0xFF000000u);
}

TEST_F(Materials, ActiveMaterialPredicates) {
    // The list is still empty, so there is no active material to reset.
    EXPECT_FALSE(overlay.CanResetMul());
    EXPECT_FALSE(overlay.CanResetRot());
    overlay.AddImg(Picture(5, 5, 0xFF000000), ImageAt(0, 0, 1.0, 0.1), false);
    EXPECT_FALSE(overlay.CanResetMul());
    EXPECT_TRUE(overlay.CanResetRot());
    // One axis off 1 is enough to offer the reset.
    overlay.materials[0]->muly = 1.5;
    EXPECT_TRUE(overlay.CanResetMul());
    EXPECT_FALSE(overlay.materials[0]->IsNormal());
}

} // namespace
} // namespace kiln
