/*
 * Drives CUnitSizeManager, which keeps a width and a height in pixels and shows them in text
 * fields in a chosen unit. Fake fields take the place of the controls: a test changes a field,
 * calls the matching handler and reads back the size or the rewritten text. Sizes start at 512
 * pixels, and percentages refer to a base size kept for each side. The last test leaves out Init
 * and so runs without controls.
 */
#include "core/base/unit_size_manager.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

struct CFakeText : CTextField {
    std::wstring text;
    std::wstring Text() const override { return text; }
    void SetText(const std::wstring& t) override { text = t; }
};

struct CFakeChoice : CChoiceField {
    // Starts at -1, so the 0 checked after Init shows that Init made the selection.
    int index = -1;
    int ItemIndex() const override { return index; }
    void SetItemIndex(int i) override { index = i; }
};

using M = CUnitSizeManager;

class UnitSizeManagerTest : public ::testing::Test {
protected:
    void SetUp() override { m.Init(&widthEdit, &widthUnit, &heightEdit, &heightUnit); }
    // The field changes first and the handler runs second, because the handler reads the new state
    // from the field; Type keeps the same order.
    void Choose(int unit) {
        widthUnit.index = unit;
        m.OnSelectUnitX(300);
    }
    void Type(const std::wstring& text) {
        widthEdit.text = text;
        m.OnWidthKeyUp(300);
    }
    CFakeText widthEdit, heightEdit;
    CFakeChoice widthUnit, heightUnit;
    M m;
};

TEST_F(UnitSizeManagerTest, SizeTextsInEveryUnit) {
    struct Case {
        double pixels;
        int unit;
        const char* text;
    };
    // 1000 pixels at 300 dpi are 1000 / 300 * 2.54 = 8.47 cm. Halves round away from zero, 768 is
    // 150 percent of the initial 512, and the unknown unit 9 gives an empty text.
    const Case cases[] = {
        {1000.0, M::UnitCm, "8.47"}, {600.0, M::UnitInch, "2"},      {-2.5, M::UnitPixel, "-3"},
        {2.5, M::UnitPixel, "3"},    {768.0, M::UnitPercent, "150"}, {100.0, 9, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(m.SizeStr(c.pixels, 300, c.unit, true), c.text) << c.pixels;
    EXPECT_EQ(widthUnit.index, 0);
    EXPECT_EQ(heightUnit.index, 0);
}

TEST_F(UnitSizeManagerTest, PercentIsOfTheSizeLastSetThroughAUnit) {
    // Makes 1000 the base for percentages, so typing 50 later gives 500 and not 256.
    m.SetX(M::UnitPixel, 1000.0, 300);
    EXPECT_EQ(widthEdit.text, L"1000");
    Choose(M::UnitPercent);
    EXPECT_EQ(widthEdit.text, L"100");
    Type(L"50");
    EXPECT_EQ(m.Width(), 500.0);
    EXPECT_EQ(m.Height(), 512.0); // the sides are independent
}

TEST_F(UnitSizeManagerTest, CentimetresKeepTheirTextWhenTheResolutionChanges) {
    Choose(M::UnitCm);
    Type(L"2.54");
    EXPECT_DOUBLE_EQ(m.Width(), 300.0);
    heightEdit.text = L"512";
    // The typed 2.54 cm is one inch, so doubling the resolution doubles the pixels from 300 to 600
    // while the text stays.
    m.UpdateDpi(600);
    EXPECT_DOUBLE_EQ(m.Width(), 600.0);
    EXPECT_EQ(widthEdit.text, L"2.54");
    EXPECT_EQ(m.Height(), 512.0); // pixels stay pixels
}

TEST_F(UnitSizeManagerTest, PixelFieldsTruncateOnRewriteAndIgnoreResolution) {
    m.SetX(511.7, 300);
    EXPECT_EQ(widthEdit.text, L"512"); // SizeStr rounds
    m.SetUnitX(M::UnitPixel, 300);
    EXPECT_EQ(widthEdit.text, L"511"); // a rewrite truncates
    // Writes the text from the unchanged 511.7 again, this time rounded; neither rewrite alters
    // the stored size.
    m.SetDpi(72);
    EXPECT_EQ(widthEdit.text, L"512");
    EXPECT_EQ(m.Width(), 511.7);
}

TEST_F(UnitSizeManagerTest, TextsThatAreNotFiniteNumbersChangeNothing) {
    // "12px" is refused as a whole, not read as 12, and "1e999" is too large for a double. Spaces
    // around a number, as in " 64 ", are accepted.
    for (const wchar_t* text : {L"abc", L"", L"  ", L"12px", L"inf", L"nan", L"1e999"}) {
        Type(text);
        // The length identifies the failing text, since a wide string cannot be written to the
        // narrow message.
        EXPECT_EQ(m.Width(), 512.0) << std::wstring(text).size();
    }
    Type(L" 64 ");
    EXPECT_EQ(m.Width(), 64.0);
    heightEdit.text = L"x";
    m.UpdateDpi(600);
    EXPECT_EQ(m.Width(), 64.0);
}

TEST(UnitSizeManagerUnboundTest, CallsWithoutControlsOnlyKeepTheSizes) {
    M m;
    m.SetX(M::UnitInch, 2.0, 300); // not bound: ignored
    EXPECT_EQ(m.Width(), 512.0);
    m.SetY(100.0, 300); // bound or not, the size is taken, and nothing is written through null
    EXPECT_EQ(m.Height(), 100.0);
    m.OnWidthKeyUp(300);
    m.UpdateDpi(300);
    m.SetDpi(300);
    EXPECT_EQ(m.Width(), 512.0);
}

} // namespace
} // namespace kiln
