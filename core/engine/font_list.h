#pragma once
// The installed font families, listed once when the main window starts (on a thread of their own,
// which every reader waits for, so the window need not): the text dialogs offer
// them, document readers take a text object's character set from them, and texts naming a
// family that is not installed are reported after a document opens. Japanese families come
// first, each with its vertical "@" form; a family is shown by its name in the program's
// language where the font has one, else by its English name, and is found by any of its names.
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace kiln {

// What the list knows of one entry.
struct TFontRecord {
    // Every name fontconfig knows the family by (the "@" form of each for a vertical entry).
    std::vector<std::wstring> names;
    // 128 for Japanese families, 0 for the others.
    uint32_t charSet = 0;
};

class CFontList {
public:
    struct TEntries {
        std::vector<std::wstring> names;
        std::vector<TFontRecord> records;
    };

    // Rebuilds the list from fontconfig's current set of scalable fonts: with japanese, the
    // families that support Japanese first (character set 128), then their "@" forms; then
    // every other family (character set 0).
    void ListUpFonts(bool japanese);
    // The same listing on a thread of its own, named in the program's language of this moment;
    // every call below waits for it first, from any thread. listed runs on that thread at the end.
    void ListUpFontsInBackground(bool japanese, std::function<void()> listed = nullptr);
    // Appends the entry unless the name is listed already (names compare exactly).
    bool AddFont(const std::wstring& name, const TFontRecord& record);
    // Whether an entry has the name as its listed name or as one of its other names; index
    // receives the entry, or -1.
    bool FontExists(const std::wstring& name, int* index = nullptr) const;
    int FontNum() const { return int(Entries().names.size()); }
    // Empty outside the list.
    std::wstring FontName(int i) const;
    // Null outside the list.
    const TFontRecord* FontEx(int i) const;
    // The character set of the family found by name, 0 when none is.
    uint32_t Charset(const std::wstring& name) const;

private:
    // The listing's entries once it has ended, else these.
    const TEntries& Entries() const;
    // Waits for the listing and takes its entries as the list's own.
    void Settle();

    TEntries m_entries;
    std::shared_future<TEntries> m_listing;
};

} // namespace kiln
