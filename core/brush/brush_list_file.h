#pragma once
// The brush panel's files in the settings folder: "brush.xml" with the user's brushes, their
// groups and the chosen brush, and "brush_size.xml" with the sizes the brush-size window
// offers. Saving replaces a file only once the new one is complete; reading refuses a file it
// cannot use whole and then leaves the caller's lists as they were.
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CBrushInfo;

// One group of the brush list; brushes refer to it by index.
struct CBrushListGroup {
    bool expand = false; // shown open
    std::wstring name;
};

// More entries than this in one list make the file count as damaged.
constexpr int kMaxBrushListEntries = 10000;

// False when the file cannot be written; the old file then stays.
bool SaveBrush(const std::filesystem::path& path, const std::vector<CBrushInfo>& brushes,
               const std::vector<CBrushListGroup>& groups, int active);
// True when at least one brush element was read without error. Without a "Brushes" element
// the brushes stay; without "Groups" the groups stay. *active is 0 unless the file names one.
bool OpenBrush(const std::filesystem::path& path, std::vector<CBrushInfo>& brushes,
               std::vector<CBrushListGroup>& groups, int* active);
bool SaveBrushSize(const std::filesystem::path& path, const std::vector<double>& sizes);
// True when at least one size was read; sizes are clamped into 0.1..2000 and values that are
// not numbers skipped.
bool OpenBrushSize(const std::filesystem::path& path, std::vector<double>& sizes);

} // namespace kiln
