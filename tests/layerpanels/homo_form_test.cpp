// The homogenise dialog's value: the typed text rules, the bar follows within 1..255 and writes
// its position back only when the two disagree.
#include "app/layerpanels/homo_form.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(HomoForm, OpensAtTheForegroundDensity) {
    CHomoForm form;
    form.Init(Bpp32(0xFF000000));
    EXPECT_EQ(form.Text(), L"255");
    EXPECT_EQ(form.Caption(), L"100%");
    EXPECT_EQ(form.Bar(), 255);
    form.Init(Bpp32(0xFF3060C0)); // mean 112
    EXPECT_EQ(form.Text(), L"143");
    EXPECT_EQ(form.Bar(), 143);
    form.Init(Bpp32(0xFFFFFFFF)); // density 0: the bar stops at its minimum and writes it back
    EXPECT_EQ(form.Bar(), 1);
    EXPECT_EQ(form.Value(), 1);
}

TEST(HomoForm, TheTypedTextRulesAndTheBarFollowsWithinItsRange) {
    struct Case {
        const wchar_t* typed;
        int bar;
        const wchar_t* text;
        int value;
        const wchar_t* caption;
    } cases[] = {
        {L"300", 255, L"300", 255, L"100%"}, {L"x", 255, L"x", 255, L"100%"},    {L"0", 1, L"1", 1, L"1%"},
        {L"128", 128, L"128", 128, L"50%"},  {L"254", 254, L"254", 254, L"99%"}, {L"1", 1, L"1", 1, L"1%"},
        {L"-7", 1, L"1", 1, L"1%"},          {L" 64 ", 64, L" 64 ", 64, L"25%"},
    };
    for (const Case& c : cases) {
        CHomoForm form;
        form.Init(Bpp32(0xFF000000)); // the bar stands at 255
        form.EditValueKeyUp(c.typed);
        EXPECT_EQ(form.Bar(), c.bar) << c.typed;
        EXPECT_EQ(form.Text(), c.text) << c.typed;
        EXPECT_EQ(form.Value(), c.value) << c.typed;
        EXPECT_EQ(form.Caption(), c.caption) << c.typed;
    }
    // With the bar already at its minimum nothing moves it, so a typed 0 stays 0.
    CHomoForm form;
    form.EditValueKeyUp(L"1");
    form.EditValueKeyUp(L"0");
    EXPECT_EQ(form.Text(), L"0");
    EXPECT_EQ(form.Value(), 0);
    // A dragged bar writes its position.
    form.SetBar(200);
    EXPECT_EQ(form.Text(), L"200");
}

} // namespace
} // namespace kiln
