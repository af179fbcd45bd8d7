/*
 * Renders small vector objects into blank images and checks which pixels changed and what state
 * the objects keep. Covered lists the changed coordinates and Block builds the expected rectangle,
 * so a comparison of the two catches missing as well as stray pixels. Most tests go through
 * RenderObject; the scene test also builds a cache with UpdateEdgeCache and hands it to
 * RenderObjectMT. Cached outlines, anchors and scene rectangles are read back after drawing, so
 * the order of the render calls within a test matters.
 */
#include "core/engine/manga_vector.h"
#include "engine/unscaled_render.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <utility>

namespace kiln {
namespace {

using test::Unscaled;

constexpr uint32_t kWhiteWord = 0xffffffff;

// The default word 0 is fully transparent, which lets a nonzero alpha stand for a drawn pixel;
// tests of blending pass an opaque background instead.
CImage32 Blank(int w, int h, uint32_t v = 0) {
    CImage32 img(w, h);
    img.Fill(Bpp32(v));
    return img;
}

// Pixels neither untouched nor fully covered: the marks of anti-aliasing.
int PartialPixels(const CImage32& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.PixelGet(x, y).a != 0 && img.PixelGet(x, y).a != 255;
    return n;
}

// The whole pixel word is compared, so something drawn in exactly the background colour does not
// count as covered.
std::set<std::pair<int, int>> Covered(const CImage32& img, uint32_t background) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.PixelGet(x, y).Word() != background) out.insert({x, y});
    return out;
}

// The right and bottom limits are exclusive: Block(10, 12, 20, 8) holds columns 10 to 29 and rows
// 12 to 19.
std::set<std::pair<int, int>> Block(int x, int y, int w, int h) {
    std::set<std::pair<int, int>> out;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) out.insert({i, j});
    return out;
}

TEST(VectorRender, PlainRectangleIsASpanFillEvenWhenAntiAliased) {
    CMangaVector rect;
    rect.SetRect(10, 12, 20, 8);
    rect.m_prop.m_aa = true;
    rect.m_prop.m_color = Bpp32(0xff2040c0);
    CRenderVectorInfo info = Unscaled();
    info.m_offsetX = 0.5; // a fractional position snaps outward, never blends an edge
    CImage32 img = Blank(40, 30);
    ASSERT_TRUE(rect.RenderObject(&img, &info));
    EXPECT_EQ(Covered(img, 0), Block(10, 12, 20, 8));
    EXPECT_EQ(img.PixelGet(10, 12).Word(), 0xff2040c0u);
    // At half opacity over white the colour is composited, not copied.
    rect.m_prop.m_alpha = 128;
    CImage32 white = Blank(40, 30, kWhiteWord);
    ASSERT_TRUE(rect.RenderObject(&white, &info));
    // Alpha 128 is just over half of 255, so red comes to about (32 + 255) / 2 = 143 and blue to
    // about (192 + 255) / 2 = 223. The tolerance of 2 leaves room for rounding in the blend.
    const TBpp32 p = white.PixelGet(20, 15);
    EXPECT_EQ(p.a, 255);
    EXPECT_NEAR(p.r, (0x20 + 0xff) / 2, 2);
    EXPECT_NEAR(p.b, (0xc0 + 0xff) / 2, 2);
    EXPECT_EQ(Covered(white, kWhiteWord), Block(10, 12, 20, 8));
}

TEST(VectorRender, LayerAntiAliasModeOverridesTheObjects) {
    struct Case {
        int32_t mode;
        bool own;
        bool smooth;
    };
    // AAEach leaves the choice to the object's own flag. For AAOn and AAOff the flag is set to the
    // opposite value, so the expected result can only come from the layer mode.
    for (const Case c : {Case{AAEach, true, true}, Case{AAEach, false, false}, Case{AAOn, false, true},
                         Case{AAOff, true, false}}) {
        CMangaVector triangle;
        // All three edges are slanted, so anti-aliasing is bound to leave some partly covered
        // pixels.
        ASSERT_TRUE(triangle.SetPolygon({{3, 3}, {37, 9}, {11, 27}}, false, 1.0));
        triangle.m_prop.m_aa = c.own;
        CRenderVectorInfo info = Unscaled();
        info.m_aaMode = c.mode;
        CImage32 img = Blank(40, 30);
        ASSERT_TRUE(triangle.RenderObject(&img, &info));
        EXPECT_EQ(PartialPixels(img) > 0, c.smooth) << c.mode << " " << c.own;
        // The triangle's area is (34 * 24 - 6 * 8) / 2 = 384 pixels. Without this bound an empty
        // image would pass the cases that expect no partial pixels.
        EXPECT_GT(Covered(img, 0).size(), 200u);
    }
}

