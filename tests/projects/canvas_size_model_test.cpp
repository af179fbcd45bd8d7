// The canvas-size dialog's rules: the anchor picker, where the new canvas lies over the page's
// thumbnail, the aspect and the units of each side, and the preview as drawn.
#include "app/projects/canvas_size_model.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(CanvasSizeModelTest, TheAnchorPickerCountsCellsRowByRow) {
    for (const auto& [x, y, anchor] :
         {std::tuple{0, 0, 0}, std::tuple{59, 59, 8}, std::tuple{20, 0, 1}, std::tuple{19, 40, 6},
          std::tuple{45, 25, 5}, std::tuple{60, 0, -1}, std::tuple{-1, 10, -1}})
        EXPECT_EQ(AnchorAt(x, y), anchor) << x << "," << y;
    CCanvasSizeModel model;
    EXPECT_EQ(model.anchor, 4);
    model.PickAnchor(59, 59);
    EXPECT_EQ(model.anchor, 8);
    model.PickAnchor(70, 70);
    EXPECT_EQ(model.anchor, 8) << "a press past the cells keeps the anchor";
}

TEST(CanvasSizeModelTest, TheAnchorPlacesTheOldPageInTheNewCanvas) {
    EXPECT_EQ(CanvasOnPage(100, 60, 160, 100, 0), NRECT(0, 0, 160, 100));
    EXPECT_EQ(CanvasOnPage(100, 60, 160, 100, 4), NRECT(-30, -20, 160, 100));
    EXPECT_EQ(CanvasOnPage(100, 60, 160, 100, 8), NRECT(-60, -40, 160, 100));
    EXPECT_EQ(CanvasOnPage(100, 60, 40, 30, 5), NRECT(60, 15, 40, 30));
}

// A 1000 x 500 page fits the 180 x 200 box as 180 x 90; anchor 8 and a doubled canvas reach left
// and up from the thumbnail by its own size (positions rounded half up: -179.5 draws at -179).
TEST(CanvasSizeModelTest, ALargerCanvasAtAnchor8ReachesLeftAndUpFromTheThumbnail) {
    CCanvasSizeModel model;
    model.Load(1000, 500, 600);
    model.anchor = 8;
    model.WidthKeyUp(L"2000");
    model.HeightKeyUp(L"1000");
    const TCanvasPreview preview = model.Preview();
    EXPECT_EQ(preview.thumbnail, NRECT(0, 55, 180, 90));
    EXPECT_EQ(preview.canvas, NRECT(-179, -34, 360, 180));

    CImage32 thumbnail, box;
    ASSERT_TRUE(thumbnail.Resize(180, 90));
    thumbnail.Fill(TBpp32{0, 255, 0, 255});
    ASSERT_TRUE(box.Resize(kCanvasPreviewWidth, kCanvasPreviewHeight));
    model.DrawPreview(thumbnail, &box);
    EXPECT_EQ(box.PixelGetNC(90, 100).Word(), 0xFF00FF00u) << "the thumbnail sits centred";
    EXPECT_EQ(box.PixelGetNC(90, 10).Word(), 0xFF808080u) << "grey around it";
    // The canvas's bottom edge: half red over the grey under the thumbnail, half white inside it
    // over the thumbnail's last row; the grey further down untouched.
    const TBpp32 red = box.PixelGetNC(90, 145), white = box.PixelGetNC(90, 144);
    EXPECT_GT(red.r, 128);
    EXPECT_LT(red.g, 128);
    EXPECT_EQ(white.g, 255);
    EXPECT_GT(white.r, 100);
    EXPECT_EQ(box.PixelGetNC(90, 146).Word(), 0xFF808080u);
}

TEST(CanvasSizeModelTest, EachSideKeepsItsOwnUnitAndTheAspectIsOptIn) {
    CCanvasSizeModel model;
    model.Load(600, 300, 600);
    EXPECT_FALSE(model.aspect);
    model.WidthKeyUp(L"1200");
    EXPECT_DOUBLE_EQ(model.Height(), 300);
    model.SelectUnitX(1);
    EXPECT_EQ(model.unitY.index, 0);
    EXPECT_EQ(model.widthEdit.Text(), L"5.08");
    model.aspect = true;
    model.WidthKeyUp(L"2.54");
    EXPECT_DOUBLE_EQ(model.Height(), 300);
    EXPECT_EQ(model.heightEdit.Text(), L"300");
}

TEST(CanvasSizeModelTest, TheAnchorCellIsFramedInHalfRed) {
    CCanvasSizeModel model;
    model.anchor = 5;
    CImage32 box;
    ASSERT_TRUE(box.Resize(kAnchorBoxSide, kAnchorBoxSide));
    model.DrawAnchor(&box);
    const TBpp32 edge = box.PixelGetNC(40, 30), corner = box.PixelGetNC(59, 39),
                 inside = box.PixelGetNC(50, 30);
    EXPECT_EQ(edge.r, 255);
    EXPECT_EQ(edge.g, 127);
    EXPECT_EQ(corner.Word(), edge.Word()) << "a corner is blended once, like the edges";
    EXPECT_EQ(inside.Word(), 0xFFFFFFFFu);
    EXPECT_EQ(box.PixelGetNC(39, 30).Word(), 0xFFFFFFFFu);
}

} // namespace
} // namespace kiln
