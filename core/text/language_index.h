#pragma once
// The user-interface language, chosen once at start-up and fixed for the run. Every message
// table and caption translator reads it.
namespace kiln {

constexpr int kLanguageJapanese = 0;
constexpr int kLanguageEnglish = 1;
constexpr int kLanguageChinese = 2;

int SLocale();
// Stores the index as given; the catalogue reads any value but 1 and 2 as Japanese.
void SetSLocale(int index);

} // namespace kiln
