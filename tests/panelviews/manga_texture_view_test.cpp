/*
 * Checks the pattern picker in its three modes: 0 shows thumbnails in cells of 50, 1 a list with
 * rows of 25, and 2 a catalogue of tiles in cells of 25. The view works on the fixture's pattern
 * vector through a pointer, so tests add, replace or drop patterns there directly. Hit tests and
 * presses use panel coordinates that include kTop, while pixel checks use the surface's own.
 * Resizing goes through a helper that also repaints. The last tests cover the reduced pictures and
 * the tiling used by the preview.
 */
#include "core/engine/text_render.h"
#include "core/panelviews/manga_texture_view.h"
#include "engine/test_fonts.h"
#include "panelviews/flat_image.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

namespace kiln::texture_view_test {
namespace {

using test::FlatImage;

constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kLight = Bpp32(0xFFE8E8E8);
constexpr TBpp32 kRed = Bpp32(0xFFFF0000);
constexpr int kTop = 24;

// Five patterns: 50 x 50 thumbnails of their own colour, loop pictures of 256 x 128.
class TextureViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestFonts();
        for (int i = 0; i < 5; ++i) {
            CTextureInfo info;
            info.fileName = L"tone" + std::to_wstring(i) + L".png";
            // The step adds 0x20 to red, so pattern 3 is 0xFF702030, and the loop pictures differ
            // in blue. An expected pixel therefore tells both the pattern and which of its
            // pictures was drawn.
            info.thumbnail = FlatImage(50, 50, 0xFF102030 + 0x200000 * uint32_t(i));
            info.loop = FlatImage(256, 128, 0xFF00A000 + uint32_t(i));
            // The list and tile pictures are derived from the two pictures set above, so this call
            // has to follow them.
            info.UpdateListImage();
            patterns.push_back(info);
        }
        view.Initialize(&bar, kTop, &patterns);
        Resize(120);
    }
    // The grid is 200 high in this helper; 60 x 40 is the size of the separate preview.
    void Resize(int width) {
        view.OnResize(width, 200, 60, 40);
        view.UpdateView(&window);
    }
    TBpp32 At(int x, int y) const { return view.Surface().PixelGet(x, y); }

    std::vector<CTextureInfo> patterns;
    test::FakeWindow window;
    test::FakeScrollBar bar;
    CMangaTextureView view;
};

TEST_F(TextureViewTest, TheGridsFitTheirCellsToTheWidth) {
    struct Case {
        int mode, width, columns, rows;
    };
    // A cell that would just touch the right edge is left out: at 100 only one cell of 50 fits,
    // not two. At 200 there is room for seven cells of 25, but the count stops at the five
    // patterns.
    const Case cases[] = {{0, 120, 2, 3}, {2, 120, 4, 2}, {0, 100, 1, 5}, {0, 160, 3, 2}, {2, 200, 5, 1}};
    for (const Case& c : cases) {
        view.SetMode(c.mode);
        Resize(c.width);
        EXPECT_EQ(view.Columns(), c.columns) << c.mode << " at " << c.width;
        EXPECT_EQ(view.Rows(), c.rows) << c.mode << " at " << c.width;
    }
    // A mode outside 0 to 2 is ignored and the current one stays.
    view.SetMode(3);
    EXPECT_EQ(view.Mode(), 2);
    view.SetMode(-1);
    EXPECT_EQ(view.Mode(), 2);

    view.SetMode(0);
    view.OnResize(120, 100, 60, 40);
    view.UpdateView(&window);
    view.UpdateScrollbar();
    EXPECT_TRUE(bar.enabled);
    EXPECT_EQ(bar.maximum, 150) << "three rows of 50";
    // The page is one more than the visible height of 100.
    EXPECT_EQ(bar.page, 101);
}

TEST_F(TextureViewTest, HitsFallOnCellsOfPatterns) {
    struct Case {
        int x, y, index;
    };
    // Normal mode at 120: two cells a row, rows from panel y 24.
    const Case cases[] = {{10, kTop + 10, 0},   {60, kTop + 10, 1},  {110, kTop + 10, -1},
                          {60, kTop + 60, 3},   {10, kTop + 110, 4}, {60, kTop + 110, -1},
                          {10, kTop + 160, -1}, {-10, kTop - 10, 0}, {-60, kTop + 10, -1}};
    // Points up to 49 pixels above or left of the grid can still count as the first row or column,
    // which fits a division that truncates toward zero: -10 / 50 is 0, but -60 / 50 is -1.
    for (const Case& c : cases) EXPECT_EQ(view.OnIndex(c.x, c.y), c.index) << c.x << ", " << c.y;

    view.SetMode(1);
    EXPECT_EQ(view.OnIndex(500, kTop + 30), 1) << "x does not count in the list";
    // Rows are 25 high, so 24 pixels above the list still gives row 0 and 25 pixels gives row -1.
    EXPECT_EQ(view.OnIndex(5, kTop - 24), 0);
    EXPECT_EQ(view.OnIndex(5, kTop - 25), -1);
    EXPECT_EQ(view.OnIndex(5, kTop + 125), -1);

    // The scroll position is added before dividing: (30 + 50) / 25 is row 3.
    bar.position = 50;
    EXPECT_EQ(view.OnIndex(5, kTop + 30), 3);

    // Without patterns the hit test answers -1 in both the grid and the list, although one row is
    // still reported.
    patterns.clear();
    view.SetMode(0);
    Resize(120);
    EXPECT_EQ(view.Columns(), 0);
    EXPECT_EQ(view.Rows(), 1);
    EXPECT_EQ(view.OnIndex(10, kTop + 10), -1);
    view.SetMode(1);
    EXPECT_EQ(view.OnIndex(10, kTop + 10), -1);
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(4, 0), kLight) << "only the checker";
}

