#pragma once
// Brush file names are wide text in memory and bytes (UTF-8) on disk. The standard library's
// own conversion between the two follows the process locale and throws for any non-ASCII
// name under the C locale, so brush code converts through UTF-8 itself.
#include "core/base/text_convert.h"

#include <filesystem>
#include <string>

namespace kiln {

inline std::filesystem::path WidePath(const std::wstring& path) {
    return std::filesystem::path(unicode_to_utf8(path));
}

inline std::wstring PathText(const std::filesystem::path& path) {
    return utf8_to_unicode(path.native());
}

} // namespace kiln
