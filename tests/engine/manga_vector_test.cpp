/*
 * Checks vector objects without drawing them: the boxes that the builders leave, the page region
 * of the different kinds, the mipmap and thumbnails of a picture, and what a copy takes along. A
 * builder sets the object's type, and later calls such as SetOffset, RegionRect and Copy act by
 * that type, so a test may call several builders on one object to show what carries over. An
 * object gets a parent core where page size or resolution enters the result; otherwise it stands
 * alone. Rectangles read x, y, width, height.
 */
#include "core/engine/manga_core.h"
#include "core/engine/manga_vector.h"

#include "engine/engine_fakes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace kiln {
namespace {

using Points = std::vector<CVector2<double>>;

// A bare core with a size and resolution, enough to be a parent. Objects keep a pointer to it, so
// the tests declare the page before the objects that use it.
struct TPage {
    CMangaCore core{nullptr, nullptr};
    explicit TPage(int dpi = 600, int w = 2000, int h = 3000) {
        core.SetDpi(dpi);
        core.width = w;
        core.height = h;
    }
};

// An 8-bit picture w x h holding a horizontal ramp in steps of 2 pixels.
struct TRamp {
    CImageTile8 img;
    TRamp(int w, int h) {
        img.Resize(w, h);
        // Columns come in equal pairs, so halving keeps their value: pixels 20 and 21 both hold
        // 20, and so does column 10 of level 1. The cast wraps at column 256, which starts again
        // at 0.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.PixelSet(x, y, Bpp8(uint8_t(x / 2 * 2)));
    }
};

TEST(MangaVectorTest, BoxBuildersTruncateAndFrameRectTurnsNegativeSizes) {
    CMangaVector v;
    // A negative size moves the corner: 100 - 40 gives x 60 and 50 - 20 gives y 30, with the size
    // made positive. The line width 3.9 is cut to 3.
    v.SetFrameRect(100, 50, -40, -20, 3.9);
    EXPECT_EQ(v.m_prop.m_type, VectorFrameRect);
    EXPECT_EQ(v.m_box, NRECT(60, 30, 40, 20));
    EXPECT_EQ(v.m_prop.m_lineWidth, 3);
    // The cut is toward zero, so -1.7 becomes -1 where rounding down would give -2.
    v.SetEllipse(-1.7, 2.9, 10.99, 5.5);
    EXPECT_EQ(v.m_prop.m_type, VectorEllipse);
    EXPECT_EQ(v.m_box, NRECT(-1, 2, 10, 5));
    EXPECT_EQ(v.m_prop.m_lineWidth, 3); // builders change only their own fields
}

TEST(MangaVectorTest, SetOffsetMovesOnlyBoxKinds) {
    CMangaVector v;
    v.SetPolygon({{0, 0}, {10, 0}, {5, 8}}, false, 1.0);
    // A polygon lives in its vertices. Its unused box is filled by hand so that a write by
    // SetOffset would show.
    v.m_box = NRECT(1, 2, 3, 4);
    v.SetOffset(50, 60);
    EXPECT_EQ(v.m_box, NRECT(1, 2, 3, 4));
    v.SetRect(0, 0, 30, 20);
    v.SetOffset(50, 60);
    EXPECT_EQ(v.m_box, NRECT(50, 60, 30, 20));
    EXPECT_EQ(v.OfsX(), 50);
}

TEST(MangaVectorTest, RegionByKind) {
    TPage page(600, 800, 900);
    const Points box = {{10.7, 20.2}, {89.9, 20}, {50, 59.5}}; // pixels 10..89 x 20..59
    // The stroke covers pixels 10..89 x 20..59 as well. Its width 3 is added on every side: 10 - 3
    // = 7, 89 + 3 = 92, so 86 pixels across.
    const std::vector<CStrokePoint> stroke = {{10.5, 20, 0.3}, {89, 59.9, 1}};
    struct TCase {
        const char* name;
        // A plain function pointer, so the builders below can't capture anything; the points reach
        // them as arguments.
        void (*build)(CMangaVector&, const Points&, const std::vector<CStrokePoint>&);
        NRECT region;
    };
    // Starting from 80 x 40 pixels, the line grows by its width 4 on every side (88 x 48), while
    // the frame of the same width doesn't grow. Rounding widens the polygon by 10 left and right
    // and by 5 above and below. Empty or flat shapes still cover at least one pixel each way.
    const TCase cases[] = {
        {"polygon", [](CMangaVector& v, const Points& p, const auto&) { v.SetPolygon(p, false, 1); },
         NRECT(10, 20, 80, 40)},
        {"rounded polygon", [](CMangaVector& v, const Points& p, const auto&) { v.SetPolygon(p, true, 1); },
         NRECT(0, 15, 100, 50)},
        {"line", [](CMangaVector& v, const Points& p, const auto&) { v.SetLine(p, true, 1, 4); },
         NRECT(6, 16, 88, 48)},
        {"frame", [](CMangaVector& v, const Points& p, const auto&) { v.SetFrame(p, 4); },
         NRECT(10, 20, 80, 40)},
        {"stroke", [](CMangaVector& v, const Points&, const auto& s) { v.SetStroke(s, 3, 0.2, true); },
         NRECT(7, 17, 86, 46)},
        {"comic guide", [](CMangaVector& v, const Points&, const auto&) { v.SetComic(L"guide"); },
         NRECT(0, 0, 800, 900)},
        {"text box",
         [](CMangaVector& v, const Points&, const auto&) { v.SetText(L"t"), v.m_box = NRECT(5, 6, 7, 8); },
         NRECT(5, 6, 7, 8)},
        {"empty polygon", [](CMangaVector& v, const Points&, const auto&) { v.SetPolygon({}, true, 1); },
         NRECT(0, 0, 1, 1)},
        {"flat rectangle", [](CMangaVector& v, const Points&, const auto&) { v.SetRect(5, 5, 0, 7); },
         NRECT(5, 5, 1, 7)},
        {"no kind", [](CMangaVector&, const Points&, const auto&) {}, NRECT(0, 0, 1, 1)},
    };
    for (const TCase& c : cases) {
        CMangaVector v;
        // The parent is set before the region is asked for, because the comic guide covers the
        // parent's whole page, here 800 x 900.
        v.SetParent(&page.core);
        c.build(v, box, stroke);
        EXPECT_EQ(v.RegionRect(), c.region) << c.name;
    }
    // Without a parent there is no page size to take, and the region falls back to a single pixel.
    CMangaVector guide;
    guide.SetComic(L"no page");
    EXPECT_EQ(guide.RegionRect(), NRECT(0, 0, 1, 1));
}

// The halves are whole numbers: 10 + 7 / 2 = 13 and 20 + 9 / 2 = 24, not 13.5 and 24.5.
TEST(MangaVectorTest, RegionCentreHalvesInIntegers) {
    CMangaVector v;
    v.SetRect(10, 20, 7, 9);
    double x = 0, y = 0;
    v.RegionCenter(&x, &y);
    EXPECT_EQ(x, 13.0);
    EXPECT_EQ(y, 24.0);
}

// At 300 dpi on a 600 dpi page a picture pixel covers two page pixels, so 100 x 50 shows as 200 x
// 100. Zoom 1.5 makes the width 300 and two repeats make it 600. The handles enclose one repeat: 4
// is its bottom right corner, 1 the middle of the top, 7 the middle of the left side. Indexes
// outside 0..7 give the origin.
TEST(MangaVectorTest, ImageRegionAndHandlesFollowResolutionZoomAndRepeat) {
    TPage page(600);
    CMangaVector v;
    v.SetParent(&page.core);
    ASSERT_TRUE(v.SetImg8(TRamp(100, 50).img, VectorImage));
    v.SetOffset(1000, 2000);
    v.m_prop.m_dpi = 300;
    v.m_prop.m_zoomX = 1.5;
    v.m_prop.m_repeatX = 2;
    EXPECT_EQ(v.RegionRect(), NRECT(1000, 2000, 600, 100));
    EXPECT_EQ(v.RectVertex(4), CVector2<double>(1300, 2100));
    EXPECT_EQ(v.RectVertex(1), CVector2<double>(1150, 2000));
    EXPECT_EQ(v.RectVertex(7), CVector2<double>(1000, 2050));
    EXPECT_EQ(v.RectVertex(8), CVector2<double>(0, 0));
    EXPECT_EQ(v.RectVertex(-1), CVector2<double>(0, 0));
    EXPECT_EQ(v.RectVertexRect(), NRECT(1000, 2000, 300, 100));
    // A resolution of 0 or less from a file counts as 600; repeats below 1 as 1.
    for (int dpi : {0, -300}) {
        // Read as 600 dpi, the picture matches the page: 100 x 1.5 = 150 wide and 50 high, with a
        // single repeat.
        v.m_prop.m_dpi = dpi;
        v.m_prop.m_repeatX = -4;
        EXPECT_EQ(v.RegionRect(), NRECT(1000, 2000, 150, 50)) << dpi;
    }
    // Hostile zooms saturate instead of overflowing.
    v.m_prop.m_zoomX = 1e300;
    // A zoom that is not a number has no size to clamp, and the height ends at the minimum of 1.
    v.m_prop.m_zoomY = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(v.RegionRect(), NRECT(1000, 2000, INT_MAX, 1));
    EXPECT_EQ(v.RectVertexRect().width, INT_MAX);
}

TEST(MangaVectorTest, HostileVerticesAndWidthsSaturate) {
    CMangaVector v;
    // Both x values lie outside the int range. The left edge stops at INT_MIN, and the span, too
    // wide for an int, stops at INT_MAX.
    v.SetLine({{-3e9, 0}, {3e9, std::numeric_limits<double>::quiet_NaN()}}, false, 1, 1e12);
    const NRECT r = v.RegionRect();
    EXPECT_EQ(r.x, INT_MIN);
    EXPECT_EQ(r.width, INT_MAX);
    EXPECT_EQ(v.m_prop.m_lineWidth, INT_MAX);
}

TEST(MangaVectorTest, PictureBuildsItsMipmapAndThumbnails) {
    CMangaVector v;
    ASSERT_TRUE(v.SetImg8(TRamp(300, 150).img, VectorImage));
    EXPECT_EQ(v.m_bpp, 8);
    EXPECT_EQ(v.m_box, NRECT(0, 0, 300, 150));
    ASSERT_TRUE(v.m_mipmap8);
    const CImageTile8* level1 = v.m_mipmap8->m_level[1];
    EXPECT_EQ(level1->Width(), 150);
    EXPECT_EQ(level1->Height(), 76); // 75 rounded up to even
    EXPECT_EQ(level1->PixelGet(10, 3).v, 20);
    // 300 / 128 is cut to 2. Halving level by level and rounding up to even each time would end at
    // 4, so the sizes come from the full picture.
    EXPECT_EQ(v.m_mipmap8->m_level[7]->Width(), 2);
    // The longer side of a thumbnail is 40, and the other keeps the proportion: 150 x 40 / 300 =
    // 20.
    EXPECT_EQ(v.m_thumb32.width, 40);
    EXPECT_EQ(v.m_thumb32.height, 20);
    EXPECT_EQ(v.m_thumb32.PixelGet(3, 3).Word(), 0xFFFFFFFFu);
    EXPECT_EQ(v.ThumbBpp(), 8);
    // A tile has 128 x 128 pixels of one byte, 16384 in all; the 14 tiles make 229376 bytes.
    EXPECT_EQ(v.Size(),
              (6u + 2u + 6u) * 16384); // 3 x 2 picture tiles, 2 x 1 on level 1, one per smaller level

    // A picture of another depth replaces the old one; nothing of the 8-bit one stays.
    CImage1 bits(64, 64);
    bits.Fill(TBpp1{1});
    ASSERT_TRUE(v.SetImg1(&bits, VectorText));
    EXPECT_EQ(v.m_image8.Width(), 0);
    EXPECT_FALSE(v.m_mipmap8);
    ASSERT_TRUE(v.m_mipmap1);
    // The levels of a 1-bit picture hold 8-bit coverage: where all the bits are set, the value is
    // 255.
    EXPECT_EQ(v.m_mipmap1->m_level[1]->PixelGet(5, 5).v, 255);
    EXPECT_EQ(v.ThumbBpp(), 8);
    EXPECT_EQ(v.m_thumb8.width, 40);
}

TEST(MangaVectorTest, ThumbnailSizeByKind) {
    CMangaVector v;
    v.SetRect(0, 0, 200, 100);
    EXPECT_TRUE(v.ResizeThumb());
    EXPECT_EQ(v.m_thumb8.width, 40);
    EXPECT_EQ(v.m_thumb8.height, 20);
    EXPECT_EQ(v.m_thumb8.PixelGet(1, 1).v, 0);
    EXPECT_EQ(v.ThumbBpp(), 32);
    v.SetComic(L"single");
    EXPECT_EQ(v.m_thumb32.width, 28);
    EXPECT_EQ(v.m_thumb32.height, 40);
    // Setting the flag doesn't touch the thumbnail; ResizeThumb has to follow, and then the two
    // sides change places.
    v.m_prop.m_comic.m_open = true;
    v.ResizeThumb();
    EXPECT_EQ(v.m_thumb32.width, 40);
    EXPECT_EQ(v.m_thumb32.height, 28);
}

TEST(MangaVectorTest, CopyIsIndependentAndBelongsToTheNewPage) {
    TPage a, b;
    CMangaVector src;
    src.SetParent(&a.core);
    src.SetStroke({{1, 2, 0.5}, {3, 4, 1}}, 5, 0.25, false);
    // A stroke is made of points; the vertex is added by hand to show that vertices are copied for
    // this kind too.
    src.m_vertex = {{7, 8}};
    src.m_rotation = 0.5;
    src.m_prop.m_name = L"stroke";
    CMangaVector copy;
    copy.Copy(&src, &b.core);
    EXPECT_EQ(copy.m_parent, &b.core);
    EXPECT_EQ(copy.m_point, src.m_point);
    EXPECT_EQ(copy.m_vertex, src.m_vertex);
    EXPECT_EQ(copy.m_prop.m_minWidth, 0.25);
    EXPECT_EQ(copy.m_rotation, 0.5);
    // The letter is changed in place, which would show in the copy if the two names shared
    // storage.
    src.m_prop.m_name[0] = L'S';
    EXPECT_EQ(copy.m_prop.m_name, L"stroke");
    // Points are copied for strokes only.
    src.m_prop.m_type = VectorLine;
    // The source still holds its points, but as a line it no longer passes them on.
    CMangaVector line;
    line.Copy(&src, &b.core);
    EXPECT_TRUE(line.m_point.empty());
}

TEST(MangaVectorTest, CopyOfAnImageTakesPictureMipmapThumbnailsAndFileBytes) {
    CMangaVector src;
    ASSERT_TRUE(src.SetImg8(TRamp(200, 130).img, VectorImage));
    src.SetOffset(40, 50);
    CMangaVector copy;
    // A name set beforehand shows whether Copy touches it: it stays while the source has no file
    // bytes and is replaced once it has some.
    copy.m_fileName = L"mine.png";
    copy.Copy(&src, nullptr);
    EXPECT_EQ(copy.m_bpp, 8);
    EXPECT_EQ(copy.m_box, NRECT(40, 50, 200, 130));
    EXPECT_EQ(copy.m_image8.PixelGet(150, 129).v, 150);
    ASSERT_TRUE(copy.m_mipmap8);
    // The mipmap's base has to be the copy's own picture. Pointing at the source's, it would
    // follow another object and outlive it.
    EXPECT_EQ(copy.m_mipmap8->Level0(), &copy.m_image8);
    EXPECT_EQ(copy.m_mipmap8->m_level[2]->PixelGet(10, 10).v, src.m_mipmap8->m_level[2]->PixelGet(10, 10).v);
    EXPECT_EQ(copy.m_thumb8.width, src.m_thumb8.width);
    EXPECT_EQ(copy.m_fileName, L"mine.png"); // src holds no file bytes
    EXPECT_EQ(copy.Size(), src.Size());

    const uint8_t file[] = {1, 2, 3};
    // The bytes are stored as given; three that make up no picture are accepted as well.
    ASSERT_TRUE(src.SetImg32Data(file, 3, L"pic.png"));
    copy.Copy(&src, nullptr);
    EXPECT_EQ(copy.m_fileData, std::vector<uint8_t>({1, 2, 3}));
    EXPECT_EQ(copy.m_fileName, L"pic.png");
}

TEST(MangaVectorTest, ThreeDObjectsOwnTheirScene) {
    {
        // Without a 3D library the object is a box that copies as data.
        CMangaVector box;
        box.Set3D(L"scene");
        EXPECT_EQ(box.m_box, NRECT(0, 0, 640, 480));
        EXPECT_FALSE(box.m_scene);
        box.SetOffset(10, 20);
        CMangaVector copy;
        copy.Copy(&box, nullptr);
        EXPECT_EQ(copy.m_box, NRECT(10, 20, 640, 480));
        EXPECT_EQ(copy.m_prop.m_name, L"scene");
    }
    // Installed after the block above, which needs to run without a 3D library.
    test::Scene3DInstalled installed;
    CMangaVector src;
    src.Set3D(L"scene");
    ASSERT_TRUE(src.m_scene);
    static_cast<test::FakeScene3D*>(src.m_scene.get())->objects = {1, 2};
    CMangaVector copy;
    copy.Copy(&src, nullptr);
    ASSERT_TRUE(copy.m_scene);
    EXPECT_NE(copy.m_scene.get(), src.m_scene.get());
    // Adding to the copy must leave the source at two objects, which shows that the scene was
    // duplicated and not shared.
    static_cast<test::FakeScene3D*>(copy.m_scene.get())->objects.push_back(3);
    EXPECT_EQ(static_cast<test::FakeScene3D*>(src.m_scene.get())->objects, std::vector<int>({1, 2}));
    // Building again drops the old scene for an empty one.
    src.Set3D(L"again");
    EXPECT_TRUE(static_cast<test::FakeScene3D*>(src.m_scene.get())->objects.empty());
}

} // namespace
} // namespace kiln
