#pragma once
// Lists of the files (optionally by extension, optionally through sub-folders) or of the
// sub-folders of a folder, in the order the file system gives them.
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CFileEnum {
public:
    // Appends the files of folder whose lower-cased extension passes the filter; results of
    // several calls accumulate. Linked folders are not entered, so a link loop ends.
    void ListUp(const std::filesystem::path& folder, bool recurse);
    // ext in lower case with its dot, such as ".png".
    void ExtractAdd(const std::filesystem::path& ext) { filter.push_back(ext.native()); }
    void ExtractClear() { filter.clear(); }
    // True when the filter is empty or holds ext exactly.
    bool ExtractOk(const std::filesystem::path& ext) const;
    void Clear() { files.clear(); }
    // The i-th path; empty when i is out of range.
    std::filesystem::path Filename(int i) const;

    std::vector<std::filesystem::path> files;
    std::vector<std::string> filter;
};

class CFolderEnum {
public:
    // Appends the sub-folders of folder (not recursive).
    void ListUp(const std::filesystem::path& folder);
    void Clear() { folders.clear(); }
    std::filesystem::path Folder(int i) const;

    std::vector<std::filesystem::path> folders;
};

} // namespace kiln
