/*
 * Checks how vector objects turn, flip, scale, move and snap. Turns and flips are taken about the
 * page, whose size an object reads through its parent core, so those tests set the parent first.
 * Boxes, vertices, stroke points and pictures go through the same calls but keep their place in
 * different fields, and the tests look at the field that belongs to the kind.
 */
#include "core/engine/manga_core.h"
#include "core/engine/manga_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kiln {
namespace {

// Width and height differ in the tests of turns, so that taking one for the other gives a wrong
// number.
struct TPageOfSize {
    CMangaCore core{nullptr, nullptr};
    TPageOfSize(int w, int h, int dpi = 600) {
        core.width = w;
        core.height = h;
        core.SetDpi(dpi);
    }
};

TEST(VectorTransform, QuarterTurnsAndFlipsOfABox) {
    TPageOfSize page(200, 100);
    struct Case {
        const char* name;
        void (CMangaVector::*turn)();
        NRECT box;
    };
    // On a 200 x 100 page the box ends at x 40 and y 60. Turning right gives x = 100 - 60 = 40 and
    // y = 10; turning left gives x = 20 and y = 200 - 40 = 160; both swap the sides. Mirroring
    // gives x = 200 - 40 = 160, flipping y = 100 - 60 = 40, and the half turn does both.
    const Case cases[] = {
        {"right", &CMangaVector::RotRight, NRECT(40, 10, 40, 30)},
        {"left", &CMangaVector::RotLeft, NRECT(20, 160, 40, 30)},
        {"half", &CMangaVector::Rot180, NRECT(160, 40, 30, 40)},
        {"mirror", &CMangaVector::Mirror, NRECT(160, 20, 30, 40)},
        {"flip", &CMangaVector::UpsideDown, NRECT(10, 40, 30, 40)},
    };
    for (const Case& c : cases) {
        CMangaVector rect;
        rect.SetParent(&page.core);
        rect.SetRect(10, 20, 30, 40);
        (rect.*c.turn)();
        EXPECT_EQ(rect.m_box, c.box) << c.name;
    }
}

// Points have no size to subtract: right takes 10, 20 to 100 - 20, 10, and left takes 30, 50 to
// 50, 200 - 30. The stroke point's third value is kept.
TEST(VectorTransform, PointsTurnWithThePage) {
    TPageOfSize page(200, 100);
    CMangaVector stroke;
    stroke.SetParent(&page.core);
    ASSERT_TRUE(stroke.SetStroke({{10, 20, 0.5}}, 4, 0, true));
    stroke.RotRight();
    EXPECT_EQ(stroke.m_point[0], (CStrokePoint{80, 10, 0.5}));
    CMangaVector polygon;
    polygon.SetParent(&page.core);
    ASSERT_TRUE(polygon.SetPolygon({{10, 20}, {30, 20}, {30, 50}}, false, 1));
    polygon.RotLeft();
    EXPECT_EQ(polygon.m_vertex[2], CVector2<double>(50, 170));
}

TEST(VectorTransform, ImagesTurnWhatTheyShow) {
    // A 300 dpi picture at zoom 1.5 shows 3 page pixels per picture pixel on a 600 dpi page.
    TPageOfSize page(1000, 800);
    CImage32 src(40, 30);
    src.Fill(Bpp32(0xff000000));
    // One red corner on black shows where the picture's pixels go in the turns below.
    src.PixelSet(0, 0, Bpp32(0xffff0000));
    CMangaVector image;
    image.SetParent(&page.core);
    ASSERT_TRUE(image.SetImg32(&src, VectorImage));
    image.SetOffset(100, 50);
    image.m_prop.m_dpi = 300;
    image.m_prop.m_zoomX = image.m_prop.m_zoomY = 1.5;
    image.Mirror();
    EXPECT_EQ(image.m_box.x, 1000 - (40 * 3 + 100));
    EXPECT_EQ(image.m_image32.PixelGet(39, 0).Word(), 0xffff0000u) << "the picture mirrors too";

    // Quarter turns swap the zooms with the picture's axes, and back.
    CMangaVector turned;
    turned.SetParent(&page.core);
    ASSERT_TRUE(turned.SetImg32(&src, VectorImage));
    turned.SetOffset(100, 50);
    turned.m_prop.m_zoomX = 2;
    turned.m_prop.m_zoomY = 1;
    turned.RotRight();
    // The shown size is 80 x 30, so x = 800 - (50 + 30) = 720. The box itself holds the size in
    // picture pixels, 30 x 40 after the turn.
    EXPECT_EQ(turned.m_box, NRECT(720, 100, 30, 40));
    EXPECT_EQ(turned.m_prop.m_zoomX, 1);
    EXPECT_EQ(turned.m_prop.m_zoomY, 2);
    EXPECT_EQ(turned.m_image32.Width(), 30);
    EXPECT_EQ(turned.m_image32.PixelGet(29, 0).Word(), 0xffff0000u);
    page.core.width = 800; // the page swaps its size after a quarter turn
    page.core.height = 1000;
    // The way back needs the new width: y = 800 - (720 + 30) = 50. With the old width of 1000 it
    // would be 250.
    turned.RotLeft();
    EXPECT_EQ(turned.m_box, NRECT(100, 50, 40, 30));
    EXPECT_EQ(turned.m_prop.m_zoomX, 2);
    EXPECT_EQ(turned.m_image32.PixelGet(0, 0).Word(), 0xffff0000u);

    // Centring uses the shown size: 80 x 30 page pixels.
    turned.MoveCenter();
    EXPECT_EQ(turned.m_box.x, 400 - 40);
    EXPECT_EQ(turned.m_box.y, 500 - 15);
}

TEST(VectorTransform, ResampleAndMoves) {
    TPageOfSize page(400, 400);
    CMangaVector frame;
    frame.SetParent(&page.core);
    ASSERT_TRUE(frame.SetFrame({{10, 10}, {50, 10}, {50, 40}, {10, 40}}, 3));
    // Without the last flag, scaling starts from the page origin: 50, 40 goes to 100, 80. The line
    // width scales along, 3 to 6.
    frame.Resample(2, 2, false);
    EXPECT_EQ(frame.m_prop.m_lineWidth, 6);
    EXPECT_EQ(frame.m_vertex[2], CVector2<double>(100, 80));

    CMangaVector polygon;
    ASSERT_TRUE(polygon.SetPolygon({{30, 12}, {70, 20}, {40, 60}}, false, 1));
    // With the flag, the top left of the shape is the fixed point: x = 30 + (70 - 30) x 2 = 110.
    polygon.Resample(2, 1, true);
    EXPECT_EQ(polygon.m_vertex[0], CVector2<double>(30, 12)) << "leftmost x and topmost y stay";
    EXPECT_EQ(polygon.m_vertex[1], CVector2<double>(110, 20));

    CMangaVector stroke;
    ASSERT_TRUE(stroke.SetStroke({{1, 2, 0.3}}, 4, 0, true));
    stroke.MoveOffset(5, -4);
    EXPECT_EQ(stroke.m_point[0], (CStrokePoint{6, -2, 0.3}));
    stroke.AddRoting(0, 100, 100);
    EXPECT_EQ(stroke.m_point[0], (CStrokePoint{6, -2, 0.3}));

    CMangaVector guide;
    // A comic guide covers the page as a whole, so moving it has no effect on its box.
    guide.SetComic(L"guide");
    const NRECT before = guide.m_box;
    guide.MoveOffset(10, 10);
    EXPECT_EQ(guide.m_box, before);
}

TEST(VectorTransform, SnapOffsetSnapsBoxesAndVerticesButNotStrokes) {
    // A grid of 10 pixels.
    const TSnapPosition snap = [](double x, double y, double* ox, double* oy) {
        *ox = std::round(x / 10) * 10 + 0.7;
        *oy = std::round(y / 10) * 10 + 0.7;
    };
    // 13, 27 snaps to 10.7, 30.7. The box cuts that to whole pixels, whereas the polygon's
    // vertices below keep the fraction.
    CMangaVector rect;
    rect.SetRect(13, 27, 30, 40);
    rect.SnapOffset(snap);
    EXPECT_EQ(rect.m_box, NRECT(10, 30, 30, 40)); // stored truncated, size kept
    CMangaVector polygon;
    ASSERT_TRUE(polygon.SetPolygon({{1, 2}, {18, 44}, {51, 9}}, false, 1.0));
    polygon.SnapOffset(snap);
    EXPECT_EQ(polygon.m_vertex, (std::vector<CVector2<double>>{{0.7, 0.7}, {20.7, 40.7}, {50.7, 10.7}}));
    CMangaVector stroke;
    ASSERT_TRUE(stroke.SetStroke({{13, 27, 1}, {18, 44, 1}}, 4, 0, false));
    stroke.SnapOffset(snap);
    EXPECT_EQ(stroke.m_point[0], (CStrokePoint{13, 27, 1}));
}

} // namespace
} // namespace kiln
