#pragma once
// The animation frames of a page as numbered PNG files: frame n (counted from 0 in frame order)
// goes to the chosen folder as n left-padded with "0" to three digits, ".png" (000.png ...
// 999.png, then 1000.png). Each frame is its top-level layer or folder composited alone, over
// the page's background colour unless the page shows a transparent background.
#include <filesystem>
#include <vector>

namespace kiln {

class CMangaEngine;

std::filesystem::path FramePngPath(const std::filesystem::path& folder, int frame);

// The first of the files of frames 0 .. count - 1 that already exists; empty when none does.
std::filesystem::path FirstExistingFramePng(const std::filesystem::path& folder, int count);

// Writes every frame of the page, each one whatever became of the others; answers the files
// that could not be had or written, in frame order.
std::vector<std::filesystem::path> WriteFramePngs(CMangaEngine& page, const std::filesystem::path& folder);

} // namespace kiln
