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
    for (int i = 0; i < kPaletteSlots; ++i) OpenPalette(PalettePath(settingsFolder, i), palettes[size_t(i)]);
    return palettes;
}

bool SavePalettes(const fs::path& settingsFolder, const TPaletteSlots& palettes) {
    if (!MakeFolder(PaletteFolder(settingsFolder))) return false;
    bool all = true;
    for (int i = 0; i < kPaletteSlots; ++i) {
        const fs::path path = PalettePath(settingsFolder, i);
        if (!palettes[size_t(i)].empty()) {
            all = SavePalette(path, palettes[size_t(i)]) && all;
            continue;
        }
        std::error_code ec;
        fs::remove(path, ec);
        all = !ec && all;
    }
    return all;
}

} // namespace kiln