TEST(VectorRender, FramesAntiAliasOnlyWhenNotAxisAligned) {
    struct Case {
        const char* name;
        bool frameRect;
        std::vector<CVector2<double>> vertices;
        bool smooth;
    };
    // The rectangular frame sits on half pixels on purpose: blended edges would show there as
    // partial alpha, so finding none proves that its edges are drawn hard.
    const Case cases[] = {
        {"frame rectangle", true, {}, false},
        {"rectangular frame", false, {{4.5, 4.5}, {35.5, 4.5}, {35.5, 25.5}, {4.5, 25.5}}, false},
        {"slanted frame", false, {{4, 4}, {35, 7}, {33, 25}, {6, 23}}, true},
    };
    for (const Case& c : cases) {
        CMangaVector frame;
        if (c.frameRect)
            frame.SetFrameRect(4, 4, 31, 21, 3);
        else
            ASSERT_TRUE(frame.SetFrame(c.vertices, 3));
        CRenderVectorInfo info = Unscaled();
        // Anti-aliasing is forced on for all three, which leaves the shape as the only reason for
        // a hard edge.
        info.m_aaMode = AAOn;
        CImage32 img = Blank(40, 30);
        ASSERT_TRUE(frame.RenderObject(&img, &info));
        EXPECT_EQ(PartialPixels(img) > 0, c.smooth) << c.name;
        EXPECT_EQ(img.PixelGet(20, 15).a, 0) << c.name << ": the band leaves the panel empty";
        // One contour for the outer edge of the band and one for the inner, which is what keeps
        // the middle open.
        EXPECT_EQ(frame.m_cache.m_contours.size(), 2u) << c.name;
    }
}

TEST(VectorRender, PanelCutGuidesUnderAFrame) {
    // Gives the alpha of a pure red pixel, 0 for a transparent one and -1 for any other colour.
    // The -1 fails each of the checks below, so a wrong colour cannot pass for a faint or absent
    // guide.
    auto redAlpha = [](const CImage32& img, int x, int y) {
        const TBpp32 p = img.PixelGet(x, y);
        return p.a != 0 && p.r == 255 && p.g == 0 && p.b == 0 ? int(p.a) : p.a == 0 ? 0 : -1;
    };
    CRenderVectorInfo info = Unscaled();
    info.m_cutGuide = true;
    info.m_cutMarginX = info.m_cutMarginY = 3;
    // An axis-aligned panel (10, 10, 20, 15): guide lines through its edges across the whole
    // image, the cut margin tinted around it.
    CMangaVector panel;
    ASSERT_TRUE(panel.SetFrame({{10, 10}, {30, 10}, {30, 25}, {10, 25}}, 2));
    CImage32 img = Blank(40, 40);
    ASSERT_TRUE(panel.RenderObject(&img, &info));
    // Both sample points lie far from the panel, at the bottom and the right of the image, so only
    // lines that run the full width and height can reach them.
    EXPECT_NEAR(redAlpha(img, 9, 39), 128, 1);
    EXPECT_NEAR(redAlpha(img, 39, 24), 128, 1);
    // With a margin of 3 the tint starts at 10 - 3 = 7, so (8, 8) is inside it and (5, 5) below is
    // outside.
    EXPECT_GT(redAlpha(img, 8, 8), 0) << "inside the margin";
    EXPECT_GT(redAlpha(img, 20, 17), 0) << "inside the panel";
    EXPECT_EQ(redAlpha(img, 5, 5), 0);
    EXPECT_EQ(img.PixelGet(11, 17).Word(), 0xff000000u) << "the band over the guides";

    // A slanted panel: each edge moves outward by the margin; the cross lines mark vertex 0.
    CMangaVector slanted;
    ASSERT_TRUE(slanted.SetFrame({{10, 10}, {30, 12}, {28, 30}, {12, 28}}, 2));
    // The margins now differ, 3 across and 4 down, so the two axes are no longer interchangeable.
    info.m_cutMarginY = 4;
    info.m_cutVertex = 0;
    CImage32 out = Blank(40, 40);
    ASSERT_TRUE(slanted.RenderObject(&out, &info));
    // At x = 20 the top edge is at y = 11, halfway between 10 and 12. Moved out by about 4 it lies
    // near 7, so row 8 is tinted and row 4 is not.
    EXPECT_GT(redAlpha(out, 20, 8), 0) << "above the top edge, within the margin";
    EXPECT_EQ(redAlpha(out, 20, 4), 0);
    EXPECT_NEAR(redAlpha(out, 10, 39), 128, 1) << "cross line through vertex 0";
    EXPECT_NEAR(redAlpha(out, 39, 11), 128, 1);
}

