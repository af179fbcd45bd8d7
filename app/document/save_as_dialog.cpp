/*
 * Turns the open document's title into the starting state of the save-as dialog. The file types
 * live in one table, and the rest of the program refers to them by position counted from 1, so the
 * extension lookup, the suffix lookup and the table must keep the same order.
 */
#include "app/document/save_as_dialog.h"

#include "app/document/doc_paths.h"

namespace kiln {

const std::array<TSaveAsFilter, kSaveAsFilterCount>& SaveAsFilters() {
    static constexpr std::array<TSaveAsFilter, kSaveAsFilterCount> filters{{
        {L"Tolvex+ (*.wqm)", L"*.wqm"},
        {L"Tolvex+ (*.wqd+.wqdbin)", L"*.wqd"},
        {L"PSD (*.psd)", L"*.psd"},
        {L"PNG (*.png)", L"*.png"},
        {L"BMP (*.bmp)", L"*.bmp"},
        {L"JPEG (*.jpg)", L"*.jpg"},
        {L"TIFF (*.tif)", L"*.tif"},
    }};
    return filters;
}

int SaveAsFilterIndex(const std::wstring& ext) {
    if (ext == L".tif" || ext == L".tiff") return 7;
    if (ext == L".jpg" || ext == L".jpeg") return 6;
    if (ext == L".bmp") return 5;
    if (ext == L".png") return 4;
    if (ext == L".psd") return 3;
    if (ext == L".wqd") return 2;
    return 1;
}

std::wstring SaveAsFilterSuffix(int index) {
    // A number outside 1..7 falls back to the first type, which keeps the array access in bounds;
    // 6 reads entry 5, "*.jpg", and gives "jpg".
    if (index < 1 || index > kSaveAsFilterCount) index = 1;
    // Every pattern is "*." and the extension.
    return std::wstring(SaveAsFilters()[size_t(index - 1)].pattern).substr(2);
}

TSaveAsDialogSetup MakeSaveAsSetup(const std::wstring& title, const std::wstring& folder,
                                   const std::wstring& lastSaveFile) {
    TSaveAsDialogSetup setup;
    setup.fileName = FileNameWithoutExt(title);
    if (title != kUntitled) setup.filterIndex = SaveAsFilterIndex(LowerExt(title));
    setup.folder = folder.empty() ? FileDir(lastSaveFile) : folder;
    return setup;
}

} // namespace kiln
