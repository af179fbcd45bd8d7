/*
 * Drives the swatch grid with scripted mouse input and checks its answers, the changes it makes to
 * the swatch list and the pixels it draws. The fixture hands the view a pointer to its own vector,
 * so refilling that vector changes the grid, and reading it back shows what a drag or a delete
 * did. Mouse calls take panel coordinates, which start kTop above the grid, while pixel reads take
 * surface coordinates. Tests repaint after a change before they read pixels or grid sizes.
 */
#include "core/control/ui_values.h"
#include "core/engine/manga_engine_cms.h"
#include "core/panelviews/manga_palette_view.h"
#include "view/test_profiles.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <lcms2.h>

#include <string>
#include <vector>

namespace kiln::palette_view_test {
namespace {

// Being neither zero nor smaller than a swatch, this offset turns a mix-up of panel and surface
// coordinates into a wrong row.
constexpr int kTop = 30;

using test::LinearDisplay;
using test::ProfileBytes;

class PaletteViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The magnification lives outside the view, so each test sets it again; the positions
        // written out below hold for 1.0.
        SetUIMag(1.0);
        Fill(25);
        view.Initialize(&bar, kTop, &palette);
        view.OnResize(150, 60);
        Paint();
    }
    // Blue is 9 * i and red 255 - i, so no two swatches share a colour and a search by colour has
    // one answer. The largest fill used, 25, ends at blue 216, still within a byte.
    void Fill(int n) {
        palette.clear();
        for (int i = 0; i < n; ++i)
            palette.push_back(
                {TBpp32{uint8_t(i * 9), 0x80, uint8_t(255 - i), 255}, L"S" + std::to_wstring(i)});
    }
    void Paint() { view.UpdateView(&window, nullptr); }
    TBpp32 At(int x, int y) const { return view.Surface().PixelGet(x, y); }
    // Panel position of the middle of swatch i in a grid of ten columns.
    static int X(int i) { return 14 * (i % 10) + 7; }
    // For swatch 13 this gives column 3, row 1: x = 49 and y = 30 + 14 + 7 = 51.
    static int Y(int i) { return kTop + 14 * (i / 10) + 7; }
    // The move comes first so that the view has its pointer on the swatch when the button goes
    // down, as with a real mouse.
    CPaletteUpdate Press(int i, TButtonType button = ButtonLeft) {
        view.OnMouseMove(X(i), Y(i), button);
        return view.OnMouseDown(X(i), Y(i), button);
    }
    CPaletteUpdate ReleaseOn(int i, TButtonType button = ButtonLeft) {
        view.OnMouseMove(X(i), Y(i), button);
        return view.OnMouseUp(X(i), Y(i), button);
    }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const CMangaPalette& entry : palette) names.push_back(entry.name);
        return names;
    }

    std::vector<CMangaPalette> palette;
    test::FakeWindow window;
    test::FakeScrollBar bar;
    CMangaPaletteView view;
};

TEST_F(PaletteViewTest, TheGridEndsARowWhereTheNextSwatchWouldReachTheEdge) {
    EXPECT_EQ(view.W(), 14);
    // Ten swatches take 140 of the 150 pixels; an eleventh would end at 154.
    EXPECT_EQ(view.Columns(), 10);
    EXPECT_EQ(view.Rows(), 3);
    // Three rows of 14 need 42 pixels and 30 show, so the bar is on. The page is expected at one
    // more than the visible height.
    view.OnResize(150, 30);
    EXPECT_TRUE(bar.enabled);
    EXPECT_EQ(bar.maximum, 42);
    EXPECT_EQ(bar.page, 31);

    Fill(20);
    Paint();
    EXPECT_EQ(view.Rows(), 2) << "a full last row adds none";
    // A width of 300 has room for far more than five columns, but the count stops at the number of
    // swatches.
    Fill(5);
    view.OnResize(300, 60);
    Paint();
    EXPECT_EQ(view.Columns(), 5);
    EXPECT_EQ(view.Rows(), 1);
    // An empty palette has no columns yet still reports one row, and a hit test answers -1.
    Fill(0);
    Paint();
    EXPECT_EQ(view.Columns(), 0);
    EXPECT_EQ(view.Rows(), 1);
    EXPECT_EQ(view.OnIndex(5, kTop + 5), -1);
}

