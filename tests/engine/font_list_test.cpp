#include "core/engine/font_list.h"

#include "core/text/language_index.h"
#include "tests/engine/test_fonts.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Lists the test fonts with the program speaking a language, and speaks Japanese again after.
struct FontList : ::testing::Test {
    CFontList list;
    void SetUp() override { test::UseTestFonts(); }
    void TearDown() override { SetSLocale(kLanguageJapanese); }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (int i = 0; i < list.FontNum(); ++i) names.push_back(list.FontName(i));
        return names;
    }
};

TEST_F(FontList, JapaneseFamiliesComeFirstOnceEachWithTheirVerticalForms) {
    SetSLocale(kLanguageEnglish);
    list.ListUpFonts(true);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"IPAGothic", L"@IPAGothic", L"DejaVu Sans"}));
    EXPECT_EQ(list.Charset(L"IPAGothic"), 128u);
    EXPECT_EQ(list.Charset(L"@IPAGothic"), 128u);
    EXPECT_EQ(list.Charset(L"DejaVu Sans"), 0u);
    EXPECT_EQ(list.Charset(L"Arial"), 0u);
    int index = 7;
    EXPECT_FALSE(list.FontExists(L"dejavu sans", &index));
    EXPECT_EQ(index, -1);
    // Either of fontconfig's names finds the family.
    EXPECT_TRUE(list.FontExists(L"IPAゴシック", &index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(list.FontExists(L"@IPAゴシック", &index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.Charset(L"IPAゴシック"), 128u);

    EXPECT_EQ(list.FontName(-1), L"");
    EXPECT_EQ(list.FontName(list.FontNum()), L"");
    EXPECT_EQ(list.FontEx(-1), nullptr);
    EXPECT_EQ(list.FontEx(list.FontNum()), nullptr);
    ASSERT_NE(list.FontEx(2), nullptr);
    EXPECT_FALSE(list.AddFont(L"DejaVu Sans", TFontRecord{}));
    EXPECT_TRUE(list.AddFont(L"dejavu sans", TFontRecord{}));
    EXPECT_EQ(list.FontNum(), 4);
}

TEST_F(FontList, FamiliesShowTheirNameInTheProgramsLanguage) {
    SetSLocale(kLanguageJapanese);
    list.ListUpFonts(true);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"IPAゴシック", L"@IPAゴシック", L"DejaVu Sans"}));
    EXPECT_TRUE(list.FontExists(L"IPAGothic"));
    // Without the Japanese pass every family is listed in the second, with character set 0.
    SetSLocale(kLanguageEnglish);
    list.ListUpFonts(false);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"DejaVu Sans", L"IPAGothic"}));
    EXPECT_EQ(list.Charset(L"IPAGothic"), 0u);
}

} // namespace
} // namespace kiln
