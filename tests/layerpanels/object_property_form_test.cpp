// The object property and image dialogs' controls: what they enable for each kind, their opacity
// labels, the line width's arrows and the transfer back into the properties.
#include "app/layerpanels/object_image_form.h"
#include "app/layerpanels/object_property_form.h"

#include "core/engine/manga_vector.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Each dialog form is driven here without a window. GetStyle copies an object's properties into
// plain controls and decides which of them are enabled, the test changes controls as a user would,
// and SetStyle copies the result back into the properties. SetStyle works on what GetStyle last
// loaded, so a form used for a second object has to be loaded again first. The label and arrow
// helpers are checked on their own, with the values where rounding or a limit shows.
TEST(ObjectPropertyFormTest, ARectangleAntiAliasesOnlyWithRoundCornersAndHasNoLineWidth) {
    CMangaVector rect;
    rect.SetRect(0, 0, 10, 10);
    rect.m_prop.m_roundRate = 0.4;
    CObjectPropertyForm form;
    form.GetStyle(rect);
    EXPECT_FALSE(form.controls.aaEnabled);
    EXPECT_TRUE(form.controls.roundEnabled);
    EXPECT_TRUE(form.controls.roundRateEnabled);
    EXPECT_FALSE(form.controls.lineWidthEnabled);
    // The control holds whole percents of the stored fraction: 0.4 loads as 40, and the 60 set
    // below is stored as 0.6.
    EXPECT_EQ(form.controls.roundRate, 40);
    form.RoundClicked(true);
    EXPECT_TRUE(form.controls.aaEnabled);
    form.controls.aaChecked = true;
    form.controls.roundRate = 60;
    // The second argument is the line width. A rectangle has none, so the 25.0 is not taken over
    // and m_lineWidth reads 1 afterwards.
    form.SetStyle(rect.m_prop, 25.0);
    EXPECT_TRUE(rect.m_prop.m_round);
    EXPECT_TRUE(rect.m_prop.m_aa);
    EXPECT_DOUBLE_EQ(rect.m_prop.m_roundRate, 0.6);
    EXPECT_EQ(rect.m_prop.m_lineWidth, 1);

    CMangaVector frame;
    frame.SetFrame({{0, 0}, {10, 0}, {10, 10}}, 3.0);
    form.GetStyle(frame);
    EXPECT_TRUE(form.controls.aaEnabled);
    EXPECT_TRUE(form.controls.lineWidthEnabled);
    EXPECT_FALSE(form.controls.roundEnabled);
    // The width is stored as a whole number and a half goes up, so 6.5 becomes 7.
    form.SetStyle(frame.m_prop, 6.5);
    EXPECT_EQ(frame.m_prop.m_lineWidth, 7);
}

TEST(ObjectPropertyFormTest, OpacityLabelsRoundInBothDialogs) {
    CObjectPropertyForm property;
    // 130 / 255 is 50.98 %, so cutting off instead of rounding would read 50%.
    property.controls.alpha = 130;
    EXPECT_EQ(property.AlphaLabel(), L"51%");
    CObjectImageForm image;
    image.controls.alpha = 130;
    EXPECT_EQ(image.AlphaLabel(), L"51%");
}

TEST(ObjectPropertyFormTest, TheLineWidthArrowsStopAtOneAndOnlyCountPixels) {
    // An empty result means that the arrow does nothing, as for a unit other than 0 or a text that
    // is no number. At either end the arrow still gives a value: 1 stays 1, and 2147483647 stays
    // as it is instead of overflowing.
    const struct {
        const wchar_t* text;
        bool up;
        int unit;
        std::optional<int> result;
    } cases[] = {
        {L"5", true, 0, 6},
        {L"2", false, 0, 1},
        {L"1", false, 0, 1},
        {L"5", true, 1, std::nullopt},
        {L"5", false, 2, std::nullopt},
        {L"wide", true, 0, std::nullopt},
        {L"2147483647", true, 0, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CObjectPropertyForm::StepLineWidth(c.text, c.up, c.unit), c.result)
            << c.text << " " << c.unit;
}

TEST(ObjectImageFormTest, ResolutionTextsThatAreNoPositiveNumberKeepTheOldOne) {
    CMangaVector picture;
    picture.m_prop.m_type = VectorImage;
    picture.m_prop.m_dpi = 300;
    picture.m_prop.m_zoomX = 1.5;
    CObjectImageForm form;
    form.GetStyle(picture);
    EXPECT_EQ(form.controls.dpi, L"300");
    EXPECT_EQ(form.controls.zoom, 150);
    for (const wchar_t* text : {L"0", L"-72", L"high"}) {
        form.controls.dpi = text;
        form.SetStyle(picture.m_prop);
        EXPECT_EQ(picture.m_prop.m_dpi, 300) << text;
    }
    form.controls.dpi = L"72";
    form.controls.zoom = 50;
    form.SetStyle(picture.m_prop);
    EXPECT_EQ(picture.m_prop.m_dpi, 72);
    // One zoom control in percent serves both directions: it was loaded from m_zoomX, 1.5 as 150,
    // and its 50 arrives in m_zoomY as 0.5.
    EXPECT_EQ(picture.m_prop.m_zoomY, 0.5);
    EXPECT_EQ(CObjectImageForm::StatusText(640, 480, 32), L"640 * 480 (32bpp)");
}

} // namespace
} // namespace kiln