// A picture whose reductions are told apart by colour.
void MarkedPicture(CMangaVector& picture, int side) {
    // The picture itself stays black, which reads as level 0 once the reductions are painted with
    // their own number. The helper returns void because the ASSERT macros need that, and a failed
    // one leaves only the helper, not the calling test.
    CImage32 src = Blank(side, side, 0xff000000);
    ASSERT_TRUE(picture.SetImg32(&src, VectorImage));
    ASSERT_TRUE(picture.m_mipmap32);
    for (int k = 1; k <= 6; ++k)
        if (picture.m_mipmap32->m_level[k])
            picture.m_mipmap32->m_level[k]->Fill(Bpp32(0xff000000u | uint32_t(k)));
}

TEST(VectorRender, PicturesDrawFromTheMipmapLevelAboveTheScale) {
    struct Case {
        double scale;
        uint32_t level;
        int size; // output pixels covered per side
    };
    // 0.3 reads level 1 (50 pixels) at 0.6; 0.25 level 2 (26 pixels, an odd half rounds up)
    // copied unscaled; 0.75 the picture itself.
    for (const Case c : {Case{0.3, 1, 30}, Case{0.25, 2, 26}, Case{0.75, 0, 75}}) {
        CMangaVector picture;
        MarkedPicture(picture, 100);
        CRenderVectorInfo info;
        info.m_scaleX = info.m_scaleY = c.scale;
        CImage32 img = Blank(120, 120);
        ASSERT_TRUE(picture.RenderObject(&img, &info));
        // The low bits of the colour name the level that was read, so this tells the source apart
        // from the covered size checked next.
        EXPECT_EQ(img.PixelGet(1, 1).Word(), 0xff000000u | c.level) << c.scale;
        EXPECT_EQ(Covered(img, 0), Block(0, 0, c.size, c.size)) << c.scale;
        // The cache keeps the box of the first copy.
        ASSERT_EQ(picture.m_cache.m_outline.size(), 9u);
        // The outline keeps the exact scaled size, not the drawn one: at 0.25 it ends at 25,
        // although 26 pixels are covered.
        EXPECT_DOUBLE_EQ(picture.m_cache.m_outline[4].x, 100 * c.scale);
    }
}

TEST(VectorRender, RepeatedPicturesDrawOnlyTheCopiesInView) {
    CMangaVector picture;
    CImage32 src = Blank(10, 10, 0xff00ff00);
    ASSERT_TRUE(picture.SetImg32(&src, VectorImage));
    picture.SetOffset(5, 5);
    picture.m_prop.m_repeatX = 3;
    picture.m_prop.m_repeatY = 2;
    CRenderVectorInfo info = Unscaled();
    CImage32 img = Blank(50, 40);
    ASSERT_TRUE(picture.RenderObject(&img, &info));
    // Three copies across and two down of a 10 pixel tile make 30 by 20, starting at the offset of
    // 5.
    EXPECT_EQ(Covered(img, 0), Block(5, 5, 30, 20));
    // A file's absurd repeat costs only the copies that reach the output (this would not end
    // if every copy were visited).
    picture.m_prop.m_repeatX = picture.m_prop.m_repeatY = INT_MAX;
    CImage32 big = Blank(50, 40);
    ASSERT_TRUE(picture.RenderObject(&big, &info));
    // The tiling fills everything right of and below the offset: 50 - 5 = 45 columns and 40 - 5 =
    // 35 rows, which takes just 5 by 4 copies.
    EXPECT_EQ(Covered(big, 0), Block(5, 5, 45, 35));
}

TEST(VectorRender, AnchorsOfABoxObjectAndTheirMidpoints) {
    CMangaVector rect;
    rect.SetRect(10, 20, 40, 30);
    CRenderVectorInfo info = Unscaled();
    info.m_anchors = true;
    info.m_moveX = 2;
    CImage32 img = Blank(80, 60);
    rect.RenderObject(&img, &info);
    const std::vector<CVector2<double>> anchors = rect.Anchor2();
    // Nine handle points come first, then nine midpoints. Entry 8 repeats entry 0 to close the
    // ring, so the midpoint between those two falls on the same spot.
    ASSERT_EQ(anchors.size(), 18u);
    // The anchors include the temporary move: 10 + 2 = 12.
    EXPECT_EQ(anchors[0], CVector2<double>(12, 20));
    EXPECT_EQ(anchors[8], anchors[0]);
    EXPECT_EQ(anchors[17], anchors[0]) << "the last midpoint lies on handle 0";
    // Without the flag the anchors of the last render stay.
    info.m_anchors = false;
    // Taking the move away makes stale anchors visible: recomputed ones would start at x = 10,
    // while the kept ones still start at 12.
    info.m_moveX = 0;
    rect.RenderObject(&img, &info);
    EXPECT_EQ(rect.Anchor2().size(), 18u);
    EXPECT_EQ(rect.m_cache.m_anchor[0], CVector2<double>(12, 20));
}

