#pragma once
// The canvas sizes the new-document dialog offers: at most 32 presets, the most recent first,
// kept in "style.xml" in the settings folder. The main window adds the size of every document
// made through the dialog; the dialog removes presets on request.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kiln {

struct TMangaStyle {
    enum TUnit : int32_t { UnitPixel = 0, UnitCm = 1, UnitInch = 2 };

    double width = 0.0;
    double height = 0.0;
    int32_t widthUnit = UnitPixel;
    int32_t heightUnit = UnitPixel;
    int32_t dpi = 0;
};

class CMangaStyles {
public:
    static constexpr int kMaxStyles = 32;

    // Appends the presets of the file in file order; a file that cannot be read, is not
    // well-formed or has no root "Styles" adds nothing. A preset whose width, height or dpi is
    // not a finite number is skipped; an empty or missing size is 512 and an empty dpi 600.
    void Open(const std::filesystem::path& path);
    // Writes the whole list, replacing the file only once the new one is complete; false, and
    // the old file kept, when that fails.
    bool Save(const std::filesystem::path& path) const;

    // Sizes within 0.01 of each other, the same units and the same dpi.
    static bool SameStyle(const TMangaStyle* a, const TMangaStyle* b);
    // Puts the preset first. True when it was new (the oldest is dropped beyond 32); false when
    // an equal preset was there, which moves to the front with the new values.
    bool Add(const TMangaStyle* style);
    // An index outside the list does nothing.
    void Remove(int index);

    int Count() const { return int(m_styles.size()); }
    const TMangaStyle& operator[](int index) const { return m_styles[size_t(index)]; }

private:
    std::vector<TMangaStyle> m_styles;
};

} // namespace kiln
