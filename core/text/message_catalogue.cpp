/*
 * Builds the message table at compile time and answers lookups by id and language. The .def list
 * is expanded twice: first into constants holding the texts, then into rows of ids pointing at
 * those constants, so that ids can share one set of texts. S takes the current language and fills
 * in the parameters, while the S_ variants read one fixed language and leave the markers alone.
 */
#include "core/text/message_catalogue.h"

#include "core/text/language_index.h"
#include "core/text/message_parameters.h"

#include <iterator>

namespace kiln {

namespace {

// Texts indexed by the language index.
struct CatalogueEntry {
    const wchar_t* text[3];
};

#define MANGA_STRING(id, name, ja, en, zh) constexpr CatalogueEntry k##name{{ja, en, zh}};
#define MANGA_STRING_SHARED(id, name, other)
// Takes the Japanese and English texts from another entry's constant, so that entry must stand
// earlier in the .def list and must not itself be a shared one, which gets no constant.
#define MANGA_STRING_OWN_CHINESE(id, name, other, zh)                                                        \
    constexpr CatalogueEntry k##name{{k##other.text[kLanguageJapanese], k##other.text[kLanguageEnglish], zh}};
#include "core/text/manga_strings.def"
#undef MANGA_STRING
#undef MANGA_STRING_SHARED
#undef MANGA_STRING_OWN_CHINESE

struct CatalogueRow {
    int id;
    const CatalogueEntry* entry;
};

constexpr CatalogueRow kCatalogue[] = {
#define MANGA_STRING(id, name, ja, en, zh) {id, &k##name},
#define MANGA_STRING_SHARED(id, name, other) {id, &k##other},
#define MANGA_STRING_OWN_CHINESE(id, name, other, zh) {id, &k##name},
#include "core/text/manga_strings.def"
#undef MANGA_STRING
#undef MANGA_STRING_SHARED
#undef MANGA_STRING_OWN_CHINESE
};

constexpr bool RowsInIdOrderWithEveryText() {
    if (std::size(kCatalogue) != kMangaStringCount) return false;
    for (int i = 0; i < kMangaStringCount; ++i) {
        // Entry uses the id as the row index, so a gap or a swapped pair in the list has to stop
        // the build.
        if (kCatalogue[i].id != i) return false;
        for (const wchar_t* text : kCatalogue[i].entry->text) {
            if (text[0] == L'\0') return false;
        }
    }
    return true;
}
// An empty English or Chinese entry would have to fall back to Japanese; none is allowed.
static_assert(RowsInIdOrderWithEveryText());

std::wstring Entry(TMangaString id, int language) {
    if (id < 0 || id >= kMangaStringCount) return {};
    return kCatalogue[id].entry->text[language];
}

} // namespace

std::wstring S(TMangaString id) {
    const int language = SLocale();
    // Entry subscripts the texts with the language unchecked, so any index but 1 and 2 is turned
    // into 0 first.
    std::wstring text = Entry(
        id, language == kLanguageEnglish || language == kLanguageChinese ? language : kLanguageJapanese);
    SReplace(text);
    return text;
}

std::wstring S_JPN(TMangaString id) {
    return Entry(id, kLanguageJapanese);
}

std::wstring S_EN(TMangaString id) {
    return Entry(id, kLanguageEnglish);
}

std::wstring S_CH(TMangaString id) {
    return Entry(id, kLanguageChinese);
}

} // namespace kiln