TEST(VectorRender, StrokeWithoutPressureHasOneWidth) {
    CMangaVector stroke;
    // The third number of each point varies from 0.1 to 1.0, so the width would swell in the
    // middle if the final false did not switch that off.
    ASSERT_TRUE(stroke.SetStroke({{10, 20, 0.1}, {50, 20, 1.0}, {90, 20, 0.1}}, 10, 0.2, false));
    CRenderVectorInfo info = Unscaled();
    CImage32 img = Blank(100, 40);
    ASSERT_TRUE(stroke.RenderObject(&img, &info));
    // Counts the touched pixels of one column, faint edge pixels included, as a measure of the
    // stroke's width there.
    auto columnHeight = [&](int x) {
        int n = 0;
        for (int y = 0; y < 40; ++y) n += img.PixelGet(x, y).a != 0;
        return n;
    };
    EXPECT_EQ(columnHeight(20), columnHeight(50));
    EXPECT_EQ(columnHeight(80), columnHeight(50));
    EXPECT_NEAR(columnHeight(50), 10, 1);
    // Far outside the output nothing is built.
    info.m_offsetY = 10000;
    // The result is true although the outline comes out empty, so true does not mean that there is
    // something to draw.
    EXPECT_TRUE(stroke.UpdateEdgeCache(stroke.m_cache, 100, 40, &info));
    EXPECT_TRUE(stroke.m_cache.m_outline.empty());
}

TEST(VectorRender, ThumbnailsByKind) {
    CMangaVector rect;
    rect.SetRect(100, 100, 80, 80);
    rect.m_prop.m_color = Bpp32(0xff0000ff);
    ASSERT_TRUE(rect.ResizeThumb());
    rect.UpdateThumb();
    // Framed with an eighth of its size around: 40 pixels show 120, the shape from 5 to 35.
    EXPECT_EQ(rect.m_thumb32.PixelGet(20, 20).Word(), 0xff0000ffu);
    EXPECT_EQ(rect.m_thumb32.PixelGet(2, 20).a, 0);
    EXPECT_EQ(rect.m_thumb32.PixelGet(37, 20).a, 0);

    CMangaVector picture;
    CImage8 ink(80, 40);
    ink.Fill(Bpp8(200));
    ASSERT_TRUE(picture.SetImg8(&ink, VectorImage));
    // Clearing the thumbnail first means that the 200 found below must have been written by
    // UpdateThumb, not left over from SetImg8.
    picture.m_thumb8.Fill(Bpp8(0));
    picture.UpdateThumb();
    EXPECT_EQ(picture.m_thumb8.width, 40);
    // An 80 by 40 picture fits a 40 pixel thumbnail as 40 by 20, so (39, 19) is its last pixel and
    // shows that the picture fills the width.
    EXPECT_EQ(picture.m_thumb8.PixelGet(39, 19).v, 200);
    EXPECT_EQ(picture.m_thumb32.PixelGet(0, 0).Word(), kWhiteWord) << "a grey picture leaves the colour one";

    CMangaVector guide;
    guide.SetComic(L"guide");
    ASSERT_TRUE(guide.ResizeThumb());
    guide.UpdateThumb();
    EXPECT_NE(guide.m_thumb32.PixelGet(4, 4).Word(), kWhiteWord) << "the pictogram's outer page";
    EXPECT_EQ(guide.m_thumb32.PixelGet(6, 6).Word(), kWhiteWord);
}

