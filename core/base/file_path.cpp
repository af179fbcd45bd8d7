#include "core/base/file_path.h"

#include "core/base/file_system.h"

namespace kiln {
namespace fs = std::filesystem;

namespace {

// Index of the first character of the file name part.
size_t NameStart(const std::string& s) {
    const size_t slash = s.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Index of the last dot of the file name part, npos when it has none.
size_t ExtStart(const std::string& s) {
    const size_t dot = s.rfind('.');
    return dot != std::string::npos && dot >= NameStart(s) ? dot : std::string::npos;
}

} // namespace

bool IsGoodFilename(const std::wstring& name) {
    return !name.empty() && name.find_first_of(L"\\/:*?<>|") == std::wstring::npos;
}

fs::path GetFileName(const fs::path& path) {
    return path.native().substr(NameStart(path.native()));
}

fs::path GetFileFolder(const fs::path& path) {
    return path.native().substr(0, NameStart(path.native()));
}

fs::path GetFileExt(const fs::path& path) {
    const size_t dot = ExtStart(path.native());
    return dot == std::string::npos ? std::string() : path.native().substr(dot);
}

// Only a dot in the file name counts: "my.folder/readme" keeps its folder.
fs::path ChangeFileExt(const fs::path& path, const fs::path& ext) {
    const std::string& s = path.native();
    const size_t dot = ExtStart(s);
    if (dot == std::string::npos) return path;
    return s.substr(0, dot) + ext.native();
}

fs::path AddFolderDelimiter(const fs::path& path) {
    const std::string& s = path.native();
    return !s.empty() && s.back() == '/' ? path : fs::path(s + '/');
}

fs::path NoDuplicatePath(const fs::path& path) {
    const std::string folder = GetFileFolder(path).native();
    const fs::path name = GetFileName(path);
    const std::string ext = GetFileExt(name).native();
    const std::string base = ChangeFileExt(name, "").native();
    fs::path candidate = path;
    for (unsigned n = 2; IsFileExists(candidate); ++n)
        candidate = folder + base + "_" + std::to_string(n) + ext;
    return candidate;
}

} // namespace kiln
