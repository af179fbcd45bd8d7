/*
 * Turns a face name and style into an ordered chain of font faces, and sizes, measures and loads
 * glyphs from them. FindFontChain describes the wish as a fontconfig pattern, has the installed
 * fonts sorted against it, thins them out in ChainFonts and remembers the result; a CFontFace
 * opens its file on first use. Chains share faces owned by one process-wide cache, so a size set
 * through one chain is seen through the others, and SetCellHeight has to succeed before glyphs are
 * loaded or measured. A changed fontconfig configuration or ResetFontCache destroys the faces, and
 * with them the chains and pointers handed out before.
 */
#include "core/engine/font_faces.h"

#include "core/base/text_convert.h"

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace kiln {

namespace {

// Faces of Japanese Windows that documents name; they mean a Japanese face of the same kind.
// Their Latin letters are proportional except in the fixed-pitch Gothic and Mincho, so a
// substitute for one of the others must be proportional too, or "Hello" is set in the wide
// even cells of a fixed face.
struct TWindowsFace {
    const wchar_t* name;
    const char* generic;
    bool fixedPitch;
};
// Names are compared exactly, so the ASCII and the Japanese spelling of a face each need a row.
constexpr TWindowsFace kWindowsJapaneseFaces[] = {
    {L"MS UI Gothic", "sans-serif", false},
    {L"MS Gothic", "sans-serif", true},
    {L"MS PGothic", "sans-serif", false},
    {L"ＭＳ ゴシック", "sans-serif", true},
    {L"ＭＳ Ｐゴシック", "sans-serif", false},
    {L"Meiryo", "sans-serif", false},
    {L"Meiryo UI", "sans-serif", false},
    {L"メイリオ", "sans-serif", false},
    {L"Yu Gothic", "sans-serif", false},
    {L"Yu Gothic UI", "sans-serif", false},
    {L"游ゴシック", "sans-serif", false},
    {L"MS Mincho", "serif", true},
    {L"MS PMincho", "serif", false},
    {L"ＭＳ 明朝", "serif", true},
    {L"ＭＳ Ｐ明朝", "serif", false},
    {L"Yu Mincho", "serif", false},
    {L"游明朝", "serif", false},
};

struct TFontCache {
    FT_Library library = nullptr;
    // The fontconfig set the chains were found in.
    FcConfig* config = nullptr;
    // Keyed by file, face index and synthesised styles, so that chains for different names share
    // one loaded face.
    std::map<std::string, std::unique_ptr<CFontFace>> faces;
    // Chains hold plain pointers into faces. A std::map does not move its elements on insertion,
    // so references returned by FindFontChain survive later lookups until Clear.
    std::map<std::wstring, TFontChain> chains;

    ~TFontCache() {
        // The faces have to go before the library, because closing FreeType frees the faces still
        // open in it and their destructors would then release them again.
        Clear();
        if (library) FT_Done_FreeType(library);
    }
    void Clear() {
        chains.clear();
        faces.clear();
        config = nullptr;
    }
};

std::recursive_mutex g_fontMutex;

TFontCache& Cache() {
    static TFontCache cache;
    return cache;
}

// What a face name asks fontconfig for.
struct TFaceRequest {
    FcPattern* pattern = nullptr;
    bool japanese = false;
    // Text asks for a variable-pitch face; only Windows' fixed-pitch faces ask for their kind.
    bool variablePitch = true;
};

// The caller owns the returned pattern and must destroy it. An empty family asks for plain
// sans-serif, and a name outside the table gets no generic, which leaves its substitute to
// fontconfig's rules. "MS Mincho" asks for that name, then "serif", in Japanese, with
// variablePitch false.
TFaceRequest RequestPattern(const std::wstring& family, bool japanese, bool bold, bool italic) {
    TFaceRequest request;
    request.pattern = FcPatternCreate();
    request.japanese = japanese;
    const char* generic = "sans-serif";
    if (!family.empty()) {
        FcPatternAddString(request.pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(unicode_to_utf8(family).c_str()));
        generic = nullptr;
        for (const TWindowsFace& face : kWindowsJapaneseFaces)
            if (family == face.name) {
                generic = face.generic;
                request.japanese = true;
                request.variablePitch = !face.fixedPitch;
            }
    }
    FcPattern* pattern = request.pattern;
    if (generic) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    if (request.japanese) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    return request;
}

// A font may carry several family names, for instance one per language, so each is tried. This is
// how ChainFonts tells an installed face from a substitute.
bool NamesFamily(FcPattern* font, const std::wstring& family) {
    const std::string name = unicode_to_utf8(family);
    FcChar8* value = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &value) == FcResultMatch; ++n)
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(name.c_str())) == 0) return true;
    return false;
}