// A scene that remembers where it was asked to draw and draws one black pixel there.
class RecordingScene : public CScene3DBase {
public:
    std::unique_ptr<CScene3DBase> Clone() const override { return nullptr; }
    // The pixels are set in the coordinates of the images passed in, not of the final output. Line
    // and shadow get different pixels so that the test can tell how each one is composited.
    void Rasterize(CImage32* lines, CImage32* shadow, const NRECT& rect) override {
        ++draws;
        drawnAt = rect;
        lines->PixelSet(0, 0, Bpp32(0xff000000));
        shadow->PixelSet(1, 0, Bpp32(0xff000000));
    }
    void SetShowAnchors(bool on) override { anchors = on; }
    void SetRulerActive(bool on) override { ruler = on; }
    const std::vector<TScene3DSegment>& Segments() const override { return none; }
    std::vector<CVector2<double>>& VanishingPoints() override { return points; }
    std::vector<double>& GuideDirections() override { return directions; }
    int ObjectIndex(const NRECT&, int, int) override { return -1; }

    int draws = 0;
    NRECT drawnAt;
    bool anchors = false;
    bool ruler = false;
    // The accessors above return references, so these empty containers have to be members that
    // live as long as the scene.
    std::vector<TScene3DSegment> none;
    std::vector<CVector2<double>> points;
    std::vector<double> directions;
};

TEST(VectorRender, ScenesDrawOnlyOnTheCallingThreadAndClipToTheOutput) {
    CMangaVector box;
    box.Set3D(L"scene");
    box.m_box = NRECT(10, 20, 60, 40);
    auto owned = std::make_unique<RecordingScene>();
    // Ownership moves into the box below, so this plain pointer is only for looking at the
    // recorded values and is valid as long as the box keeps the scene.
    RecordingScene* scene = owned.get();
    box.m_scene = std::move(owned);
    CRenderVectorInfo info = Unscaled();
    info.m_offsetX = -30; // the box starts 20 pixels left of the output
    CImage32 img = Blank(100, 80);
    CMangaVectorCache cache;
    // RenderObjectMT works from a cache that is already built, so this call has to come first.
    ASSERT_TRUE(box.UpdateEdgeCache(cache, 100, 80, &info));
    // Band workers and simplified output leave scenes out.
    EXPECT_TRUE(box.RenderObjectMT(&img, &info, cache, 0));
    info.m_simple = true;
    EXPECT_TRUE(box.RenderObjectMT(&img, &info, cache, -1));
    EXPECT_EQ(scene->draws, 0);
    EXPECT_TRUE(Covered(img, 0).empty());

    info.m_simple = false;
    info.m_anchors = true;
    // The query is set globally, not on the box, so it is removed right after the draw to keep it
    // from reaching other tests.
    SetRuler3DActiveQuery([] { return true; });
    EXPECT_TRUE(box.RenderObjectMT(&img, &info, cache, -1));
    SetRuler3DActiveQuery(nullptr);
    EXPECT_EQ(scene->draws, 1);
    // The box starts at 10 - 30 = -20, and the scene is given its full 60 by 40 size relative to
    // the visible part. Clipping therefore shifts the picture instead of squeezing it.
    EXPECT_EQ(scene->drawnAt, NRECT(-20, 0, 60, 40));
    EXPECT_TRUE(scene->anchors);
    EXPECT_TRUE(scene->ruler);
    // Only 60 - 20 = 40 columns remain in view, and this rectangle is in output coordinates. The
    // scroll checked next is the distance from its corner back to the true corner of the box.
    EXPECT_EQ(box.m_sceneRect, NRECT(0, 20, 40, 40));
    EXPECT_EQ(box.m_sceneScroll, CVector2<double>(-20, 0));
    // The whole visible part counts as covered, not just the two pixels the scene drew, because it
    // is laid on white.
    EXPECT_EQ(Covered(img, 0), Block(0, 20, 40, 40));
    // The scene's own pixel (0, 0) lands on the corner of the visible part, (0, 20).
    EXPECT_EQ(img.PixelGet(0, 20).Word(), 0xff000000u);
    // The shadow shows faintly; the red key of an empty shadow not at all.
    EXPECT_EQ(img.PixelGet(1, 20).Word(), 0xffefefefu);
    EXPECT_EQ(img.PixelGet(2, 20).Word(), kWhiteWord);

    // Wholly outside: false, the last draw's state kept, the position taken.
    info.m_offsetX = 500;
    info.m_moveX = 3;
    // The box would now start at x = 513, beyond the 100 columns of the image.
    EXPECT_FALSE(box.RenderObject(&img, &info));
    EXPECT_EQ(scene->draws, 1);
    EXPECT_EQ(box.m_sceneRect, NRECT(0, 20, 40, 40));
    // The stored position is the box corner plus the move, 10 + 3 = 13. The view offset of 500 is
    // not part of it.
    EXPECT_EQ(box.m_scenePos, CVector2<double>(13, 20));
}

} // namespace
} // namespace kiln
