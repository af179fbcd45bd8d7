#pragma once
// The palette panel's six palettes in the settings folder: slot i lives in "palette/" plus its
// file word ("--", "A" to "E") plus ".xml". The words never follow the labels the artist gives the
// slots. An empty palette has no file: writing removes it, reading a missing file gives an empty
// palette.
#include "core/fileio/palette_file.h"

#include <array>
#include <filesystem>
#include <vector>

namespace kiln {

constexpr int kPaletteSlots = 6;
using TPaletteSlots = std::array<std::vector<CMangaPalette>, kPaletteSlots>;

// The file of a slot (0..5) under the settings folder; empty for any other index.
std::filesystem::path PalettePath(const std::filesystem::path& settingsFolder, int index);

// Makes the "palette" folder when it is missing and reads the six files; a missing or
// unreadable file gives an empty palette, as does every slot when the folder cannot be made.
TPaletteSlots OpenPalettes(const std::filesystem::path& settingsFolder);

// Writes one slot's palette whole (the old file kept when the write fails), or removes the file
// of an empty one. True when the slot reached the disk.
bool SavePaletteSlot(const std::filesystem::path& settingsFolder, int index,
                     const std::vector<CMangaPalette>& palette);

// Writes each non-empty palette whole (the old file kept when its write fails) and removes the
// file of each empty one. True when every slot reached the disk; a folder that cannot be made
// answers false and touches nothing.
bool SavePalettes(const std::filesystem::path& settingsFolder, const TPaletteSlots& palettes);

} // namespace kiln
