#pragma once
// The faces text is drawn with. fontconfig chooses the installed face for a face name (a
// substitute of variable pitch where the name is not installed, as text asks for), followed
// by the faces that fill in the characters it lacks in fontconfig's order; FreeType loads and
// sizes them, synthesising bold and italic where the chosen face has neither; HarfBuzz finds
// their vertical forms. Faces are loaded once per process and kept. One lock guards all of it:
// whoever looks up, measures or draws holds FontLock().
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace kiln {

// The largest cell height a face is sized to: a character as tall as the largest page.
constexpr int kMaxCellHeight = 32760;

// One face of a chain: a font file and face index with the styles it has to synthesise.
class CFontFace {
public:
    CFontFace(FT_Library library, std::string file, int index, FcCharSet* charset, bool embolden,
              bool oblique);
    ~CFontFace();
    CFontFace(const CFontFace&) = delete;
    CFontFace& operator=(const CFontFace&) = delete;

    // False when the file cannot be loaded; such a face covers no character.
    bool Usable();
    bool HasChar(char32_t c) const { return charset_ && FcCharSetHasChar(charset_, c); }
    // Sizes the face so that its ascent and descent (OS/2 Windows metrics, else hhea) together
    // are cellHeight pixels. False when FreeType cannot take that size.
    bool SetCellHeight(int cellHeight);
    // At the current size: the baseline's distance from the top of the cell, and the lines of
    // underline and strike-out as (top below the cell top, thickness), in pixels.
    int Ascent() const { return ascent_; }
    void UnderlineLine(int& top, int& thickness) const;
    void StrikeOutLine(int& top, int& thickness) const;
    // The glyph of c, or its vertical form ('vert', 'vrt2') where the face has one.
    unsigned GlyphIndex(char32_t c, bool vertical);
    // Loads a glyph at the current size as an outline hinted for mono or grey rendering, with
    // the synthesised styles applied; null when FreeType refuses it.
    FT_GlyphSlot LoadGlyph(unsigned glyph, bool mono);
    // The glyph's advance in whole pixels at the current size, as loaded above (0 when it
    // cannot be loaded). Remembered per size: text is measured before it is drawn.
    int Advance(unsigned glyph, bool mono);

private:
    bool Load();
    // Pixels of a length in font units at the current size, rounded.
    int Scaled(int64_t units) const;

    FT_Library library_;
    std::string file_;
    int index_;
    FcCharSet* charset_;
    bool embolden_;
    bool oblique_;
    bool tried_ = false;
    FT_Face face_ = nullptr;
    hb_font_t* shaper_ = nullptr;
    // Ascent and ascent + descent in font units.
    int64_t ascentUnits_ = 0;
    int64_t cellUnits_ = 0;
    int cellHeight_ = 0;
    int ascent_ = 0;
    std::unordered_map<char32_t, unsigned> verticalGlyphs_;
    // Advances at cellHeight_, by glyph index x 2 + mono.
    std::unordered_map<uint64_t, int> advances_;
};

using TFontChain = std::vector<CFontFace*>;

// The lock under which every call below and every use of a CFontFace happens. Recursive, so a
// renderer drawing labels inside another's string does not wait on itself.
std::unique_lock<std::recursive_mutex> FontLock();

// The chain for a face name: the face fontconfig matches first, then the others in its order
// that add characters. A substitute for a name that is not installed is of variable pitch
// where one is (Windows' fixed-pitch Japanese faces take a fixed-pitch one). japanese prefers
// faces for Japanese (names of Windows' Japanese faces do too); bold and italic ask for those
// styles. Never empty while any scalable face is installed; an empty chain draws nothing.
const TFontChain& FindFontChain(const std::wstring& family, bool japanese, bool bold, bool italic);

// Forgets every chain and face, so that the next lookup reads fontconfig's current set.
void ResetFontCache();

} // namespace kiln