bool VariablePitch(FcPattern* font) {
    // The starting value stands when the font states no spacing, so such a font counts as
    // proportional.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    return spacing == FC_PROPORTIONAL;
}

bool CoversJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// The fonts a chain is made of, best first. A face installed under the name asked for is
// used whatever its pitch. A substitute is fontconfig's choice, except that a request for
// variable pitch takes the best variable-pitch face (of Japanese, when Japanese is asked for)
// ahead of fixed-pitch faces fontconfig ranks higher. After the first, a font is kept only
// when it adds characters.
std::vector<FcPattern*> ChainFonts(FcFontSet* sorted, const std::wstring& family,
                                   const TFaceRequest& request) {
    std::vector<FcPattern*> fonts;
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        FcBool scalable = FcFalse;
        FcChar8* file = nullptr;
        // FindFontChain builds a string from the file name without testing it again, so a font
        // lacking one must be dropped here.
        if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetBool(sorted->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
            fonts.push_back(sorted->fonts[i]);
    }
    if (fonts.empty()) return fonts;
    if (request.variablePitch && (family.empty() || !NamesFamily(fonts.front(), family))) {
        const auto best = std::find_if(fonts.begin(), fonts.end(), [&](FcPattern* font) {
            return VariablePitch(font) && (!request.japanese || CoversJapanese(font));
        });
        // Moves the chosen face to the front and keeps the order of the rest: A B C with C chosen
        // becomes C A B.
        if (best != fonts.end()) std::rotate(fonts.begin(), best, best + 1);
    }
    // The patterns kept are borrowed from sorted, so they must be used before that set is
    // destroyed.
    std::vector<FcPattern*> kept;
    FcCharSet* covered = FcCharSetCreate();
    for (FcPattern* font : fonts) {
        FcCharSet* charset = nullptr;
        FcPatternGetCharSet(font, FC_CHARSET, 0, &charset);
        // The first font stays even without a character set. Later ones must add something: with a
        // and b covered, a font of b alone is dropped and one of b and c is kept.
        if (!kept.empty() && (!charset || FcCharSetIsSubset(charset, covered))) continue;
        if (charset) FcCharSetMerge(covered, charset, nullptr);
        kept.push_back(font);
    }
    FcCharSetDestroy(covered);
    return kept;
}

} // namespace

// Opens nothing yet. The character set is copied because the fontconfig set it comes from is
// destroyed once the chain is built.
CFontFace::CFontFace(FT_Library library, std::string file, int index, FcCharSet* charset, bool embolden,
                     bool oblique)
    : library_(library), file_(std::move(file)), index_(index),
      charset_(charset ? FcCharSetCopy(charset) : nullptr), embolden_(embolden), oblique_(oblique) {}

CFontFace::~CFontFace() {
    // The shaper holds its own reference to the FreeType face, so both have to be released for the
    // face to be freed.
    if (shaper_) hb_font_destroy(shaper_);
    if (face_) FT_Done_Face(face_);
    if (charset_) FcCharSetDestroy(charset_);
}

// The file is tried once and the outcome remembered. Until then HasChar answers from fontconfig's
// character set; after a failure that set is dropped, so HasChar turns false and a search along
// the chain can move on to the next face.
bool CFontFace::Usable() {
    if (!tried_) {
        tried_ = true;
        if (!Load()) {
            if (face_) FT_Done_Face(face_);
            face_ = nullptr;
            if (charset_) FcCharSetDestroy(charset_);
            charset_ = nullptr;
        }
    }
    return face_ != nullptr;
}

