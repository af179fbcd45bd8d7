/*
 * Each call parses the text as a file-system path and hands back new wide text, leaving its
 * argument unchanged.
 */
#include "app/document/doc_paths.h"

#include "core/base/file_path.h"
#include "core/base/text_convert.h"

namespace kiln {

std::wstring FileDir(const std::wstring& path) {
    return PathText(WidePath(path).parent_path());
}

std::wstring FileNameWithoutExt(const std::wstring& path) {
    const std::wstring name = PathText(GetFileName(WidePath(path)));
    const std::wstring ext = PathText(GetFileExt(WidePath(name)));
    // For "page.wqm", 8 less 4 characters leaves "page"; without an extension nothing is cut.
    return name.substr(0, name.size() - ext.size());
}

std::wstring LowerExt(const std::wstring& path) {
    std::wstring ext = PathText(GetFileExt(WidePath(path)));
    ToLower(ext);
    return ext;
}

} // namespace kiln
