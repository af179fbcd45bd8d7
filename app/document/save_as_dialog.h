#pragma once
// What the save-as dialog starts with: the seven file types in their fixed order, the one
// chosen by the document's own extension, the name proposed and the folder it opens in. The
// document window's Qt dialog (save_as_file_dialog.h) is built from it.
#include <array>
#include <string>

namespace kiln {

// One entry of the file type list: the text shown and the pattern it lists.
struct TSaveAsFilter {
    const wchar_t* text;
    const wchar_t* pattern;
};

constexpr int kSaveAsFilterCount = 7;
// Native ".wqm", the ".wqd" pair, PSD, PNG, BMP, JPEG, TIFF.
const std::array<TSaveAsFilter, kSaveAsFilterCount>& SaveAsFilters();
// The file type (1..7) for a lower-case extension with its dot; anything not listed is 1.
int SaveAsFilterIndex(const std::wstring& ext);
// The extension, without its dot, that the file type at index 1..7 adds to a bare name.
std::wstring SaveAsFilterSuffix(int index);

struct TSaveAsDialogSetup {
    int filterIndex = 1;
    // Proposed name: the document's file name without folder and extension.
    std::wstring fileName;
    // Where the dialog opens; empty leaves the dialog's own choice.
    std::wstring folder;
};

// For a document titled title (its path, or "Untitled"), opened in folder, or when that is empty
// in the folder of the last file saved through the dialog.
TSaveAsDialogSetup MakeSaveAsSetup(const std::wstring& title, const std::wstring& folder,
                                   const std::wstring& lastSaveFile);

} // namespace kiln
