#pragma once
// The names of the pattern library: which files of a group folder are patterns, the name their
// thumbnail and loop picture share, and which group names may become folders.
#include <filesystem>
#include <string>

namespace kiln {

// The extension of a file name in lower case, with its dot ("" without one).
std::wstring LowerExtension(const std::filesystem::path& path);

// ".bmp", ".jpg", ".jpeg", ".png" and ".psd", in any case. ".tga" is no pattern: nothing here
// reads it, so it could never show or become the current pattern.
bool IsPatternFile(const std::filesystem::path& path);

// The thumbnail's and loop picture's file name: "brick.jpg" gives "brick_jpg.png", "wall"
// gives "wall_.png", so patterns that differ only in their extension keep separate pictures.
std::wstring Texture2Tmp(const std::wstring& name);

// A name a group folder may take: a good file name that is not "." or "..", so that it can
// never reach outside the library.
bool IsGoodGroupName(const std::wstring& name);

} // namespace kiln
