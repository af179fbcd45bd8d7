/*
 * Checks the page list of CMangaProjectView in memory. Pages are a flat vector, and the number of
 * the first page decides which neighbours share an opening; rows, sides and spread marks follow
 * from that pairing. The later tests cover edits around currentPage, page paths, pixel sizes, and
 * the pictures drawn for pages and empty slots.
 */
#include "core/project/manga_project_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

CMangaProjectView Project(int begin, int pages) {
    CMangaProjectView project;
    project.SetPageBegin(begin);
    project.SetPageNum(pages);
    return project;
}

// An even page number shares its row with the odd number after it. From page 1, index 0 is alone
// and indices 1 and 2 (pages 2 and 3) pair; from page 2, indices 0 and 1 pair at once. A page
// without a partner has neighbour -1.
TEST(MangaProjectView, PagesPairIntoOpeningsByTheFirstPageNumber) {
    struct Case {
        int begin;
        int pages;
        std::vector<int> rows;
        std::vector<int> neighbours;
        int layerNum;
    };
    for (const Case& c :
         {Case{1, 5, {0, 1, 1, 2, 2}, {-1, 2, 1, 4, 3}, 3}, Case{2, 5, {0, 0, 1, 1, 2}, {1, 0, 3, 2, -1}, 3},
          Case{2, 4, {0, 0, 1, 1}, {1, 0, 3, 2}, 2}, Case{3, 4, {0, 1, 1, 2}, {-1, 2, 1, -1}, 3}}) {
        const CMangaProjectView project = Project(c.begin, c.pages);
        for (int i = 0; i < c.pages; ++i) {
            EXPECT_EQ(project.LayerPos(i), c.rows[size_t(i)]) << c.begin << " " << i;
            EXPECT_EQ(project.NeighborIndex(i), c.neighbours[size_t(i)]) << c.begin << " " << i;
        }
        EXPECT_EQ(project.LayerNum(), c.layerNum) << c.begin << " " << c.pages;
        // Indices just outside the list give -1 for the row as well as for the neighbour.
        EXPECT_EQ(project.LayerPos(c.pages), -1);
        EXPECT_EQ(project.NeighborIndex(-1), -1);
    }
    EXPECT_EQ(Project(1, 0).LayerNum(), 0);
}

// Side 1 is left of the binding and side 0 right. With the default dir of 0 the odd page 1 is on
// the left; dir 1 swaps both sides.
TEST(MangaProjectView, TheBindingSidePutsOddPagesLeftOrRight) {
    CMangaProjectView project = Project(1, 2);
    EXPECT_EQ(project.Side(0), 1);
    EXPECT_EQ(project.Side(1), 0);
    project.SetPageDir(1);
    EXPECT_EQ(project.Side(0), 0);
    EXPECT_EQ(project.Side(1), 1);
}

