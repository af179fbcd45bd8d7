/*
 * Draws the brush size grid into a surface and compares single pixels with the expected cell, disc
 * and text colours. The fixture fixes fonts and UI scale first, because the pixel positions used
 * here hold at a scale of 1. A drawing test calls DoResize to set the grid, then UpdateView to
 * paint, and reads the result through At. Cells are 40 by 50 pixels, so x / 40 and y / 50 give
 * column and row.
 */
#include "core/control/ui_values.h"
#include "core/engine/text_render.h"
#include "core/panelviews/manga_brush_size_view.h"
#include "engine/test_fonts.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

namespace kiln::brush_size_test {
namespace {

constexpr TBpp32 kBack = Bpp32(0xFFF0F0F0);
constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kDisc = Bpp32(0xFF202020);

class BrushSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestFonts();
        SetUIMag(1.0);
    }
    TBpp32 At(int x, int y) const { return view.Surface().PixelGet(x, y); }

    test::FakeWindow window;
    CMangaBrushSizeView view;
};

TEST_F(BrushSizeTest, TheGridTakesItsShapeFromTheSizes) {
    const std::vector<double> seven = {1, 2, 3, 5, 10, 20, 50};
    // With no width given the grid has five columns, so seven sizes need two rows.
    view.DoResize(seven);
    EXPECT_EQ(view.rows, 2);
    EXPECT_EQ(view.Surface().width, 200);
    EXPECT_EQ(view.Surface().height, 100);

    std::vector<double> many(150);
    for (size_t i = 0; i < many.size(); ++i) many[i] = double(i + 1);
    view.DoResize(many);
    EXPECT_EQ(view.rows, 20) << "capped";
    EXPECT_EQ(view.Surface().height, 1000);
    // Scrolled by a row, the 21st row that would hold sizes 101..105 is not drawn.
    test::FakeScrollBar bar;
    // A scroll of 50 pixels is one row. Surface y 903 then shows grid y 953, in row 19, and y 953
    // would show grid y 1003, in the row cut off by the cap.
    bar.position = 50;
    view.Initialize(&bar);
    view.UpdateView(&window, many);
    EXPECT_EQ(At(20, 20), kDisc) << "row 1 at the top";
    EXPECT_EQ(At(162, 903), kWhite) << "row 19, sizes 96..100";
    EXPECT_EQ(At(162, 953), kBack) << "no row 20";

    view.Initialize(nullptr);
    view.DoResize({});
    EXPECT_EQ(view.rows, 0);
    view.UpdateView(&window, {});
    EXPECT_TRUE(view.Surface().IsSame([&] {
        CImage32 back(view.Surface().width, view.Surface().height);
        back.Fill(kBack);
        return back;
    }()));

    view.DoResize(seven, 130, 300);
    EXPECT_EQ(view.columns, 3);
    EXPECT_EQ(view.rows, 3);
}

TEST_F(BrushSizeTest, CellsShowADiscCappedAtFourteenAndTheSizeCentredBelow) {
    const std::vector<double> sizes = {2.5, 28, 100, 10};
    view.DoResize(sizes);
    view.SetActIndex(3);
    view.strongHighlight = true;
    view.UpdateView(&window, sizes);
    EXPECT_EQ(At(20, 20), kDisc) << "the first disc's centre";
    EXPECT_EQ(At(23, 20), kWhite) << "radius 1.25";
    for (int cell : {1, 2}) {
        EXPECT_EQ(At(40 * cell + 20 + 13, 20), kDisc) << cell;
        EXPECT_EQ(At(40 * cell + 20 + 15, 20), kWhite) << cell;
    }
    EXPECT_EQ(At(122, 3), Bpp32(0xFFC8E3F3)) << "the active cell, strong";
    EXPECT_EQ(At(120, 0), kBack) << "the gap between cells";
    view.strongHighlight = false;
    view.UpdateView(&window, sizes);
    EXPECT_EQ(At(122, 3), Bpp32(0xFFE3F1F9));

    // "2.5" centred on x 20 with its bottom at y 48, in 0xFF404040 at 10 pixels.
    CImage32 reference(200, 50);
    reference.Fill(kWhite);
    CTextRender text;
    text.SetCharSize(10);
    text.SetColor(Bpp32(0xFF404040));
    NRECT box;
    // Without a target this call just measures the string into box; the next call needs that size
    // to place it.
    text.DrawString(static_cast<CImage32*>(nullptr), L"2.5", 0, 0, &box, false);
    text.DrawString(&reference, L"2.5", 20 - box.width / 2, 48 - box.height, &box, true);
    for (int y = 30; y < 49; ++y)
        for (int x = 1; x < 39; ++x) ASSERT_EQ(At(x, y), reference.PixelGet(x, y)) << x << ", " << y;

    EXPECT_EQ(BrushSizeCellText(10.0), L"10");
    EXPECT_EQ(BrushSizeCellText(2.5), L"2.5");
    EXPECT_EQ(BrushSizeCellText(150.5), L"150");
    // 0.25 is exact in binary, so this pins a half rounding up; rounding half to even would give
    // 0.2.
    EXPECT_EQ(BrushSizeCellText(0.25), L"0.3");
}

TEST_F(BrushSizeTest, TheActiveCellFollowsThePointerWithinTheColumns) {
    view.DoResize({1, 2, 3, 4, 5, 6, 7});
    struct Case {
        int x, y, active;
        bool changed;
    };
    // The cases run in order and share the active index. Negative coordinates need a check of
    // their own, since -1 / 40 is 0 in C++. (199, 99) gives 4 + 5 = 9 with seven sizes, so the
    // index can lie past the list.
    const Case cases[] = {{45, 10, 1, true},  {50, 30, 1, false}, {-1, 10, -1, true},  {10, 60, 5, true},
                          {10, -1, -1, true}, {199, 99, 9, true}, {200, 10, -1, true}, {150, 80, 8, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(view.SetAct(c.x, c.y), c.changed) << c.x << ", " << c.y;
        EXPECT_EQ(view.ActIndex(), c.active) << c.x << ", " << c.y;
    }
}

} // namespace
} // namespace kiln::brush_size_test
