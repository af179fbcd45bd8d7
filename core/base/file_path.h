#pragma once
// Splitting and building the paths that every save and open goes through, with "/" as the
// only separator, and the rule that invents a free file name.
#include <filesystem>
#include <string>

namespace kiln {

// False for an empty name or one holding \ / : * ? < > | (names that cannot be saved on
// every system the files travel to).
bool IsGoodFilename(const std::wstring& name);
// The part after the last separator; the whole path when it has none.
std::filesystem::path GetFileName(const std::filesystem::path& path);
// The part up to and including the last separator; empty when it has none.
std::filesystem::path GetFileFolder(const std::filesystem::path& path);
// The file name's text from its last dot on ("" without a dot; ".bashrc" is all extension).
std::filesystem::path GetFileExt(const std::filesystem::path& path);
// Replaces the file name's extension by ext (which brings its own dot; "" strips it); a name
// without a dot is returned unchanged.
std::filesystem::path ChangeFileExt(const std::filesystem::path& path, const std::filesystem::path& ext);
// The path with a trailing separator; "" gives "/".
std::filesystem::path AddFolderDelimiter(const std::filesystem::path& path);
// path when nothing has that name, else the first free one of base_2.ext, base_3.ext, ...
std::filesystem::path NoDuplicatePath(const std::filesystem::path& path);

} // namespace kiln
