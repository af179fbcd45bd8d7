#pragma once
// The document's path as the window holds it (wide text, "Untitled" before the first save) taken
// apart for saving, and turned into the file-system path the writers take.
#include "core/base/path_text.h"

#include <string>

namespace kiln {

// The title of a page never saved.
inline constexpr wchar_t kUntitled[] = L"Untitled";

// The folder of a path without a trailing separator; empty when the path names no folder.
std::wstring FileDir(const std::wstring& path);
// The file name without folder and extension.
std::wstring FileNameWithoutExt(const std::wstring& path);
// The file name's extension with its dot, in lower case ("" without one).
std::wstring LowerExt(const std::wstring& path);

} // namespace kiln