// Picks the first vertical metrics with a positive height. The OS/2 descent counts downwards as a
// positive number and is added, while the other descenders are normally negative and are
// subtracted. An OS/2 version of 0xFFFF is FreeType's sign for a missing table.
bool CFontFace::Load() {
    if (FT_New_Face(library_, file_.c_str(), index_, &face_) != 0 || !FT_IS_SCALABLE(face_)) return false;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    if (os2 && os2->version != 0xFFFF && int64_t(os2->usWinAscent) + os2->usWinDescent > 0) {
        ascentUnits_ = os2->usWinAscent;
        cellUnits_ = int64_t(os2->usWinAscent) + os2->usWinDescent;
    } else if (hhea && int64_t(hhea->Ascender) - hhea->Descender > 0) {
        ascentUnits_ = hhea->Ascender;
        cellUnits_ = int64_t(hhea->Ascender) - hhea->Descender;
    } else if (int64_t(face_->ascender) - face_->descender > 0) {
        ascentUnits_ = face_->ascender;
        cellUnits_ = int64_t(face_->ascender) - face_->descender;
    } else {
        // Without usable metrics the em square is the cell, four fifths of it above the baseline:
        // 800 of 1000 units.
        cellUnits_ = face_->units_per_EM;
        ascentUnits_ = cellUnits_ * 4 / 5;
    }
    if (cellUnits_ <= 0) return false;
    // HarfBuzz shares the FreeType face for its glyph lookups.
    shaper_ = hb_ft_font_create_referenced(face_);
    return true;
}

bool CFontFace::SetCellHeight(int cellHeight) {
    if (!Usable()) return false;
    if (cellHeight == cellHeight_) return true;
    // Cleared before the checks, so a refused size leaves the face unsized: LoadGlyph then returns
    // null and no advance of the old size remains.
    cellHeight_ = 0;
    advances_.clear();
    if (cellHeight < 1 || cellHeight > kMaxCellHeight) return false;
    // The em size in 26.6 pixels that makes the cell cellHeight tall.
    const double em = double(cellHeight) * face_->units_per_EM / double(cellUnits_) * 64.0;
    if (!(em >= 1.0 && em < double(int64_t{1} << 30))) return false;
    if (FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(em)), 72, 72) != 0) return false;
    cellHeight_ = cellHeight;
    // In the same example an ascent of 900 units becomes 36 pixels. The clamp keeps the baseline
    // inside the cell.
    ascent_ = int(std::clamp<int64_t>(std::llround(double(cellHeight) * ascentUnits_ / double(cellUnits_)), 0,
                                      cellHeight));
    return true;
}

int CFontFace::Scaled(int64_t units) const {
    return int(std::llround(double(units) * cellHeight_ / double(cellUnits_)));
}

// Needs a loaded and sized face. With an ascent of 36, a position of -3 and a thickness of 2
// pixels, top is 36 + 3 - 1 = 38.
void CFontFace::UnderlineLine(int& top, int& thickness) const {
    thickness = std::max(1, Scaled(face_->underline_thickness));
    // The post table's position is the line's centre below the baseline.
    top = ascent_ - Scaled(face_->underline_position) - thickness / 2;
}

void CFontFace::StrikeOutLine(int& top, int& thickness) const {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        thickness = std::max(1, Scaled(os2->yStrikeoutSize));
        // The OS/2 position is the top edge of the stroke, so half the thickness is not taken off
        // as it is for the underline.
        top = ascent_ - Scaled(os2->yStrikeoutPosition);
    } else {
        thickness = std::max(1, Scaled(face_->underline_thickness));
        // Without a strike-out size the line sits a third of the ascent above the baseline: 24
        // pixels down for an ascent of 36.
        top = ascent_ - ascent_ / 3;
    }
}

unsigned CFontFace::GlyphIndex(char32_t c, bool vertical) {
    if (!Usable()) return 0;
    const unsigned nominal = FT_Get_Char_Index(face_, c);
    if (!vertical || nominal == 0) return nominal;
    // Vertical forms do not depend on the size, so these entries outlive SetCellHeight, unlike the
    // advances.
    if (auto it = verticalGlyphs_.find(c); it != verticalGlyphs_.end()) return it->second;
    // Shaping top to bottom applies the face's vertical substitutions; 'vrt2' is asked for
    // too, for faces that keep their vertical forms only there.
    hb_buffer_t* buffer = hb_buffer_create();
    const uint32_t codepoint = c;
    hb_buffer_add_codepoints(buffer, &codepoint, 1, 0, 1);
    // Set ahead of the guess, which fills in only what is still unset and would otherwise choose
    // the direction from the script.
    hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
    hb_buffer_guess_segment_properties(buffer);
    const hb_feature_t features[] = {{HB_TAG('v', 'e', 'r', 't'), 1, 0, ~0u},
                                     {HB_TAG('v', 'r', 't', '2'), 1, 0, ~0u}};
    hb_shape(shaper_, buffer, features, 2);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    // Anything but a single real glyph falls back to the upright form, since callers expect one
    // glyph per character.
    const unsigned glyph = count == 1 && info[0].codepoint != 0 ? info[0].codepoint : nominal;
    hb_buffer_destroy(buffer);
    verticalGlyphs_.emplace(c, glyph);
    return glyph;
}

