/*
 * Turns the language setting, and for setting 0 the user's locale name, into the language index
 * that SLocale later hands out. ChooseStartupLanguage fetches the locale from the environment,
 * lets StartupLanguage decide and stores the result. StartupLanguage works from the two values it
 * is given and reads neither the environment nor the stored language.
 */
#include "core/text/language_choice.h"

#include "core/text/language_index.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace kiln {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the casts.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

int LanguageOfLocale(std::string_view localeName) {
    // language[_territory][.codeset][@modifier]
    const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    const size_t underscore = name.find('_');
    // "zh_TW" splits at index 2 into "zh" and "TW". Without an underscore the length is npos, and
    // substr then takes the whole name.
    const std::string_view language = name.substr(0, underscore);
    const std::string_view territory =
        underscore == std::string_view::npos ? std::string_view{} : name.substr(underscore + 1);
    if (SameLetters(language, "ja")) {
        return territory.empty() || SameLetters(territory, "JP") ? kLanguageJapanese : kLanguageEnglish;
    }
    if (SameLetters(language, "zh")) {
        constexpr std::array<std::string_view, 4> kChineseTerritories{"TW", "CN", "HK", "SG"};
        const bool chinese = territory.empty() || std::ranges::any_of(kChineseTerritories, [&](auto t) {
                                 return SameLetters(territory, t);
                             });
        return chinese ? kLanguageChinese : kLanguageEnglish;
    }
    return kLanguageEnglish;
}

int StartupLanguage(int langIndex, std::string_view localeName) {
    switch (langIndex) {
    case 0:
        return LanguageOfLocale(localeName);
    case 2:
        return kLanguageEnglish;
    case 3:
        return kLanguageChinese;
    default:
        // Setting 1 lands here, as does any value outside 0..3.
        return kLanguageJapanese;
    }
}

std::string UserMessagesLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

void ChooseStartupLanguage(int langIndex) {
    const int language = StartupLanguage(langIndex, UserMessagesLocale());
    // The stored index starts out as Japanese, so that choice needs no store.
    if (language != kLanguageJapanese) SetSLocale(language);
}

} // namespace kiln