TEST_F(TextureViewTest, PressesSelectOrAskForTheActivePatternsProperties) {
    // The first press on a pattern selects it and answers 1 with its index. A second left press on
    // the pattern that is now active answers 2 instead, the request for its properties.
    EXPECT_EQ(view.OnMouseDown(60, kTop + 60, ButtonLeft), (CTextureUpdate{1, 3}));
    EXPECT_EQ(view.ActiveIndex(), 3);
    EXPECT_EQ(view.OnMouseDown(60, kTop + 60, ButtonLeft), (CTextureUpdate{2, 0}));
    EXPECT_EQ(view.OnMouseDown(60, kTop + 60, ButtonRight), (CTextureUpdate{0, 0}));
    EXPECT_EQ(view.OnMouseDown(10, kTop + 10, ButtonRight), (CTextureUpdate{0, 0}));
    EXPECT_EQ(view.ActiveIndex(), 3) << "a right press changes nothing";
    // Two cells of 50 end at x 100, so this press falls in the gap at the right of the row.
    EXPECT_EQ(view.OnMouseDown(110, kTop + 10, ButtonLeft), (CTextureUpdate{0, 0}));
    EXPECT_EQ(view.OnMouseUp(10, kTop + 10, ButtonLeft), (CTextureUpdate{0, 0}));

    view.OnMouseMove(10, kTop + 10, ButtonNone);
    EXPECT_EQ(view.HoverIndex(), 0);
    // The thumbnail of pattern 3 is 0x70, 0x20, 0x30. Under red at 196 there remains 59/255 of it,
    // giving 25 + 196 = 221, 7 and 11, the 0xDD070B expected below.
    view.UpdateView(&window);
    // Pattern 3 at (50, 50): its frame and the inner one at 196; pattern 0's hover frame at 128.
    EXPECT_EQ(At(50, 70), Bpp32(0xFFDD070B)) << "the outer frame over the thumbnail";
    EXPECT_EQ(At(51, 70), Bpp32(0xFFDD070B)) << "the inner frame";
    EXPECT_EQ(At(52, 70), patterns[3].thumbnail.PixelGet(2, 20));
    EXPECT_EQ(At(0, 20), Bpp32(0xFF870F17)) << "the hover frame";
    EXPECT_EQ(At(1, 20), patterns[0].thumbnail.PixelGet(1, 20));
    EXPECT_EQ(window.last.clientY, kTop);

    view.SetMode(2);
    view.UpdateView(&window);
    // Catalogue: pattern 3 at (75, 0), its tile under a black frame at 128 to x 100.
    EXPECT_EQ(At(77, 10), Bpp32(0xFF00A003)) << "the tile";
    // Here the frame lies over the tile's green of 0xA0, of which 59/255 leaves 0x25.
    EXPECT_EQ(At(76, 10), Bpp32(0xFFC42500)) << "the inner frame";
    // The cell covers x 75 to 99, so the tile's frame reaches one pixel past it. Black at 128
    // halves the white there to 0x7F.
    EXPECT_EQ(At(100, 12), Bpp32(0xFF7F7F7F)) << "the tile's frame on the checker";

    // Unlike an invalid mode, an index past the last pattern clears the selection.
    view.SetActiveIndex(9);
    EXPECT_EQ(view.ActiveIndex(), -1);
}

TEST_F(TextureViewTest, TheListShowsBothPicturesAndTheName) {
    view.SetMode(1);
    view.SetActiveIndex(1);
    view.UpdateView(&window);
    view.UpdateScrollbar();
    EXPECT_FALSE(bar.enabled) << "five rows of 25 fit in 200";
    EXPECT_EQ(At(10, 10), patterns[0].listImage.PixelGet(10, 10));
    // The tile picture starts at x 27, so surface x 30 is its column 3.
    EXPECT_EQ(At(30, 10), patterns[0].tileImage.PixelGet(3, 10));
    EXPECT_EQ(At(27, 10), Bpp32(0xFF004F00)) << "the tile's frame";
    EXPECT_EQ(At(100, 5), kWhite);
    EXPECT_EQ(At(100, 30), Bpp32(0xFFBFE1FA)) << "the active row";
    // The line takes the first pixel of the row, here y = 25 for row 1.
    EXPECT_EQ(At(100, 25), Bpp32(0xFF808080)) << "the row line";
    EXPECT_EQ(At(100, 132), kWhite) << "the checker below";

    // The copy keeps the drawn background. Painting the row's tint over the name and drawing the
    // name again, bold at size 13 and 6 pixels below the row's top, must give back the same
    // pixels, smoothed edges included.
    CImage32 reference = view.Surface();
    reference.Fill(55, 25, 60, 24, Bpp32(0xFFBFE1FA));
    CTextRender text;
    text.SetCharSize(13);
    text.SetBold(true);
    NRECT box;
    text.DrawString(&reference, L"tone1.png", 60, 31, &box, true);
    for (int y = 26; y < 49; ++y)
        for (int x = 55; x < 115; ++x) ASSERT_EQ(At(x, y), reference.PixelGet(x, y)) << x << ", " << y;
}

