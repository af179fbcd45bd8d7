#include "core/image/color_helpers.h"
#include "core/image/color_models.h"
#include "core/panelviews/color_palette.h"

#include <gtest/gtest.h>

#include <climits>
#include <numbers>

namespace kiln::color_palette_test {
namespace {

constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kBlack = Bpp32(0xFF000000);
constexpr TBpp32 kRed = Bpp32(0xFFFF0000);

// A picker of the type, sized and initialised as its host sets it up.
CColorPalette Picker(int type, int w, int h) {
    CColorPalette picker;
    picker.SetType(type);
    picker.OnResize(w, h);
    picker.Initialize();
    return picker;
}

TEST(ColorPalette, TheFieldRunsFromWhiteAndTheHueDownToBlack) {
    CImage32 field(50, 40);
    const TBpp32 hue = Bpp32(0xFF00FF80);
    CColorPalette::DrawGrad(hue, &field);
    EXPECT_EQ(field.PixelGet(0, 0), kWhite);
    EXPECT_EQ(field.PixelGet(49, 0), hue);
    for (int x = 0; x < 50; ++x) EXPECT_EQ(field.PixelGet(x, 39), kBlack) << x;
    EXPECT_EQ(field.PixelGet(0, 20), Bpp32(0xFF7D7D7D)) << "the grey ramp";
    EXPECT_EQ(field.PixelGet(49, 20), Bpp32(0xFF007D3E)) << "the hue darkened alike";
    const TBpp32 middle = field.PixelGet(25, 0);
    EXPECT_EQ(middle.g, 255);
    EXPECT_NEAR(middle.r, 128, 2) << "half-way in RGB";
}

TEST(ColorPalette, ABarStartsOnBlackAndWhiteAndDragsItsCursors) {
    CColorPalette picker = Picker(CColorPalette::kTypeBar, 124, 100);
    EXPECT_EQ(picker.FieldRect().width, 100);
    EXPECT_EQ(picker.HueRect().x, 104);
    EXPECT_EQ(picker.GetColor(), kBlack);
    picker.SwapColor();
    EXPECT_EQ(picker.ActiveSlot(), 1);
    EXPECT_EQ(picker.GetColor(), kWhite);
    picker.SwapColor();
    EXPECT_EQ(picker.GetColor(), kBlack) << "each slot keeps its colour";

    // The 4-pixel gap between field and strip starts nothing.
    picker.OnMouseDown(101, 50, ButtonLeft);
    EXPECT_FALSE(picker.DraggingField());
    EXPECT_FALSE(picker.DraggingHue());
    picker.OnMouseUp(101, 50, ButtonLeft);

    // The field's top right is the strip's red; a drag keeps to the field.
    picker.OnMouseDown(99, 0, ButtonLeft);
    EXPECT_TRUE(picker.DraggingField());
    EXPECT_EQ(picker.GetColor(), kRed);
    picker.OnMouseMove(500, -30, ButtonLeft);
    EXPECT_EQ(picker.FieldX(), 99);
    EXPECT_EQ(picker.FieldY(), 0);
    picker.OnMouseUp(500, -30, ButtonLeft);

    // A third of the way down the strip lies blue.
    picker.OnMouseDown(110, 34, ButtonLeft);
    EXPECT_TRUE(picker.DraggingHue());
    picker.OnMouseUp(110, 34, ButtonLeft);
    EXPECT_EQ(picker.HueRow(), 34);
    const TBpp32 blue = picker.GetColor();
    EXPECT_EQ(blue.r, 0);
    EXPECT_GT(blue.b, 240);

    // A narrow picker only resizes its surface; the cursors stay as the user placed them.
    picker.OnResize(20, 100);
    EXPECT_EQ(picker.Surface().width, 20);
    EXPECT_EQ(picker.GetColor(), blue);
    picker.OnResize(64, 50);
    EXPECT_EQ(picker.FieldX(), 39) << "clamped into the narrower field";
    EXPECT_EQ(picker.HueRow(), 34);
}

TEST(ColorPalette, OnABarAColourFindsTheNearestFieldPixelOfFiveHueRows) {
    CColorPalette picker = Picker(CColorPalette::kTypeBar, 124, 100);
    const TBpp32 colours[] = {Bpp32(0xFF3080C0), Bpp32(0xFFFFA000), Bpp32(0xFF808080), Bpp32(0xFF10F020)};
    // The strip as the picker builds it, to find the rows it scans.
    picker.UpdateView(kWhite);
    for (const TBpp32 c : colours) {
        picker.OnSpoit(c);
        double h = 0, s = 0, v = 0;
        RGB2HSV(c, &h, &s, &v);
        const int r0 = 100 - 1 - int(100 * h / 360);
        int best = INT_MAX;
        CImage32 field(100, 100);
        for (int g = -2; g <= 2; ++g) {
            const int row = ((r0 + g) % 100 + 100) % 100;
            TBpp32 hue = kBlack;
            HSV2RGB(360.0 - row / 100.0 * 360.0, 1.0, 1.0, &hue);
            CColorPalette::DrawGrad(hue, &field);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) best = std::min(best, Distance(field.PixelGet(x, y), c));
        }
        EXPECT_EQ(Distance(picker.GetColor(), c), best) << std::hex << c.Word();
        EXPECT_EQ(picker.GetColor().a, 255);
    }
}

TEST(ColorPalette, AWheelHasARingOfATenthAndAFieldInside) {
    CColorPalette picker = Picker(CColorPalette::kTypeWheel, 200, 220);
    EXPECT_EQ(picker.CHW(), 20);
    EXPECT_EQ(picker.FieldRect().width, 111) << "int(80 / 1.43 x 2)";
    EXPECT_EQ(picker.FieldRect().x, 45);
    EXPECT_EQ(picker.GetColor(), kBlack);

    struct Case {
        int x, y;
        bool hue;
    };
    // Below and beside the centre, clear of the field's square: only above 81 and below 101.
    const Case cases[] = {
        {100, 181, false}, {157, 158, true}, {100, 182, true}, {100, 200, true}, {100, 201, false}};
    for (const Case& c : cases) {
        picker.OnMouseDown(c.x, c.y, ButtonLeft);
        EXPECT_EQ(picker.DraggingHue(), c.hue) << c.x << ", " << c.y;
        picker.OnMouseUp(c.x, c.y, ButtonLeft);
    }

    // Dragged to straight below the centre: hue 90 degrees, the field's top right its colour.
    picker.OnMouseDown(100, 190, ButtonLeft);
    picker.OnMouseUp(100, 190, ButtonLeft);
    EXPECT_DOUBLE_EQ(picker.HueAngle(), std::numbers::pi / 2);
    picker.OnMouseDown(200, 0, ButtonLeft); // outside the field: nothing
    EXPECT_FALSE(picker.DraggingField());
    picker.OnMouseUp(200, 0, ButtonLeft);
    picker.OnMouseDown(155, 45, ButtonLeft);
    picker.OnMouseUp(155, 45, ButtonLeft);
    EXPECT_EQ(picker.GetColor(), Bpp32(0xFF7FFF00));

    // A grey puts the hue at red and the cursor in the grey column.
    picker.OnSpoit(Bpp32(0xFF606060));
    EXPECT_EQ(picker.HueAngle(), 0.0);
    EXPECT_EQ(picker.FieldX(), 0);
    EXPECT_EQ(picker.GetColor(), Bpp32(0xFF606060));

    picker.UpdateView(Bpp32(0xFF123456));
    const CImage32& surface = picker.Surface();
    EXPECT_EQ(surface.PixelGet(199, 219), Bpp32(0xFF123456)) << "below the wheel";
    EXPECT_EQ(surface.PixelGet(100, 195), Bpp32(0xFF7FFF00)) << "the ring below the centre";
    // The ring's cursor at angle 0, 90 right of the centre: white round the ring's red.
    EXPECT_EQ(surface.PixelGet(190, 100), kRed);
    EXPECT_EQ(surface.PixelGet(194, 100), kWhite);
}

TEST(ColorPalette, TheCursorShowsItsColourInsideAWhiteRing) {
    CImage32 image(40, 20);
    image.Fill(0, 0, 20, 20, kBlack);
    image.Fill(20, 0, 20, 20, kWhite);
    CColorPalette::DrawCurrent(&image, 10, 10);
    CColorPalette::DrawCurrent(&image, 30, 10);
    EXPECT_EQ(image.PixelGet(10, 10), kBlack);
    EXPECT_EQ(image.PixelGet(14, 10), kWhite);
    EXPECT_EQ(image.PixelGet(30, 10), kWhite);
    EXPECT_EQ(image.PixelGet(34, 10), kWhite);
    // The rim lies between radius 6 and 7, each pixel of it partly: a light grey over black
    // cannot pass 0xD0, a dark one over white goes below it.
    for (const auto& [dx, dy] : {std::pair{6, 0}, std::pair{-7, 0}, std::pair{0, 6}, std::pair{0, -7}}) {
        const TBpp32 dark = image.PixelGet(10 + dx, 10 + dy), bright = image.PixelGet(30 + dx, 10 + dy);
        EXPECT_GT(dark.r, 0) << dx << ", " << dy;
        EXPECT_LE(dark.r, 0xD0) << dx << ", " << dy;
        EXPECT_LT(bright.r, 0xD0) << dx << ", " << dy;
    }
}

TEST(ColorPalette, SwatchesOfForeBackAndTransparent) {
    CImage32 surface(35, 35);
    surface.Fill(Bpp32(0xFFF0F0F0));
    const TBpp32 fore = Bpp32(0xFF2040C0), back = Bpp32(0xFFC0A020);
    CColorPalette::DrawForeBG(&surface, fore, back, 35, 25, true);
    EXPECT_EQ(surface.PixelGet(12, 12), fore);
    EXPECT_EQ(surface.PixelGet(0, 12), kRed);
    EXPECT_EQ(surface.PixelGet(1, 12), kRed);
    EXPECT_EQ(surface.PixelGet(2, 12), fore);
    EXPECT_EQ(surface.PixelGet(24, 12), kRed);
    EXPECT_EQ(surface.PixelGet(23, 12), kRed);
    EXPECT_EQ(surface.PixelGet(30, 30), back);
    EXPECT_EQ(surface.PixelGet(34, 30), Bpp32(0xFF5F4F0F)) << "the back swatch's frame";
    CColorPalette::DrawForeBG(&surface, fore, back, 35, 25, false);
    EXPECT_EQ(surface.PixelGet(1, 12), fore);
    EXPECT_EQ(surface.PixelGet(0, 12), Bpp32(0xFF0F1F5F));

    CImage32 toumei(20, 20);
    toumei.Fill(Bpp32(0xFF123456));
    CColorPalette::DrawToumei(&toumei, 2, false);
    EXPECT_EQ(toumei.PixelGet(1, 1), Bpp32(0xFF123456));
    EXPECT_EQ(toumei.PixelGet(2, 5), Bpp32(0xFF808080));
    EXPECT_EQ(toumei.PixelGet(3, 3), kWhite) << "the inset corner's square is white";
    EXPECT_EQ(toumei.PixelGet(7, 3), Bpp32(0xFFE0E0E0));
    EXPECT_EQ(toumei.PixelGet(7, 7), kWhite);
    CColorPalette::DrawToumei(&toumei, 2, true);
    EXPECT_EQ(toumei.PixelGet(0, 10), kRed);
    EXPECT_EQ(toumei.PixelGet(1, 10), kRed);
}

} // namespace
} // namespace kiln::color_palette_test
