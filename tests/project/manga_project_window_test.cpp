// The project window's thumbnail view: where pages are drawn, their labels, the spread cover,
// scrolling and dragging a page elsewhere.
#include "core/project/manga_project_view.h"

#include "base/test_files.h"
#include "engine/test_fonts.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kiln {
namespace {

constexpr TBpp32 kRed = Bpp32(0xFFFF0000u);

class ProjectThumbView : public ::testing::Test {
protected:
    void SetUp() override { test::UseTestFonts(); }
    // pages slots of a 1000 x 1500 pixel project in a 300 x 400 view.
    void Open(int begin, int pages, int dir = 0) {
        project.SetPageBegin(begin);
        project.SetPageDir(dir);
        project.SetPageNum(pages);
        project.width = 1000;
        project.height = 1500;
        project.Initialize(&bar, 0);
        project.OnResize(300, 400);
        project.UpdateView();
    }
    // The middle of page i's picture as last drawn.
    std::pair<int, int> Centre(int i) const {
        const NRECT& r = project.pages[size_t(i)].rect;
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    test::FakeScrollBar bar;
    CMangaProjectView project;
};

TEST_F(ProjectThumbView, OpeningsSitEitherSideOfTheBindingLine) {
    Open(1, 5);
    const int c = 150;
    // Page 1 alone in the first row, left of the binding line; then 2 right and 3 left.
    const NRECT& first = project.pages[0].rect;
    EXPECT_EQ(first.x + first.width, c - 3);
    EXPECT_EQ(first.y + first.height / 2, 35);
    EXPECT_EQ(project.pages[1].rect.x, c + 4);
    EXPECT_EQ(project.pages[2].rect.x + project.pages[2].rect.width, c - 3);
    EXPECT_EQ(project.pages[1].rect.y, project.pages[2].rect.y);
    EXPECT_GT(project.pages[1].rect.y, first.y + first.height);
    // Bound on the left, odd pages go right.
    Open(1, 5, 1);
    EXPECT_EQ(project.pages[0].rect.x, c + 4);
    // The first row's band is framed in black on grey; the view around it grey; ticks on the line.
    EXPECT_EQ(project.surface.PixelGet(0, 0), Bpp32(0xFF000000u));
    EXPECT_EQ(project.surface.PixelGet(5, 5), Bpp32(0xFFE0E0E0u));
    EXPECT_EQ(project.surface.PixelGet(5, 300), Bpp32(0xFF808080u));
    EXPECT_NE(project.surface.PixelGet(c, 35), Bpp32(0xFFE0E0E0u));
    // Three rows fit: no bar.
    EXPECT_FALSE(bar.enabled);
}

TEST_F(ProjectThumbView, ASpreadLabelsBothPagesAndCoversItsPartner) {
    Open(1, 4);
    project.pages[1].spread = true;
    EXPECT_EQ(project.PageLabel(0), L"1");
    EXPECT_EQ(project.PageLabel(1), L"3/2");
    project.SetPageDir(1);
    EXPECT_EQ(project.PageLabel(1), L"2/3");
    project.SetPageDir(0);
    EXPECT_FALSE(project.PageCovered(1));
    EXPECT_TRUE(project.PageCovered(2));
    project.currentPage = 0;
    project.UpdateView();
    // Page 3 is darkened with a red cross from corner to corner.
    const NRECT& covered = project.pages[2].rect;
    ASSERT_FALSE(covered.IsNull());
    EXPECT_EQ(project.surface.PixelGet(covered.x + 1, covered.y + 1), kRed);
    EXPECT_EQ(project.surface.PixelGet(covered.x + covered.width - 2, covered.y + 1), kRed);
    const TBpp32 shade = project.surface.PixelGet(covered.x + covered.width / 2, covered.y + 3);
    EXPECT_LT(shade.r, 0xFF);
    EXPECT_GT(shade.r, 0xC0);
    // The current page is framed red, two pixels outside its picture.
    const NRECT& current = project.pages[0].rect;
    EXPECT_GT(project.surface.PixelGet(current.x - 1, current.y + 5).r, 0xE0);
    EXPECT_LT(project.surface.PixelGet(current.x - 1, current.y + 5).g, 0x60);
}

TEST_F(ProjectThumbView, LabelColoursWarnOfMissingPageNumbers) {
    Open(1, 1);
    CMangaPage& page = project.pages[0];
    EXPECT_EQ(project.LabelColor(0), Bpp32(0xFF000000u));
    page.filename = L"0001.wqm";
    EXPECT_EQ(project.LabelColor(0), kRed);
    page.hasComicGuide = true;
    EXPECT_EQ(project.LabelColor(0), Bpp32(0xFF000000u));
    page.nombrePos = 3;
    EXPECT_EQ(project.LabelColor(0), kRed);
    page.nombreDisabled = true;
    EXPECT_EQ(project.LabelColor(0), Bpp32(0xFFA0A0A0u));
}

TEST_F(ProjectThumbView, TheWheelMovesAQuarterRowWithinTheBar) {
    project.SetH(150);
    Open(1, 12);
    ASSERT_TRUE(bar.enabled);
    EXPECT_EQ(bar.maximum, 7 * 150);
    project.Wheel(1);
    EXPECT_EQ(bar.position, 37);
    project.Wheel(-2);
    EXPECT_EQ(bar.position, 0);
    project.Wheel(100);
    EXPECT_EQ(bar.position, 7 * 150 - 401);
    // Rows move up with the bar.
    project.UpdateView();
    EXPECT_TRUE(project.pages[0].rect.IsNull());
    EXPECT_FALSE(project.pages[11].rect.IsNull());
    // Rows that fit leave the wheel nothing to do.
    project.OnResize(300, 2000);
    EXPECT_FALSE(bar.enabled);
    project.Wheel(1);
    EXPECT_EQ(bar.position, 0);
}

TEST_F(ProjectThumbView, DraggingAPageMovesItWhereDroppedWithoutSaving) {
    test::TempFolder folder;
    Open(1, 6);
    for (int i = 0; i < 6; ++i) project.pages[size_t(i)].filename = std::to_wstring(i) + L".wqm";
    project.projectPath = (folder / "book.wqms").wstring();
    ASSERT_TRUE(project.Save());
    const std::string saved = test::ReadText(folder / "book.wqms");

    auto [sx, sy] = Centre(1);
    auto [tx, ty] = Centre(4);
    project.OnMouseMove(sx, sy);
    project.OnMouseDown(sx, sy);
    EXPECT_EQ(project.currentPage, 1);
    project.OnMouseMove(sx, sy + 1);
    EXPECT_FALSE(project.dragging);
    project.OnMouseMove(tx, ty);
    EXPECT_TRUE(project.dragging);
    project.UpdateView();
    bool moved = false;
    project.OnMouseUp(&moved);
    EXPECT_TRUE(moved);
    EXPECT_EQ(project.pages[4].filename, L"1.wqm");
    EXPECT_EQ(project.pages[1].filename, L"2.wqm");
    EXPECT_EQ(project.currentPage, 4);
    EXPECT_FALSE(project.dragging);
    EXPECT_EQ(test::ReadText(folder / "book.wqms"), saved);

    // A release on the pressed page or beside every page moves nothing.
    project.UpdateView();
    std::tie(sx, sy) = Centre(0);
    project.OnMouseDown(sx, sy);
    project.OnMouseMove(2, 2);
    project.OnMouseUp(&moved);
    EXPECT_FALSE(moved);
    EXPECT_EQ(project.pages[0].filename, L"0.wqm");
    // A double click names the page under the pointer, and the next move drops the drag it armed.
    project.OnMouseDown(sx, sy);
    EXPECT_EQ(project.OnDoubleClick(), 0);
    project.OnMouseMove(tx, ty);
    EXPECT_EQ(project.dragSource, -1);
    project.OnMouseUp(&moved);
    EXPECT_FALSE(moved);
}

} // namespace
} // namespace kiln
