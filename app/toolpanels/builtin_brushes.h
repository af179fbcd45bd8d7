#pragma once
// The brushes a new brush list starts with: nine of the engine's own kinds and ten script
// brushes whose scripts ship inside the program and are written into the script folder each
// time the set is made. Their names are those of the interface language of that moment.
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CBrushInfo;

// Appends the whole set to list; a script that cannot be written leaves its brush out.
void InitBrush(std::vector<CBrushInfo>& list, const std::filesystem::path& scriptFolder);
// Writes the program's script resourceName to scriptFolder / fileName, replacing a file of that
// name, and appends its script brush named brushName with the script's own settings. False,
// and nothing appended, when the resource is missing or the file cannot be written.
bool AddBs(std::vector<CBrushInfo>& list, const char* resourceName, const std::filesystem::path& scriptFolder,
           const std::wstring& fileName, const std::wstring& brushName);

} // namespace kiln
