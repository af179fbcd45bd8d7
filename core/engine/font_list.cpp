/*
 * Lists the installed font families under names in the program's language and answers lookups by
 * name or position. ListFamilies gathers and sorts the entries, either directly or on a thread
 * whose result arrives through m_listing. While m_listing is valid it takes precedence over
 * m_entries, and Entries waits for it; Settle moves its result into m_entries before the list is
 * changed.
 */
#include "core/engine/font_list.h"

#include "core/base/text_convert.h"
#include "core/engine/font_faces.h"
#include "core/text/language_index.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <system_error>

namespace kiln {

namespace {

// fontconfig's language tags of the program's languages.
const char* ProgramLanguage() {
    switch (SLocale()) {
    case kLanguageEnglish:
        return "en";
    case kLanguageChinese:
        return "zh";
    default:
        return "ja";
    }
}

// The family's names with their language tags, in fontconfig's order.
struct TFamilyNames {
    // The two vectors run in parallel: languages[i] is the tag of names[i], empty when the font
    // gives none.
    std::vector<std::wstring> names;
    std::vector<std::string> languages;
};

// The names a family is listed under: those in the program's language, else the English ones,
// else the first. A font file may name two families in one language (a typographic family and
// its legacy one); both are listed.
std::vector<std::wstring> ShownNames(const TFamilyNames& family, const std::string& language) {
    // Tags are compared by prefix, so "zh" accepts both "zh-cn" and "zh-tw".
    for (const std::string& wanted : {language, std::string("en")}) {
        std::vector<std::wstring> shown;
        for (size_t i = 0; i < family.names.size(); ++i)
            if (family.languages[i].compare(0, wanted.size(), wanted) == 0) shown.push_back(family.names[i]);
        if (!shown.empty()) return shown;
    }
    // Needs at least one name; ListFamilies skips fonts without any.
    return {family.names.front()};
}

// Adds an entry unless its name is listed already (names compare exactly).
bool AddEntry(CFontList::TEntries& entries, const std::wstring& name, const TFontRecord& record) {
    // The first entry of a name wins, so the order in which ListFamilies adds its groups decides
    // which record is kept.
    if (std::find(entries.names.begin(), entries.names.end(), name) != entries.names.end()) return false;
    entries.names.push_back(name);
    entries.records.push_back(record);
    return true;
}

CFontList::TEntries ListFamilies(bool japanese, const std::string& language) {
    std::vector<std::pair<std::wstring, TFontRecord>> japaneseFamilies, otherFamilies;
    {
        // Held while fontconfig's data is read. The names are copied out, so sorting can go on
        // without the lock.
        auto lock = FontLock();
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // fontconfig merges fonts that agree in all the requested properties, so the styles of a
        // family need not appear one by one.
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_LANG, nullptr);
        FcFontSet* fonts = FcFontList(FcConfigGetCurrent(), pattern, objects);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcPattern* font = fonts->fonts[i];
            TFamilyNames family;
            FcChar8* value;
            for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
                family.names.push_back(utf8_to_unicode(reinterpret_cast<const char*>(value)));
                FcChar8* tag = nullptr;
                family.languages.push_back(FcPatternGetString(font, FC_FAMILYLANG, n, &tag) == FcResultMatch
                                               ? reinterpret_cast<const char*>(tag)
                                               : "");
            }
            if (family.names.empty()) continue;
            FcLangSet* langs = nullptr;
            const bool isJapanese =
                japanese && FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
            // The record keeps all the family's names, which lets FontExists find it under a name
            // that is not shown.
            for (const std::wstring& shown : ShownNames(family, language))
                (isJapanese ? japaneseFamilies : otherFamilies)
                    .push_back({shown, TFontRecord{family.names, isJapanese ? 128u : 0u}});
        }
        if (fonts) FcFontSetDestroy(fonts);
    }

    auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(japaneseFamilies.begin(), japaneseFamilies.end(), byName);
    std::sort(otherFamilies.begin(), otherFamilies.end(), byName);
    CFontList::TEntries entries;
    for (const auto& [name, record] : japaneseFamilies) AddEntry(entries, name, record);
    // A second pass puts the "@" entries behind all the plain Japanese ones: A, B, @A, @B, then
    // the other families. The names in the record get the "@" too, so an alternative name with "@"
    // is found as well.
    for (const auto& [name, record] : japaneseFamilies) {
        TFontRecord vertical = record;
        for (std::wstring& n : vertical.names) n.insert(0, 1, L'@');
        AddEntry(entries, L"@" + name, vertical);
    }
    for (const auto& [name, record] : otherFamilies) AddEntry(entries, name, record);
    return entries;
}

} // namespace

void CFontList::ListUpFonts(bool japanese) {
    // Without this Entries would go on answering from the earlier background listing.
    m_listing = {};
    m_entries = ListFamilies(japanese, ProgramLanguage());
}

void CFontList::ListUpFontsInBackground(bool japanese, std::function<void()> listed) {
    // Read on the calling thread. The task works on copies and does not touch this object.
    const std::string language = ProgramLanguage();
    try {
        m_listing = std::async(std::launch::async, [japanese, language, listed] {
                        TEntries entries = ListFamilies(japanese, language);
                        // Called on the worker thread before the result is available, so listed
                        // must not query this list from there: Entries would wait for the very
                        // task it runs in.
                        if (listed) listed();
                        return entries;
                    }).share();
    } catch (const std::system_error&) {
        // No thread to be had: listed here instead.
        m_listing = {};
        m_entries = ListFamilies(japanese, language);
        if (listed) listed();
    }
}

// Blocks until a background listing has finished. The reference holds until the list is filled
// anew or changed.
const CFontList::TEntries& CFontList::Entries() const {
    return m_listing.valid() ? m_listing.get() : m_entries;
}

void CFontList::Settle() {
    if (!m_listing.valid()) return;
    // Copied before m_listing is dropped, because get refers to the result the future keeps.
    m_entries = m_listing.get();
    m_listing = {};
}

bool CFontList::AddFont(const std::wstring& name, const TFontRecord& record) {
    Settle();
    return AddEntry(m_entries, name, record);
}

bool CFontList::FontExists(const std::wstring& name, int* index) const {
    const TEntries& entries = Entries();
    const int count = int(entries.names.size());
    int found = -1;
    // Shown names are searched through the whole list first, so a family listed under the name
    // beats an earlier one that merely has it as an alternative. When nothing matches, index
    // receives -1.
    for (int i = 0; i < count && found < 0; ++i)
        if (entries.names[size_t(i)] == name) found = i;
    for (int i = 0; i < count && found < 0; ++i) {
        const auto& other = entries.records[size_t(i)].names;
        if (std::find(other.begin(), other.end(), name) != other.end()) found = i;
    }
    if (index) *index = found;
    return found >= 0;
}

std::wstring CFontList::FontName(int i) const {
    const TEntries& entries = Entries();
    return i >= 0 && size_t(i) < entries.names.size() ? entries.names[size_t(i)] : std::wstring();
}

// Points into the list itself, so AddFont or a new listing may invalidate it; an index out of
// range gives null.
const TFontRecord* CFontList::FontEx(int i) const {
    const TEntries& entries = Entries();
    return i >= 0 && size_t(i) < entries.records.size() ? &entries.records[size_t(i)] : nullptr;
}

// An unknown name gives 0, the same value ListFamilies stores for families it does not class as
// Japanese.
uint32_t CFontList::Charset(const std::wstring& name) const {
    int i;
    return FontExists(name, &i) ? Entries().records[size_t(i)].charSet : 0;
}

} // namespace kiln
