#pragma once
// The palette panel's six palettes as they live between start and exit: read once from their
// files, edited in memory, written back at exit. A file that exists but gave no swatch (damaged,
// foreign, or every entry unreadable) is held: it is neither rewritten nor removed at exit unless
// its slot was edited, so a file the program could not read is never lost to an empty palette.
// Also the rule by which the swatch dialog's texts become a colour.
#include "core/fileio/palette_slots.h"

#include <array>
#include <filesystem>
#include <string>

namespace kiln {

class CPaletteBook {
public:
    // Reads the six files (making the "palette" folder when missing).
    void Load(const std::filesystem::path& settingsFolder);
    // Writes every edited or readable slot, removes the files of empty ones, keeps held files.
    // True when every written slot reached the disk.
    bool Save(const std::filesystem::path& settingsFolder) const;

    std::vector<CMangaPalette>& Palette(int slot) { return m_palettes[size_t(slot)]; }
    const std::vector<CMangaPalette>& Palette(int slot) const { return m_palettes[size_t(slot)]; }
    // Any change to a slot's swatches (added, edited, removed, moved).
    void MarkEdited(int slot) { m_edited[size_t(slot)] = true; }
    bool Held(int slot) const { return m_held[size_t(slot)] && !m_edited[size_t(slot)]; }

private:
    TPaletteSlots m_palettes;
    std::array<bool, kPaletteSlots> m_held{};
    std::array<bool, kPaletteSlots> m_edited{};
};

// The dialog's red, green and blue texts taken in that order over `colour`: each whole number is
// stored modulo 256 (300 gives 44, -1 gives 255); the first text that is not a whole number
// stops the conversion, and it and the channels after it keep their values.
TBpp32 ChannelsFromTexts(TBpp32 colour, const std::array<std::wstring, 3>& texts);

} // namespace kiln
