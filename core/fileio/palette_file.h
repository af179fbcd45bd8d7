#pragma once
// The palette panel's swatch files: an ordered list of named colours stored as XML, a root
// "Palette" holding one "Color" element per swatch with "r", "g", "b" and "name". Alpha is not
// stored; every swatch read from a file is opaque.
#include <filesystem>
#include <string>
#include <vector>

#include "core/image/pixel_types.h"

namespace kiln {

// One swatch: its colour and the name the user gave it.
struct CMangaPalette {
    TBpp32 color{0, 0, 0, 255};
    std::wstring name = L"NONAME";
};

// Replaces the file with the palette; false, and the old file left as it was, when the file
// cannot be written.
bool SavePalette(const std::filesystem::path& path, const std::vector<CMangaPalette>& palette);

// Replaces `palette` with the swatches of the file. False, and `palette` untouched, when the file
// is missing or is not well-formed XML; true and untouched when the file has no "Palette" root.
// A swatch whose channel is not a whole number is left out.
bool OpenPalette(const std::filesystem::path& path, std::vector<CMangaPalette>& palette);

} // namespace kiln
