#include "core/engine/font_list.h"

#include "core/text/language_index.h"
#include "tests/engine/test_fonts.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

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

// Listed on a thread of its own, in the language of the moment it was asked for: readers on any
// thread, a copy and a later addition all wait for it and see what the listing on the spot sees.
TEST_F(FontList, ABackgroundListingIsWhatEveryReaderSees) {
    SetSLocale(kLanguageEnglish);
    CFontList now;
    now.ListUpFonts(true);
    bool listed = false;
    list.ListUpFontsInBackground(true, [&listed] { listed = true; });
    SetSLocale(kLanguageJapanese);
    std::vector<std::vector<std::wstring>> seen(3);
    std::vector<std::thread> readers;
    for (auto& names : seen)
        readers.emplace_back([this, &names] {
            for (int i = 0; i < list.FontNum(); ++i) names.push_back(list.FontName(i));
        });
    for (std::thread& reader : readers) reader.join();
    EXPECT_TRUE(listed);
    for (const auto& names : seen) EXPECT_EQ(names, Names());
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"IPAGothic", L"@IPAGothic", L"DejaVu Sans"}));
    EXPECT_EQ(list.Charset(L"@IPAゴシック"), now.Charset(L"@IPAゴシック"));

    CFontList copy = list;
    EXPECT_TRUE(copy.AddFont(L"Extra", TFontRecord{}));
    EXPECT_EQ(copy.FontNum(), 4);
    EXPECT_EQ(list.FontNum(), 3);
    // Listed again on the spot, the background listing's entries are gone.
    list.ListUpFontsInBackground(false);
    list.ListUpFonts(true);
    EXPECT_EQ(list.FontName(0), L"IPAゴシック");
}

} // namespace
} // namespace kiln
