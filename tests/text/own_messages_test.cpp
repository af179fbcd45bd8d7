#include "core/text/own_messages.h"

#include "core/text/language_index.h"

#include <gtest/gtest.h>
#include <set>

namespace kiln {
namespace {

class OwnMessagesTest : public ::testing::Test {
protected:
    void TearDown() override { SetSLocale(kLanguageJapanese); }
};

// Every text of the program's own reads in each language, the Japanese and Chinese ones our own
// translations, not the English text slipped through; no two ids of a language share a text.
TEST_F(OwnMessagesTest, EveryTextReadsInEachLanguage) {
    for (int language : {kLanguageJapanese, kLanguageEnglish, kLanguageChinese}) {
        std::set<std::wstring> seen;
        for (int i = 0; i < kOwnMessageCount; ++i) {
            const auto id = static_cast<TOwnMessage>(i);
            SetSLocale(language);
            const std::wstring text = OwnStr(id);
            EXPECT_FALSE(text.empty()) << i << " language " << language;
            EXPECT_TRUE(seen.insert(text).second) << i << " language " << language;
            if (language == kLanguageEnglish) continue;
            SetSLocale(kLanguageEnglish);
            EXPECT_NE(text, OwnStr(id)) << i << " language " << language;
        }
    }
}

TEST_F(OwnMessagesTest, TextsByNameAndNothingOutsideTheTable) {
    SetSLocale(kLanguageEnglish);
    EXPECT_EQ(OwnStr(OwnToolNeedsRasterLayer), L"This tool draws on a raster layer.");
    EXPECT_EQ(OwnStr(OwnVectorBadNumberOnLine), L"A number on line %0 of the file does not read.");
    SetSLocale(kLanguageChinese);
    EXPECT_EQ(OwnStr(OwnChooseFolder), L"请选择文件夹");
    SetSLocale(kLanguageJapanese);
    EXPECT_EQ(OwnStr(OwnSettleTransform), L"先に変形を適用するかキャンセルしてください");
    for (int i : {-1, int(kOwnMessageCount), 1000}) EXPECT_EQ(OwnStr(static_cast<TOwnMessage>(i)), L"") << i;
}

} // namespace
} // namespace kiln
