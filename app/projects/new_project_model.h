#pragma once
// The rules of the new-project dialog, which also edits an open project's settings: page count
// (new projects only), first page number, binding side, page numbers on or off, and the page
// size, resolution, comic format and first layer offered for new pages. Its values stay from one
// showing to the next; nothing is kept in the settings file.
#include "app/projects/page_size_entry.h"

#include <string>

namespace kiln {

class CMangaProjectView;

class CNewProjectModel {
public:
    // The comic formats offered: professional and small press.
    static constexpr int kFormats = 2;
    static constexpr int kMaxPageCount = 999;
    static constexpr int kMaxFirstPage = 9999;

    explicit CNewProjectModel(wchar_t separator = L'.') : size(kFormats, separator) {}

    // The size back to the professional format in centimetres; the other values stay.
    void InitTemplate();
    // Writes the dialog into the project. The page count only for a new project; a count or first
    // page that is no number writes neither (a bad count skips the first page too), and both are
    // kept within what a book holds. Width, height and resolution stop at the first text that is
    // no number.
    void SetSetting(bool isNew, CMangaProjectView& project) const;
    // The size, units, resolution, format, layer, side and numbering of the project; the caller
    // fills the page count and first page.
    void GetSetting(const CMangaProjectView& project);
    // A new project needs its page count: OK waits for a whole number there.
    bool CanAccept() const;

    std::wstring pageNumText = L"8";
    std::wstring pageBeginText = L"1";
    int feedIndex = 0;
    bool nombre = false;
    // Off while an open project's settings are edited.
    bool pageNumEnabled = true;
    CPageSizeEntry size;
};

} // namespace kiln
