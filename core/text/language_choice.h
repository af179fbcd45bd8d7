#pragma once
// The start-up choice of the user-interface language from the "LangIndex" setting (0 automatic,
// 1 Japanese, 2 English, 3 Chinese) and, when automatic, the user's locale.
#include <string>
#include <string_view>

namespace kiln {

// The language of a POSIX locale name such as "zh_TW.UTF-8": Chinese for the Chinese of Taiwan,
// the PRC, Hong Kong and Singapore, Japanese for Japan, English for every other locale (Macao's
// Chinese included). A name without a territory ("ja", "zh") counts as its main country's.
int LanguageOfLocale(std::string_view localeName);

// The language index the start-up gives the program for the setting and the locale.
int StartupLanguage(int langIndex, std::string_view localeName);

// The locale that names the user's message language: LC_ALL, LC_MESSAGES, then LANG, the first
// one set to a non-empty value ("C" when none is).
std::string UserMessagesLocale();

// Called once by the main window after the settings are read, before any other window exists.
void ChooseStartupLanguage(int langIndex);

} // namespace kiln