TEST_F(PaletteViewTest, PointsMapToSwatches) {
    struct Case {
        int x, y, index;
    };
    // The swatches cover x 0 to 139. Index 25 is the first free place in the last row, and kTop +
    // 42 is the first pixel below it. One pixel above the grid still counts as row 0, which fits a
    // division that truncates toward zero, while x = -20 lies a whole column out.
    const Case cases[] = {{X(0), Y(0), 0}, {X(13), Y(13), 13},  {X(24), Y(24), 24},    {X(25), Y(25), -1},
                          {141, Y(0), -1}, {X(0), kTop - 1, 0}, {X(0), kTop + 42, -1}, {-20, Y(0), -1}};
    for (const Case& c : cases) EXPECT_EQ(view.OnIndex(c.x, c.y), c.index) << c.x << ", " << c.y;
    // Scrolled down by one row of 14, the same point falls on the first swatch of the second row.
    bar.position = 14;
    EXPECT_EQ(view.OnIndex(X(0), Y(0)), 10);
}

TEST_F(PaletteViewTest, ClicksPickSwatchesAndSetTheBackground) {
    // A left pick answers 1 with the index in the second field, already at the press. A background
    // choice answers 2 with the index in the third field, and only at the release.
    EXPECT_EQ(Press(3), (CPaletteUpdate{1, 3, 0}));
    EXPECT_EQ(ReleaseOn(3), (CPaletteUpdate{1, 3, 0})) << "dropped onto itself: the order stays";
    EXPECT_EQ(Names()[3], L"S3");

    EXPECT_EQ(Press(7, ButtonRight), (CPaletteUpdate{}));
    EXPECT_EQ(ReleaseOn(7, ButtonRight), (CPaletteUpdate{2, 0, 7}));
    view.locked = true;
    Press(7, ButtonRight);
    EXPECT_EQ(ReleaseOn(7, ButtonRight), (CPaletteUpdate{2, 0, 7})) << "locked too";
    view.locked = false;

    // Past the last swatch: nothing, and no drag follows.
    view.OnMouseMove(X(27), Y(27), ButtonLeft);
    EXPECT_EQ(view.OnMouseDown(X(27), Y(27), ButtonLeft), (CPaletteUpdate{}));
    EXPECT_EQ(ReleaseOn(2), (CPaletteUpdate{}));
    EXPECT_EQ(Press(4, ButtonMiddle), (CPaletteUpdate{}));
    EXPECT_EQ(ReleaseOn(1), (CPaletteUpdate{}));

    // The mark left by a double click is used up by one press: that press and its release do
    // nothing, and the press after it picks again.
    view.OnDoubleClick();
    EXPECT_EQ(Press(5), (CPaletteUpdate{})) << "the tail of a double click";
    EXPECT_EQ(ReleaseOn(1), (CPaletteUpdate{}));
    EXPECT_EQ(Press(5), (CPaletteUpdate{1, 5, 0}));
}

TEST_F(PaletteViewTest, DragsReorderUnlessLocked) {
    // The swatch is taken out and put back at the target's index, so S1 to S3 each move up by one,
    // and the answer names the new index 1.
    Press(4);
    EXPECT_EQ(ReleaseOn(1), (CPaletteUpdate{1, 1, 0}));
    std::vector<std::wstring> names = Names();
    names.resize(6);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"S0", L"S4", L"S1", L"S2", L"S3", L"S5"}));
    // Swatch 4 was filled with 4 * 9 = 36 and 255 - 4 = 251.
    EXPECT_EQ(palette[1].color, (TBpp32{36, 0x80, 251, 255})) << "the colour moves with the name";

    Fill(25);
    // Dragging the other way must also end at the target's index: once S1 is out, S2 to S4 close
    // the gap and S1 lands at 4.
    Press(1);
    EXPECT_EQ(ReleaseOn(4), (CPaletteUpdate{1, 4, 0}));
    names = Names();
    names.resize(6);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"S0", L"S2", L"S3", L"S4", L"S1", L"S5"}));

    Fill(25);
    view.locked = true;
    // A lock stops only the reordering; the press still picks its swatch.
    EXPECT_EQ(Press(4), (CPaletteUpdate{1, 4, 0}));
    EXPECT_EQ(ReleaseOn(1), (CPaletteUpdate{}));
    EXPECT_EQ(Names()[1], L"S1");
}

