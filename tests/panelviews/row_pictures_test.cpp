/*
 * Checks that repainting a list reuses the row pictures it already has. Each paint runs Begin, Row
 * for the shown rows, MarkRows and End in that order, and the tests then read how many rows were
 * composed, which areas reached the window and what the surface holds. Pictures and surface last
 * from one paint to the next, so each result depends on the paints before it.
 */
#include "core/panelviews/row_pictures.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

// Rows of 10 pixels, each drawn flat in its record's colour, on a 20 x 35 surface.
class RowPicturesTest : public ::testing::Test {
protected:
    // Equal y0 and y1 mark no band. Composed count and areas start afresh in each paint, while
    // overlays pile up until a test clears them.
    void Paint(int scroll, int y0 = 0, int y1 = 0) {
        pictures.Begin(20, 35, 10, int(colours.size()), scroll);
        composed = 0;
        for (int r = pictures.Shown().first; r < pictures.Shown().end; ++r)
            pictures.Row(r, colours[size_t(r)], [this](uint32_t colour, CImage32& picture) {
                ++composed;
                picture.Fill(Bpp32(colour));
            });
        pictures.MarkRows(y0, y1);
        window.areas.clear();
        pictures.End(
            surface, Bpp32(0xFF808080),
            [this](int a, int b) {
                overlays.push_back({a, b});
            },
            &window, 0, 5);
    }
    uint32_t At(int y) const { return surface.PixelGet(3, y).Word(); }

    std::vector<uint32_t> colours{0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005};
    CRowPictures<uint32_t> pictures;
    CImage32 surface{20, 35};
    test::FakeWindow window;
    std::vector<std::pair<int, int>> overlays;
    int composed = 0;
};

TEST_F(RowPicturesTest, OnlyRowsWhoseRecordChangedAreComposedAndPresented) {
    Paint(0);
    // A height of 35 shows three whole rows and 5 pixels of the fourth, so the fifth is not
    // composed.
    EXPECT_EQ(composed, 4);
    EXPECT_EQ(window.areas, (std::vector<NRECT>{NRECT(0, 0, 20, 35)}));
    EXPECT_EQ(window.last.clientY, 5);
    EXPECT_EQ(At(34), 0xFF000004u);

    colours[1] = 0xFF0000AA;
    colours[3] = 0xFF0000BB;
    Paint(0);
    EXPECT_EQ(composed, 2);
    EXPECT_EQ(window.areas, (std::vector<NRECT>{NRECT(0, 10, 20, 10), NRECT(0, 30, 20, 5)}));
    EXPECT_EQ(At(15), 0xFF0000AAu);

    // A marked band is rebuilt from the pictures and drawn over again; nothing is composed.
    overlays.clear();
    Paint(0, 8, 12);
    EXPECT_EQ(composed, 0);
    EXPECT_EQ(window.areas, (std::vector<NRECT>{NRECT(0, 8, 20, 4)}));
    EXPECT_EQ(overlays, (std::vector<std::pair<int, int>>{{8, 12}}));
}

TEST_F(RowPicturesTest, AScrollMovesKeptPicturesAndComposesOnlyTheNewRow) {
    Paint(0);
    // Row 1 now starts at y = -5 and row 4 fills 25 to 35.
    Paint(15);
    EXPECT_EQ(composed, 1) << "row 4 came into view";
    EXPECT_EQ(window.areas, (std::vector<NRECT>{NRECT(0, 0, 20, 35)}));
    EXPECT_EQ(At(0), 0xFF000002u);
    EXPECT_EQ(At(34), 0xFF000005u);
    Paint(40);
    EXPECT_EQ(At(9), 0xFF000005u);
    EXPECT_EQ(At(10), 0xFF808080u) << "the background below the last row";
}

} // namespace
} // namespace kiln
