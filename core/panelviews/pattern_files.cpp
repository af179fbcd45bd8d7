/*
 * Decides by name alone which files count as patterns, what their pictures are called and which
 * group names are accepted; the disk is not touched.
 */
#include "core/panelviews/pattern_files.h"

#include "core/base/file_path.h"
#include "core/base/path_text.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace kiln {

std::wstring LowerExtension(const std::filesystem::path& path) {
    std::wstring extension = PathText(GetFileExt(GetFileName(path)));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](wchar_t c) { return wchar_t(std::towlower(wint_t(c))); });
    return extension;
}

bool IsPatternFile(const std::filesystem::path& path) {
    static constexpr std::array<const wchar_t*, 5> kExtensions{L".bmp", L".jpg", L".jpeg", L".png", L".psd"};
    const std::wstring extension = LowerExtension(path);
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

// Only the last dot is replaced, so "brick.v2.jpg" gives "brick.v2_jpg.png". The old extension
// stays in the name as it was typed, its case included.
std::wstring Texture2Tmp(const std::wstring& name) {
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return name + L"_.png";
    return name.substr(0, dot) + L"_" + name.substr(dot + 1) + L".png";
}

// Both dot names are refused here because joined to the library root they would mean the root
// itself or its parent.
bool IsGoodGroupName(const std::wstring& name) {
    return IsGoodFilename(name) && name != L"." && name != L"..";
}

} // namespace kiln