TEST_F(PaletteViewTest, SelectionFollowsColoursAndDeletes) {
    view.SetColor(palette[6].color);
    EXPECT_EQ(view.ActiveIndex(), 6);
    TBpp32 seeThrough = palette[8].color;
    seeThrough.a = 128;
    view.SetColor(seeThrough);
    EXPECT_EQ(view.ActiveIndex(), 6) << "another alpha finds nothing";
    // An index past the end is ignored and the selection stays as it was.
    view.SetActiveIndex(40);
    EXPECT_EQ(view.ActiveIndex(), 6);

    ASSERT_TRUE(view.DeleteEnabled());
    EXPECT_EQ(view.ActivePalette()->name, L"S6");
    // Erasing clears the selection instead of passing it to S7, which takes over index 6, so a
    // repeated erase can't remove a second swatch.
    view.EraseActive();
    EXPECT_EQ(palette.size(), 24u);
    EXPECT_EQ(palette[6].name, L"S7");
    EXPECT_EQ(view.ActiveIndex(), -1);
    EXPECT_FALSE(view.DeleteEnabled());
    view.EraseActive();
    EXPECT_EQ(palette.size(), 24u) << "nothing selected, nothing removed";
}

TEST_F(PaletteViewTest, SwatchesShowHoverSelectionAndTheDropPlace) {
    // Swatch 0: white rim, its colour inside, a black frame at 24 on the border.
    EXPECT_EQ(At(7, 7), palette[0].color);
    EXPECT_EQ(At(1, 1), palette[0].color);
    // Black at 24 over the white rim leaves 255 - 24 = 231, which is 0xE7.
    EXPECT_EQ(At(0, 5), Bpp32(0xFFE7E7E7));
    EXPECT_EQ(At(148, 5), Bpp32(0xFFFFFFFF)) << "the checker right of the grid";

    view.SetActiveIndex(11);
    view.OnMouseMove(X(2), Y(2), ButtonNone);
    Paint();
    // Swatch 11 at (14, 14): two red frames at 196, on the border and a pixel inside.
    EXPECT_EQ(At(14, 20), Bpp32(0xFFF93535));
    // Red at 196 leaves 59/255 of what is below. Swatch 11 has red 244, green 128 and blue 99, so
    // the result is 56 + 196 = 252, 29 and 22.
    EXPECT_EQ(At(15, 20), Bpp32(0xFFFC1D16));
    EXPECT_EQ(At(16, 20), palette[11].color);
    EXPECT_EQ(At(27, 20), Bpp32(0xFFF93535));
    EXPECT_EQ(At(26, 20), Bpp32(0xFFFC1D16));
    // Swatch 2's hover frame at 128.
    EXPECT_EQ(At(28, 5), Bpp32(0xFFF37373));
    // The hover frame is one pixel wide, so the next column already shows the plain colour.
    EXPECT_EQ(At(29, 5), palette[2].color);

    // Dragging swatch 4 over swatch 1: a white wash at 96, swatch 4 in blue frames at 1.
    Press(4);
    // Swatch 4 is previewed where it would land, at x 14 to 27, while its own place at x 56 to 69
    // gets the wash.
    view.OnMouseMove(X(1), Y(1), ButtonLeft);
    Paint();
    EXPECT_EQ(At(14, 5), Bpp32(0xFF0000FF));
    EXPECT_EQ(At(15, 5), Bpp32(0xFF0000FF));
    EXPECT_EQ(At(17, 5), palette[4].color);
    EXPECT_NE(At(60, 5), palette[4].color) << "washed";
    view.locked = true;
    // The lock is set in the middle of the drag and the next repaint already honours it, dropping
    // the wash along with the preview.
    Paint();
    EXPECT_EQ(At(17, 5), palette[1].color) << "no drop place on a locked palette";
    view.OnMouseUp(X(1), Y(1), ButtonLeft);
    EXPECT_EQ(window.last.clientY, kTop);
}

TEST_F(PaletteViewTest, ColourManagementConvertsTheSurfaceForDisplay) {
    palette[0].color = Bpp32(0xFF808080);
    Paint();
    const TBpp32 plain = At(7, 7);
    CMangaEngineCMS cms;
    const std::vector<uint8_t> srgb = ProfileBytes(cmsCreate_sRGBProfile());
    const std::vector<uint8_t> display = LinearDisplay();
    ASSERT_TRUE(cms.OpenProfileRGB(srgb.data(), srgb.size()));
    ASSERT_TRUE(cms.OpenProfileDisp(display.data(), display.size()));
    // Both profiles are open but management is still off, so passing the engine must not alter a
    // pixel.
    view.UpdateView(&window, &cms);
    EXPECT_EQ(At(7, 7), plain) << "management off";
    cms.SetEnabled(true);
    cms.RefreshTransform();
    view.UpdateView(&window, &cms);
    // A mid grey of 0x80 in sRGB is about 22 percent linear light, near 55 of 255 on a display
    // with a linear response, so 100 separates it clearly from the unconverted 128.
    EXPECT_LT(At(7, 7).g, 100) << "through the display transform";
}

} // namespace
} // namespace kiln::palette_view_test
