// The effect-line dialogs' texts: the width label in pixels and millimetres, the angle box's
// text as degrees, and the angle a drag on the arrow box points to.
#include "app/filterdialogs/effect_line_angle.h"
#include "app/filterdialogs/effect_line_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

TEST(LineWidthText, ThickEndInPixelsAndMillimetres) {
    const struct {
        int position;
        int dpi;
        const wchar_t* text;
    } cases[] = {
        {33, 600, L"16.50 px / 0.70 mm"},
        {4, 300, L"2.00 px / 0.17 mm"},
        {100, 72, L"50.00 px / 17.64 mm"},
        {100, 0, L"50.00 px / 0.00 mm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineWidthText(c.position, c.dpi), c.text) << c.position << " " << c.dpi;
}

TEST(AngleText, WholeDegreesElseZero) {
    const struct {
        const wchar_t* text;
        int degrees;
    } cases[] = {{L"90", 90},  {L"-135", -135}, {L"+45", 45}, {L"0", 0},   {L"abc", 0}, {L"", 0},
                 {L"12.5", 0}, {L"90x", 0},     {L"+", 0},    {L"+-5", 0}, {L"４５", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(AngleDegrees(c.text), c.degrees) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(AngleRadians(c.text), c.degrees * std::numbers::pi / 180) << "'" << c.text << "'";
    }
}

TEST(DragAngle, FromTheBoxCentreClockwise) {
    // The 200 x 293 box's centre is (100, 146).
    const struct {
        int x, y, degrees;
    } cases[] = {{10, 146, 180}, {100, 10, -90}, {190, 146, 0}, {100, 280, 90},
                 {100, 146, 0},  {0, 145, -179}, {200, 246, 45}};
    for (const auto& c : cases) EXPECT_EQ(DragAngle(c.x, c.y, 200, 293), c.degrees) << c.x << ", " << c.y;
}

} // namespace
} // namespace kiln