TEST_F(TextureViewTest, SmallPicturesAreAveragedReductions) {
    CTextureInfo info;
    info.thumbnail = FlatImage(50, 50, 0xFF000000);
    info.thumbnail.Fill(0, 0, 25, 50, Bpp32(0xFFFFFFFF));
    info.loop = FlatImage(10, 10, 0xFF0000FF); // smaller than the 100 x 100 corner
    info.UpdateListImage();
    EXPECT_EQ(info.listImage.width, 25);
    // The white half ends near column 12 of the reduced picture, so columns 3 and 20 stay clear of
    // the blended edge.
    EXPECT_EQ(info.listImage.PixelGet(3, 3), kWhite);
    EXPECT_EQ(info.listImage.PixelGet(20, 3), Bpp32(0xFF000000));
    EXPECT_EQ(info.tileImage.PixelGet(1, 1), Bpp32(0xFF0000FF));
    // The loop picture covers only the first 10 pixels of the corner, so its reduction ends long
    // before (10, 10).
    EXPECT_EQ(info.tileImage.PixelGet(10, 10).a, 0) << "transparent beyond the loop picture";
}

TEST_F(TextureViewTest, PatternsTileFromTheTopLeft) {
    // A 1-bit pattern without ink leaves the picture; an 8-bit one of 128 darkens it by half.
    CImage32 picture = FlatImage(30, 20, 0xFFC08040);
    const CImage32 before = picture;
    CImage1 empty(7, 5);
    empty.Fill(Bpp1(0));
    CMangaTextureView::GetLoopImg(&picture, &empty);
    EXPECT_TRUE(picture.IsSame(before));
    // Unequal sides of 7 and 5 would expose swapped axes: the dot at (2, 1) has to return at (9,
    // 6).
    CImage1 dot(7, 5);
    dot.Fill(Bpp1(0));
    dot.PixelSet(2, 1, Bpp1(1));
    CMangaTextureView::GetLoopImg(&picture, &dot);
    EXPECT_EQ(picture.PixelGet(2 + 7, 1 + 5), Bpp32(0xFF000000));
    EXPECT_EQ(picture.PixelGet(3, 1), Bpp32(0xFFC08040));

    CImage8 half(4, 4);
    half.Fill(TBpp8{128});
    CImage32 grey = FlatImage(9, 9, 0xFFC08040);
    CMangaTextureView::GetLoopImg(&grey, &half);
    // With a 4 x 4 pattern, (8, 8) is the first pixel of the third repetition both ways, so the
    // check covers the tiling as well as the darkening. Rounding may shift a channel by one.
    const TBpp32 p = grey.PixelGet(8, 8);
    EXPECT_NEAR(p.r, 0xC0 / 2, 1);
    EXPECT_NEAR(p.g, 0x80 / 2, 1);
    EXPECT_NEAR(p.b, 0x40 / 2, 1);

    // The preview repeats a 10 x 10 loop every 10 pixels from its corner.
    CImage32 loop(10, 10);
    loop.Fill(TBpp32{0, 0, 0, 0});
    loop.PixelSet(3, 4, kRed);
    patterns[2].loop = loop;
    view.SetActiveIndex(2);
    view.UpdateTexturePreview();
    const CImage32& preview = view.Preview();
    // The outermost pixel on each side belongs to the frame, so the 60 x 40 preview is compared
    // from 1 to 58 and from 1 to 38.
    for (int y = 1; y < 39; ++y)
        for (int x = 1; x < 59; ++x)
            ASSERT_EQ(preview.PixelGet(x, y) == kRed, x % 10 == 3 && y % 10 == 4) << x << ", " << y;
    EXPECT_EQ(preview.PixelGet(0, 0), Bpp32(0xFF7F7F7F)) << "the frame";

    // The active index 2 no longer exists once two patterns remain. The reference taken above is
    // read again after the update, so it relies on the view redrawing the same image object.
    patterns.resize(2);
    view.UpdateTexturePreview();
    EXPECT_EQ(view.ActiveIndex(), -1) << "dropped with its pattern";
    EXPECT_NE(preview.PixelGet(3, 4), kRed);
}

} // namespace
} // namespace kiln::texture_view_test
