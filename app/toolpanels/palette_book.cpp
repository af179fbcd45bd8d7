/*
 * Loads the palette slots, writes them back and converts swatch texts to a colour. Load resets the
 * held and edited flags, and Save consults both through Held to decide which slots to pass over.
 */
#include "app/toolpanels/palette_book.h"

#include "core/base/number_text.h"
#include "core/base/text_convert.h"

#include <system_error>

namespace kiln {
namespace fs = std::filesystem;

void CPaletteBook::Load(const fs::path& settingsFolder) {
    m_palettes = OpenPalettes(settingsFolder);
    for (int i = 0; i < kPaletteSlots; ++i) {
        std::error_code ec;
        m_held[size_t(i)] = m_palettes[size_t(i)].empty() && fs::exists(PalettePath(settingsFolder, i), ec);
        m_edited[size_t(i)] = false;
    }
}

bool CPaletteBook::Save(const fs::path& settingsFolder) const {
    std::error_code ec;
    fs::create_directories(settingsFolder / "palette", ec);
    bool all = true;
    for (int i = 0; i < kPaletteSlots; ++i) {
        if (Held(i)) continue;
        // The call stands before `&& all`, so one slot's failure does not keep the later slots
        // from being written.
        all = SavePaletteSlot(settingsFolder, i, m_palettes[size_t(i)]) && all;
    }
    return all;
}

TBpp32 ChannelsFromTexts(TBpp32 colour, const std::array<std::wstring, 3>& texts) {
    uint8_t* channels[3] = {&colour.r, &colour.g, &colour.b};
    for (size_t i = 0; i < texts.size(); ++i) {
        int value = 0;
        // Texts "10", "x", "30" change red to 10 and leave green and blue alone.
        if (!ParseInt(unicode_to_utf8(texts[i]), value)) break;
        *channels[i] = static_cast<uint8_t>(value);
    }
    return colour;
}

} // namespace kiln