// When both partners are marked, the later one loses its mark; a page alone in its row cannot keep
// one.
TEST(MangaProjectView, OnlyTheEarlierPartnerKeepsASpread) {
    CMangaProjectView project = Project(1, 5);
    // Page 0 is alone in its opening; pages 1 and 2 are partners.
    for (int i : {0, 1, 2}) project.pages[size_t(i)].spread = true;
    project.UpdateSpreadPage();
    const std::vector<bool> expected{false, true, false, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(project.pages[size_t(i)].spread, expected[size_t(i)]) << i;
    // The argument is a page index, not a row: index 2 is unmarked itself but shares its opening
    // with the spread at index 1.
    EXPECT_TRUE(project.SpreadLayer(2));
    EXPECT_FALSE(project.SpreadLayer(3));
}

// Remove takes pages from currentPage onwards and stops at the end of the list. Asked for five at
// index 0 of three, it still leaves one page.
TEST(MangaProjectView, RemovingNeverLeavesNoPage) {
    CMangaProjectView project = Project(1, 3);
    project.currentPage = 0;
    project.Remove(5);
    EXPECT_EQ(project.Count(), 1);
    EXPECT_EQ(project.currentPage, 0);

    project = Project(1, 3);
    project.pages[1].filename = L"0002.wqm";
    project.currentPage = 2;
    // Just index 2 is left to remove here, so currentPage steps back to 1, the new last page.
    project.Remove(5);
    ASSERT_EQ(project.Count(), 2);
    EXPECT_EQ(project.currentPage, 1);
    EXPECT_EQ(project.pages[1].filename, L"0002.wqm");
}

// The two new slots take indices 3 and 4 and push the old page to 5. currentPage stays 3 and so
// points at the first new slot.
TEST(MangaProjectView, InsertingGoesBeforeTheCurrentPage) {
    CMangaProjectView project = Project(1, 5);
    project.pages[3].filename = L"0004.wqm";
    project.currentPage = 3;
    project.Insert(2);
    ASSERT_EQ(project.Count(), 7);
    EXPECT_EQ(project.currentPage, 3);
    EXPECT_FALSE(project.pages[3].Exists());
    EXPECT_FALSE(project.pages[4].Exists());
    EXPECT_EQ(project.pages[5].filename, L"0004.wqm");
}

// The target is the page's index after the move: page 1 is taken out, 2 to 4 close up, and it ends
// at index 4. It is the later partner there, yet keeps its spread because index 3 has none.
TEST(MangaProjectView, ADraggedPageLandsWhereDroppedAndSpreadsAreChecked) {
    CMangaProjectView project = Project(1, 6);
    for (int i = 0; i < 6; ++i) project.pages[size_t(i)].filename = std::to_wstring(i);
    project.pages[1].spread = true;
    project.MovePage(1, 4);
    const std::vector<std::wstring> order{L"0", L"2", L"3", L"4", L"1", L"5"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(project.pages[size_t(i)].filename, order[size_t(i)]);
    EXPECT_EQ(project.currentPage, 4);
    // Page 4 shares its opening with page 3; it keeps the mark.
    EXPECT_TRUE(project.pages[4].spread);
}

TEST(MangaProjectView, PagePathsCompareExactly) {
    CMangaProjectView project = Project(1, 2);
    project.projectPath = L"/books/one/book.wqms";
    project.pages[0].filename = L"0001.wqm";
    EXPECT_EQ(project.PagePath(0), L"/books/one/0001.wqm");
    // An empty filename gives the project's folder with its trailing slash, while an index past
    // the end gives an empty path.
    EXPECT_EQ(project.PagePath(1), L"/books/one/");
    EXPECT_EQ(project.PagePath(2), L"");
    EXPECT_TRUE(project.PageIncluded(L"/books/one/0001.wqm"));
    EXPECT_FALSE(project.PageIncluded(L"/books/one/0001.WQM"));
    int index = -1;
    EXPECT_EQ(project.Page(L"/books/one/0001.wqm", &index), &project.pages[0]);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(project.Page(L"/books/One/0001.wqm", &index), nullptr);
}

// Unit 0 takes the size as pixels. Unit 1 is centimetres, 21 / 2.54 x 300 = 2480.3, cut to 2480;
// unit 2 is inches, 2 x 300 = 600.
TEST(MangaProjectView, PageSizeForNewPagesInPixels) {
    CMangaProjectView project;
    EXPECT_EQ(project.PixelWidth(), 1024);
    project.width = 21.0;
    project.unitx = 1;
    project.height = 2.0;
    project.unity = 2;
    project.dpi = 300;
    EXPECT_EQ(project.PixelWidth(), 2480);
    EXPECT_EQ(project.PixelHeight(), 600);
}

// The 1000 x 2000 page is scaled until its longer side is 64, which gives 32 x 64.
TEST(MangaProjectView, ASlotIsDrawnAsAFramedCheckerOfThePageShape) {
    CMangaProjectView project = Project(1, 1);
    project.width = 1000;
    project.height = 2000;
    CImage32 picture;
    ASSERT_TRUE(project.GetPageThumb(0, &picture));
    EXPECT_EQ(picture.width, 32);
    EXPECT_EQ(picture.height, 64);
    const TBpp32 black = Bpp32(0xFF000000u);
    // One point on each edge of the picture: top left corner, right, bottom and left.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{31, 10}, std::pair{5, 63}, std::pair{0, 40}})
        EXPECT_EQ(picture.PixelGet(x, y), black) << x << "," << y;
    // These two points lie inside the frame in neighbouring squares of the checker, one white and
    // one grey.
    EXPECT_EQ(picture.PixelGet(1, 1), Bpp32(0xFFFFFFFFu));
    EXPECT_EQ(picture.PixelGet(5, 1), Bpp32(0xFFE8E8E8u));
    EXPECT_FALSE(project.GetPageThumb(1, &picture));
    // A document that gave no thumbnail is a blank page of the same shape, not a slot.
    project.pages[0].filename = L"0001.wqm";
    ASSERT_TRUE(project.GetPageThumb(0, &picture));
    EXPECT_EQ(picture.width, 32);
    EXPECT_EQ(picture.PixelGet(5, 1), Bpp32(0xFFFFFFFFu));
}

TEST(MangaProjectView, ThumbnailsFitTheViewCells) {
    CMangaProjectView project = Project(1, 1);
    project.pages[0].filename = L"0001.wqm";
    CImage32 source(200, 100);
    source.Fill(Bpp32(0xFF336699u));
    project.SetThumbnail(&project.pages[0], &source);
    EXPECT_EQ(project.pages[0].thumb.width, 64);
    EXPECT_EQ(project.pages[0].thumb.height, 32);
    // A new cell height does not resize stored thumbnails by itself here; UpdateThumb follows it
    // and brings the width to 138, 12 less than the height set.
    project.SetH(150);
    project.UpdateThumb();
    EXPECT_EQ(project.pages[0].thumb.width, 138);
    EXPECT_EQ(project.pages[0].thumb.PixelGet(10, 10), Bpp32(0xFF336699u));
    CImage32 picture;
    project.GetPageThumb(0, &picture);
    // The picture is as wide as the thumbnail, so the black frame covers its outermost pixels and
    // adds none around it.
    EXPECT_EQ(picture.width, 138);
    EXPECT_EQ(picture.PixelGet(0, 0), Bpp32(0xFF000000u));
}

} // namespace
} // namespace kiln
