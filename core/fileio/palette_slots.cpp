/*
 * Keeps six palettes in one folder, a file per slot, through OpenPalette and SavePalette.
 * PalettePath alone checks an index and names its file, for reading and writing alike.
 * OpenPalettes and SavePalettes make the folder first; SavePaletteSlot does not.
 */
#include "core/fileio/palette_slots.h"

#include <system_error>

namespace kiln {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileWords[kPaletteSlots] = {"--", "A", "B", "C", "D", "E"};

fs::path PaletteFolder(const fs::path& settingsFolder) {
    return settingsFolder / "palette";
}

bool MakeFolder(const fs::path& folder) {
    std::error_code ec;
    // The result is false for a folder that already exists, so the test below decides instead.
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

} // namespace

fs::path PalettePath(const fs::path& settingsFolder, int index) {
    if (index < 0 || index >= kPaletteSlots) return {};
    return PaletteFolder(settingsFolder) / (std::string(kFileWords[index]) + ".xml");
}

TPaletteSlots OpenPalettes(const fs::path& settingsFolder) {
    TPaletteSlots palettes;
    if (!MakeFolder(PaletteFolder(settingsFolder))) return palettes;
    // The result can be ignored: a failed read leaves the slot the empty vector it started as.
    for (int i = 0; i < kPaletteSlots; ++i) OpenPalette(PalettePath(settingsFolder, i), palettes[size_t(i)]);
    return palettes;
}

bool SavePaletteSlot(const fs::path& settingsFolder, int index, const std::vector<CMangaPalette>& palette) {
    const fs::path path = PalettePath(settingsFolder, index);
    if (path.empty()) return false;
    if (!palette.empty()) return SavePalette(path, palette);
    std::error_code ec;
    // Removing a file that is not there sets no error, so an already empty slot counts as saved.
    fs::remove(path, ec);
    return !ec;
}

bool SavePalettes(const fs::path& settingsFolder, const TPaletteSlots& palettes) {
    if (!MakeFolder(PaletteFolder(settingsFolder))) return false;
    bool all = true;
    // The call stands before `&& all` so that one failed slot does not keep the later ones from
    // being written.
    for (int i = 0; i < kPaletteSlots; ++i)
        all = SavePaletteSlot(settingsFolder, i, palettes[size_t(i)]) && all;
    return all;
}

} // namespace kiln
