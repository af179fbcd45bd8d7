// The comic guide dialog's controls: templates, typed sizes, millimetres, and a transfer that
// stops at the first size that is not a number.
#include "app/layerpanels/object_comic_form.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Choosing a template writes its sizes into the text controls with one decimal, so template 1
// shows 15.0 by 22.0 inside 18.2 by 25.7. SizeKeyUp takes no text: any key in a size box drops the
// choice to -1.
TEST(ObjectComicFormTest, ATemplateFillsTheSizesAndATypedKeyMakesThemOwn) {
    CObjectComicForm form;
    form.ChooseTemplate(1);
    EXPECT_EQ(form.controls.innerWidth, L"15.0");
    EXPECT_EQ(form.controls.innerHeight, L"22.0");
    EXPECT_EQ(form.controls.finishWidth, L"18.2");
    EXPECT_EQ(form.controls.finishHeight, L"25.7");
    EXPECT_FALSE(form.controls.spread);
    EXPECT_FALSE(form.OffsetEnabled());
    form.ChooseTemplate(2);
    EXPECT_TRUE(form.OffsetEnabled());
    EXPECT_EQ(form.controls.finishHeight, L"31.0");
    form.SizeKeyUp();
    EXPECT_EQ(form.controls.templateIndex, -1);
}

// GetStyle turns the guide's centimetres into whole millimetres: 0.25 is 2.5 mm and shows as 3,
// and -0.25 shows as -3, where rounding half up would give -2. Sizes loaded this way have two
// decimals.
TEST(ObjectComicFormTest, MillimetresRoundHalfAwayFromZero) {
    CObjectComicForm form;
    TComicTemplate guide;
    guide.m_cutSize = 0.25;
    guide.m_openOffset = -0.25;
    guide.m_innerWidth = 18.0;
    form.GetStyle(guide);
    EXPECT_EQ(form.controls.bleed, 3);
    EXPECT_EQ(form.controls.offset, -3);
    EXPECT_EQ(form.controls.innerWidth, L"18.00");
}

TEST(ObjectComicFormTest, TheTransferStopsAtTheFirstSizeThatIsNoNumber) {
    CObjectComicForm form;
    form.ChooseTemplate(3);
    form.controls.finishWidth = L"wide";
    form.controls.bleed = 5;
    TComicTemplate guide;
    InitComicTemplatePro(&guide);
    // The copy shows which fields SetStyle never reached, whatever the defaults are.
    const TComicTemplate before = guide;
    form.SetStyle(guide);
    // The inner sizes come before the bad text, so they are already written and stay written; the
    // outer sizes, spread and bleed come after it and keep their old values.
    EXPECT_EQ(guide.m_innerWidth, 15.0);
    EXPECT_EQ(guide.m_innerHeight, 22.0);
    EXPECT_EQ(guide.m_outerWidth, before.m_outerWidth);
    EXPECT_EQ(guide.m_outerHeight, before.m_outerHeight);
    EXPECT_EQ(guide.m_open, before.m_open);
    EXPECT_EQ(guide.m_cutSize, before.m_cutSize);
    form.controls.finishWidth = L"18.2";
    form.SetStyle(guide);
    EXPECT_EQ(guide.m_outerWidth, 18.2);
    EXPECT_TRUE(guide.m_open);
    // The bleed goes back from 5 mm to 0.5 cm.
    EXPECT_DOUBLE_EQ(guide.m_cutSize, 0.5);
}

} // namespace
} // namespace kiln
