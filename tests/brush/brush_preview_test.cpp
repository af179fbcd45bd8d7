// The brush panels' sample stroke.
#include "core/brush/brush_preview.h"

#include "base/test_files.h"
#include "brush/script_target.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_script.h"
#include "core/brush/stroke_material_multi.h"
#include "core/image/opaque_colours.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The off-white of the checker's darker squares; the other squares are kWhite. The tests compare
// with it exactly, so a change of the checker's colours has to be made here too.
constexpr TBpp32 kLight{232, 232, 232, 255};

// The fill is a colour the tests expect nowhere in a finished preview, so a pixel the preview
// failed to paint can't pass for white, checker or stroke.
CImage32 Image(int w, int h) {
    CImage32 image;
    image.Resize(w, h);
    image.Fill(TBpp32{1, 2, 3, 4});
    return image;
}

// The loops run over the size of a alone, so b must be at least as large; the callers here pass
// images of 200 by 60.
bool SameImage(const CImage32& a, const CImage32& b) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y))) return false;
    return true;
}

TEST(BrushPreview, WaveAndWidth) {
    const auto points = PreviewStrokePoints(200, 60, 0);
    // Each row is x, y and pressure for a 200 by 60 preview. The wave starts and ends at half
    // height, 30, with pressure 0, rises to 15 and then dips to 37, where the pressure is full.
    const double expected[4][3] = {{9.5, 30, 0}, {76, 15, 0.6}, {142.5, 37, 1.0}, {190, 30, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(points[i].y, expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(points[i].pressure, expected[i][2]) << i;
    }
    // The last argument moves the wave's upper point: 10 brings its y from 15 down to 20.
    EXPECT_DOUBLE_EQ(PreviewStrokePoints(200, 60, 10)[1].y, 20);

    CBrushInfo brush;
    brush.size = 100;
    // With the flag set, size 100 is cut to 30, half the height of 60, while size 20 below fits
    // and stays. Without the flag, 100 comes through uncut.
    EXPECT_DOUBLE_EQ(PreviewWidth(brush, 60, true), 30);
    EXPECT_DOUBLE_EQ(PreviewWidth(brush, 60, false), 100);
    brush.size = 20;
    EXPECT_DOUBLE_EQ(PreviewWidth(brush, 60, true), 20);
}

TEST(BrushPreview, NullBrushGivesTheCheckerAndAnEmptyImageIsLeftAlone) {
    CImage32 image = Image(200, 60);
    EXPECT_EQ(BrushPreview(nullptr, &image, 1, true, 0), "");
    // The squares are 4 pixels wide: (0, 0) and (3, 3) share the first one, a step right or down
    // changes the colour, and the diagonal step to (4, 4) returns to white.
    EXPECT_EQ(image.PixelGet(0, 0), kWhite);
    EXPECT_EQ(image.PixelGet(3, 3), kWhite);
    EXPECT_EQ(image.PixelGet(4, 0), kLight);
    EXPECT_EQ(image.PixelGet(0, 4), kLight);
    EXPECT_EQ(image.PixelGet(4, 4), kWhite);

    CImage32 tiny = Image(1, 1);
    tiny.Resize(1, 1);
    EXPECT_EQ(BrushPreview(nullptr, &tiny, 1, true, 0), "");
    EXPECT_EQ(tiny.PixelGet(0, 0), kWhite);
}

TEST(BrushPreview, PenDrawsTheWaveInBlack) {
    CBrushInfo brush;
    brush.size = 8;
    CImage32 image = Image(200, 60);
    BrushPreview(&brush, &image, 1, true, 0);
    // The third point of the wave lies at x 142.5, y 37, hence this pixel. Row 55 below is well
    // clear of a stroke 8 wide whose lowest point is 37.
    EXPECT_EQ(image.PixelGet(142, 37), (TBpp32{0, 0, 0, 255})) << "full pressure at the third point";
    EXPECT_EQ(image.PixelGet(100, 55), kWhite);
}

TEST(BrushPreview, EraserShowsTheCheckerWhereItErasedAndGreyElsewhere) {
    CBrushInfo brush;
    brush.SetType(BrushErase);
    brush.size = 10;
    CImage32 image = Image(200, 60);
    BrushPreview(&brush, &image, 1, true, 0);
    EXPECT_EQ(image.PixelGet(100, 55), (TBpp32{176, 176, 176, 255}));
    const TBpp32 erased = image.PixelGet(142, 37);
    // Either checker colour is accepted, so the check doesn't hang on which square the pixel falls
    // in.
    EXPECT_TRUE(erased == kWhite || erased == kLight);
}

TEST(BrushPreview, EqualSeedsGiveEqualPreviews) {
    // Both brushes hold a plain pointer to these tips, so they are declared first and outlive the
    // brushes. Three different colours make a change in the order of tips visible.
    CStrokeMaterialMulti tips;
    const TBpp32 colours[3] = {TBpp32{0, 0, 255, 255}, TBpp32{0, 255, 0, 255}, TBpp32{255, 0, 0, 255}};
    for (int i = 0; i < 3; ++i) {
        CImage32 tip;
        tip.Resize(6, 6);
        tip.Fill(colours[i]);
        tips.Set(&tip, i);
    }
    CBrushInfo roller;
    roller.SetType(BrushRoller);
    roller.tips = &tips;
    roller.size = 12;
    roller.property.values[0] = 0; // the tips' own colours
    roller.property.values[4] = 1; // repeat
    roller.property.values[5] = 1; // in random order
    CBrushInfo scatter;
    scatter.SetType(BrushScatter);
    scatter.tips = &tips;
    scatter.size = 20;
    // Owed from a canvas stroke: the preview neither starts from it nor changes it.
    scatter.scatterCarry = 0.7;
    for (CBrushInfo* brush : {&roller, &scatter}) {
        CImage32 a = Image(200, 60), b = Image(200, 60), c = Image(200, 60);
        BrushPreview(brush, &a, 7, true, 0);
        BrushPreview(brush, &b, 7, true, 0);
        // Only the seed differs here. Without this third image, a preview that ignored its seed
        // would pass the comparison of a with b.
        BrushPreview(brush, &c, 8, true, 0);
        EXPECT_TRUE(SameImage(a, b)) << brush->type;
        EXPECT_FALSE(SameImage(a, c)) << brush->type;
    }
    // The brush went in by pointer three times, so a carry written back by any of those previews
    // would show here.
    EXPECT_DOUBLE_EQ(scatter.scatterCarry, 0.7);
}

// math.random draws from the program's own generator, which the preview seeds: a script that
// scatters its dabs at random draws the same preview for the same seed.
TEST(BrushPreview, ScriptRandomnessFollowsTheSeed) {
    // The folder has to live until the last preview, because the script is found through the root
    // set below.
    test::TempFolder folder;
    test::WriteText(folder / "random_dots.bs",
                    "function main(x, y, p)\n"
                    "  bs_pixel_set(x + math.random(-20, 20), y + math.random() * 20,"
                    " 0, 0, 0, 255)\n"
                    "end\n");
    CBrushScript::SetRoot(folder.path().wstring() + L"/");
    CBrushInfo brush;
    brush.SetType(BrushProgram);
    brush.scriptFile = L"random_dots.bs";
    CImage32 a = Image(200, 60), b = Image(200, 60), c = Image(200, 60);
    EXPECT_EQ(BrushPreview(&brush, &a, 7, true, 0), "");
    BrushPreview(&brush, &b, 7, true, 0);
    BrushPreview(&brush, &c, 8, true, 0);
    EXPECT_TRUE(SameImage(a, b));
    EXPECT_FALSE(SameImage(a, c));
    // The root is static and would otherwise still name this test's folder in the tests that run
    // after it.
    CBrushScript::SetRoot(L"");
}

TEST(BrushPreview, ScriptErrorsAreAnsweredAndThePreviewFlagDropped) {
    test::TempFolder folder;
    test::WriteText(folder / "syntax_error.bs",
                    "function main(x, y, p)\n  bs_pixel_set(x, y, 0, 0, 0, 255\nend\n");
    CBrushScript::SetRoot(folder.path().wstring() + L"/");
    CBrushInfo brush;
    brush.SetType(BrushProgram);
    brush.scriptFile = L"syntax_error.bs";
    CImage32 image = Image(200, 60);
    const std::string error = BrushPreview(&brush, &image, 1, true, 0);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // text begins with file and line.
    EXPECT_EQ(error.rfind("syntax_error.bs:3:", 0), 0u) << error;
    EXPECT_NE(error.find("expected"), std::string::npos) << error;
    EXPECT_FALSE(CBrushScript::GetPreview());
    // The checker is painted even though the script failed: x 142 lies in square 35 and y 37 in
    // square 9, an even sum, so the square is white.
    EXPECT_EQ(image.PixelGet(142, 37), kWhite) << "nothing of the script drawn";

    CBrushScript::SetRoot(FixtureScripts());
    // The same brush with a valid script answers without an error, so the failure before left
    // nothing behind, and the flag is dropped on this path as well.
    brush.scriptFile = L"polygon_dab.bs";
    EXPECT_EQ(BrushPreview(&brush, &image, 1, true, 0), "");
    EXPECT_FALSE(CBrushScript::GetPreview());
    CBrushScript::SetRoot(L"");
}

} // namespace
} // namespace kiln