// The result is the face's one glyph slot, overwritten by the next load, so it must be used up
// before another glyph of this face is loaded or measured.
FT_GlyphSlot CFontFace::LoadGlyph(unsigned glyph, bool mono) {
    if (!cellHeight_) return nullptr;
    // Embedded bitmaps are skipped because slanting and emboldening here work on outlines.
    const FT_Int32 flags = FT_LOAD_NO_BITMAP | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(face_, glyph, flags) != 0 || face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return nullptr;
    if (oblique_) FT_GlyphSlot_Oblique(face_->glyph);
    if (embolden_) FT_GlyphSlot_Embolden(face_->glyph);
    return face_->glyph;
}

int CFontFace::Advance(unsigned glyph, bool mono) {
    const uint64_t key = uint64_t(glyph) << 1 | uint64_t(mono);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    const FT_GlyphSlot slot = LoadGlyph(glyph, mono);
    // Rounds 26.6 to whole pixels: 650 gives 10 and 672, exactly 10.5, gives 11. The width
    // includes what emboldening adds, because the slot comes from LoadGlyph.
    const int advance = slot ? int((slot->advance.x + 32) >> 6) : 0;
    advances_.emplace(key, advance);
    return advance;
}

// The lock lasts as long as the returned object, so callers must keep it in a variable; a
// discarded result unlocks at once.
std::unique_lock<std::recursive_mutex> FontLock() {
    return std::unique_lock<std::recursive_mutex>(g_fontMutex);
}

// Does not lock by itself: the caller holds FontLock() for the call and for as long as it uses the
// chain.
const TFontChain& FindFontChain(const std::wstring& family, bool japanese, bool bold, bool italic) {
    TFontCache& cache = Cache();
    FcConfig* config = FcConfigGetCurrent();
    if (config != cache.config) {
        cache.Clear();
        cache.config = config;
    }
    // The line break parts the name from the three style digits: bold "Meiryo" without the other
    // two is "Meiryo", a break, then "010".
    const std::wstring key =
        family + L'\n' + wchar_t(L'0' + japanese) + wchar_t(L'0' + bold) + wchar_t(L'0' + italic);
    if (auto it = cache.chains.find(key); it != cache.chains.end()) return it->second;
    // Entered before anything can fail, so an empty chain is remembered too and stays until the
    // cache is cleared.
    TFontChain& chain = cache.chains[key];
    if (!cache.library && FT_Init_FreeType(&cache.library) != 0) {
        cache.library = nullptr;
        return chain;
    }

    const TFaceRequest request = RequestPattern(family, japanese, bold, italic);
    // Both substitutions have to precede the sort, which expects a pattern completed by the
    // configuration's rules and the default values.
    FcConfigSubstitute(config, request.pattern, FcMatchPattern);
    FcDefaultSubstitute(request.pattern);
    FcResult result;
    // Untrimmed, so that a variable-pitch face of the same characters as a fixed one is there.
    FcFontSet* sorted = FcFontSort(config, request.pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(request.pattern);
    for (FcPattern* font : ChainFonts(sorted, family, request)) {
        FcChar8* file = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcCharSet* charset = nullptr;
        FcPatternGetString(font, FC_FILE, 0, &file);
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FcPatternGetCharSet(font, FC_CHARSET, 0, &charset);
        // Styles are synthesised per font, so a chain may mix real and imitated bold. A font of
        // unknown weight counts as regular and is emboldened; one that is already oblique is not
        // slanted again.
        const bool embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
        const bool oblique = italic && slant == FC_SLANT_ROMAN;
        const std::string faceKey = std::string(reinterpret_cast<const char*>(file)) + '\n' +
                                    std::to_string(index) + (embolden ? "b" : "") + (oblique ? "i" : "");
        auto& face = cache.faces[faceKey];
        if (!face)
            face = std::make_unique<CFontFace>(cache.library, reinterpret_cast<const char*>(file), index,
                                               charset, embolden, oblique);
        chain.push_back(face.get());
    }
    if (sorted) FcFontSetDestroy(sorted);
    return chain;
}

void ResetFontCache() {
    // Chains and faces obtained earlier are dangling after this, so users must look them up again.
    auto lock = FontLock();
    Cache().Clear();
}

} // namespace kiln
