/*
 * Checks how the program's language is chosen: from a locale name, from the setting that can
 * override it, and from the environment variables that supply the locale. The first two tests pass
 * plain values in. The last two change the process environment and the shared language index, so
 * they run on a fixture that puts the variables back and leaves the index at Japanese.
 */
#include "core/text/language_choice.h"

#include "core/text/language_index.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace kiln {
namespace {

// The charset after the dot and the case of the region play no part, so zh_cn.utf8 is Chinese. The
// region does count for Chinese: zh_MO falls to English. The language code must match whole, which
// is why jav_ID and zho are English and not taken by their first two letters.
TEST(LanguageChoice, LanguageOfLocale) {
    struct Case {
        const char* locale;
        int language;
    };
    for (const Case& c :
         {Case{"zh_TW.UTF-8", kLanguageChinese}, Case{"zh_CN.UTF-8", kLanguageChinese},
          Case{"zh_HK", kLanguageChinese}, Case{"zh_SG.GBK", kLanguageChinese},
          Case{"zh_cn.utf8", kLanguageChinese}, Case{"zh", kLanguageChinese},
          Case{"zh_MO.UTF-8", kLanguageEnglish}, Case{"ja_JP.UTF-8", kLanguageJapanese},
          Case{"ja_JP.eucJP", kLanguageJapanese}, Case{"ja", kLanguageJapanese},
          Case{"en_US.UTF-8", kLanguageEnglish}, Case{"de_DE@euro", kLanguageEnglish},
          Case{"C", kLanguageEnglish}, Case{"POSIX", kLanguageEnglish}, Case{"", kLanguageEnglish},
          Case{"jav_ID", kLanguageEnglish}, Case{"zho", kLanguageEnglish}}) {
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

// Setting 0 follows the locale, 1 to 3 stand one above the language index (2 gives English, index
// 1), and values outside that range give Japanese whatever the locale says.
TEST(LanguageChoice, SettingOverridesTheLocaleExceptWhenAutomatic) {
    struct Case {
        int langIndex;
        const char* locale;
        int language;
    };
    for (const Case& c :
         {Case{0, "zh_MO.UTF-8", kLanguageEnglish}, Case{0, "ja_JP.UTF-8", kLanguageJapanese},
          Case{0, "zh_CN.UTF-8", kLanguageChinese}, Case{1, "zh_CN.UTF-8", kLanguageJapanese},
          Case{2, "ja_JP.UTF-8", kLanguageEnglish}, Case{3, "en_US.UTF-8", kLanguageChinese},
          Case{4, "zh_CN.UTF-8", kLanguageJapanese}, Case{-1, "en_US.UTF-8", kLanguageJapanese}}) {
        EXPECT_EQ(StartupLanguage(c.langIndex, c.locale), c.language) << c.langIndex << " " << c.locale;
    }
}

// Sets or clears the locale variables for one test and puts them back afterwards.
class LocaleEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kVariables[i]);
            // The value is copied because a later setenv may invalidate the pointer from getenv.
            // An unset variable is kept apart from an empty one so that TearDown can unset it
            // again.
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        SetSLocale(kLanguageJapanese);
    }
    static void Set(const char* variable, const char* value) {
        if (value) {
            // The last argument makes setenv replace a value that is already there; with 0 the old
            // one would stay.
            setenv(variable, value, 1);
        } else {
            unsetenv(variable);
        }
    }
    static constexpr const char* kVariables[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

// The first variable that is set and not empty wins, in the order LC_ALL, LC_MESSAGES, LANG. With
// none left the answer is the locale "C".
TEST_F(LocaleEnvironmentTest, MessagesLocaleFollowsThePosixOrder) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    for (const Case& c : {Case{"ja_JP.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"},
                          Case{"", "zh_CN.UTF-8", "en_US.UTF-8", "zh_CN.UTF-8"},
                          Case{nullptr, nullptr, "zh_TW.UTF-8", "zh_TW.UTF-8"}, Case{nullptr, "", "", "C"}}) {
        Set("LC_ALL", c.lcAll);
        Set("LC_MESSAGES", c.lcMessages);
        Set("LANG", c.lang);
        EXPECT_EQ(UserMessagesLocale(), c.expected);
    }
}

TEST_F(LocaleEnvironmentTest, StartUpChoiceSetsTheIndexOnlyForEnglishOrChinese) {
    Set("LC_ALL", nullptr);
    Set("LC_MESSAGES", nullptr);
    Set("LANG", "zh_TW.UTF-8");
    SetSLocale(kLanguageJapanese);
    ChooseStartupLanguage(0);
    EXPECT_EQ(SLocale(), kLanguageChinese);

    // A Japanese outcome makes no call: an index stored before stays as it was.
    Set("LANG", "ja_JP.UTF-8");
    for (int langIndex : {0, 1, 4, -1}) {
        // 7 is no language's index, so finding it afterwards proves that nothing was stored.
        // Storing Japanese here would hide behind an equal value.
        SetSLocale(7);
        ChooseStartupLanguage(langIndex);
        EXPECT_EQ(SLocale(), 7) << langIndex;
    }
    ChooseStartupLanguage(2);
    EXPECT_EQ(SLocale(), kLanguageEnglish);
}

} // namespace
} // namespace kiln
