/*
 * Turns wide strings into glyph coverage and puts it on one of three kinds of image. A string call
 * sets the style, walks the characters, measuring and perhaps drawing each, then releases the
 * style. Measuring runs the same path with a null target, so measured and drawn boxes come from
 * one calculation. The style is a chain of faces used under the font lock; the chain pointer is
 * null whenever no usable style is set, and the character code tests it before loading a glyph.
 */
#include "core/engine/text_render.h"

#include "core/engine/east_asian_width.h"

#include <algorithm>
#include <type_traits>

namespace kiln {

namespace {

// Interface labels of the stock faces are this many pixels tall.
constexpr int kDefaultGuiHeight = 12;
constexpr int kSystemHeight = 16;
// Characters starting this far out lie outside every image; a string stops there, so that no
// position can overflow.
constexpr int64_t kFarPosition = int64_t{1} << 30;

// Looks at the second unit only when the first is not the terminator, so it does not read past the
// string's end. A surrogate without its partner is returned as it is and counts as one unit.
char32_t FirstCharacter(const wchar_t* text, int* units) {
    const char32_t c = char32_t(text[0]);
    const char32_t next = c ? char32_t(text[1]) : 0;
    if (c >= 0xD800 && c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
        *units = 2;
        // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
    }
    *units = 1;
    return c;
}

void PutCoverage(CImage32* dst, int x, int y, uint8_t coverage, TBpp32 color) {
    dst->PixelSetDA(x, y, color, coverage);
}

// Two half-covered glyphs on one pixel give (255 * 128 + 127 * 128) / 255 = 191, so the sum cannot
// pass 255. The colour is ignored, as a mask holds coverage alone.
void PutCoverage(CImage8* dst, int x, int y, uint8_t coverage, TBpp32) {
    // Overlapping glyphs unite their coverage, as ink on ink; most pixels have none yet.
    if (TBpp8* p = dst->PixelAddress(x, y))
        p->v = p->v ? uint8_t((255 * coverage + (255 - coverage) * p->v) / 255) : coverage;
}

void PutCoverage(CImage1* dst, int x, int y, uint8_t coverage, TBpp32) {
    if (coverage >= 128) dst->PixelSet(x, y, Bpp1(1));
}

} // namespace

void CTextRender::Clear() {
    ReleaseStyle();
    clip = nullptr;
    set_ = {};
}

void CTextRender::SetFont(const std::wstring& name, uint32_t charset) {
    set_.face = name;
    set_.charset = charset;
}

// The stock faces have fixed heights, so the character size counts only for a face set by name.
int CTextRender::LineHeight() const {
    return set_.fontKind == TextRenderDefaultGui ? kDefaultGuiHeight
           : set_.fontKind == TextRenderSystem   ? kSystemHeight
                                                 : set_.charSize;
}

// Dropping the old style first means that a refused height leaves the chain null; characters then
// measure with no advance and nothing is drawn.
bool CTextRender::SetStyle() {
    ReleaseStyle();
    std::wstring name = set_.fontKind == TextRenderFontFace ? set_.face : std::wstring();
    verticalStyle_ = set_.vertical;
    if (!name.empty() && name[0] == L'@') {
        name.erase(0, 1);
        verticalStyle_ = true;
    }
    const int height = LineHeight();
    if (height < 1 || height > kMaxCellHeight) return false;
    // The chain is kept by address and its faces are resized in place, so the lock must be taken
    // before the lookup and held for as long as the chain is used.
    lock_ = FontLock();
    chain_ = &FindFontChain(name, set_.charset == kShiftJisCharset,
                            set_.bold || set_.fontKind == TextRenderSystem, set_.italic);
    cellHeight_ = height;
    baseline_ = 0;
    for (CFontFace* f : *chain_)
        if (f->SetCellHeight(cellHeight_)) {
            primary_ = f;
            baseline_ = f->Ascent();
            return true;
        }
    // No face can be used: nothing is drawn, but lines keep their height.
    primary_ = nullptr;
    return true;
}

// The pointers are cleared before the lock goes, so none outlives it. Calling this again without a
// style does nothing.
void CTextRender::ReleaseStyle() {
    chain_ = nullptr;
    primary_ = nullptr;
    if (lock_.owns_lock()) lock_.unlock();
}

CTextRender::TLoadedChar CTextRender::LoadCharacter(char32_t c, bool mono) {
    TLoadedChar out;
    if (!primary_) return out;
    // SetStyle stops sizing at the first face that accepts the height, so a fallback face further
    // down the chain has to be sized here before its glyph is measured.
    for (CFontFace* f : *chain_)
        if (f->HasChar(c) && f->SetCellHeight(cellHeight_)) {
            out.face = f;
            break;
        }
    // A character no face has is drawn as the main face's missing-glyph box.
    if (!out.face) out.face = primary_;
    if (!out.face->SetCellHeight(cellHeight_)) return out;
    out.upright = verticalStyle_ && IsWideChar(c);
    out.glyph = out.face->GlyphIndex(c, out.upright);
    out.advance = out.face->Advance(out.glyph, mono);
    return out;
}

template <class Target>
void CTextRender::DrawGlyph(Target* dst, const TLoadedChar& ch, bool mono, int x, int y) {
    const FT_GlyphSlot slot = ch.face ? ch.face->LoadGlyph(ch.glyph, mono) : nullptr;
    if (!slot || FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool bits = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!bits && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    // The glyph's top-left in the upright cell; an upright character in vertical setting is
    // centred across the column.
    const int left = slot->bitmap_left + (ch.upright ? (cellHeight_ - ch.advance) / 2 : 0);
    // bitmap_top counts upwards from the baseline, while rows count down from the cell's top:
    // baseline 14 and bitmap_top 11 put the first row at 3.
    const int top = baseline_ - slot->bitmap_top;
    for (unsigned r = 0; r < bitmap.rows; ++r) {
        // FreeType's pitch is signed; without the 64-bit widening, a negative one would be
        // converted to unsigned in the product.
        const uint8_t* row = bitmap.buffer + int64_t(r) * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            // One-bit rows are packed with the leftmost pixel in the highest bit: column 10 is in
            // byte 1, shifted right by 5.
            const uint8_t coverage = bits ? ((row[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0) : row[col];
            if (!coverage) continue;
            const int gx = left + int(col), gy = top + int(r);
            // In a cell 16 high, glyph pixel (3, 2) lands at (x + 2, y + 12): the glyph's
            // rightward direction becomes up and its downward direction becomes right.
            if (ch.upright) // turned a quarter counter-clockwise within the cell
                PutCoverage(dst, x + gy, y + cellHeight_ - 1 - gx, coverage, set_.color);
            else
                PutCoverage(dst, x + gx, y + gy, coverage, set_.color);
        }
    }
}

// Position and thickness come from the main face even under a fallback character, so the line
// stays level along mixed text.
template <class Target> void CTextRender::DrawLines(Target* dst, int x, int y, int width) {
    if (!primary_) return;
    auto line = [&](int top, int thickness) {
        for (int j = 0; j < thickness; ++j)
            for (int i = 0; i < width; ++i) PutCoverage(dst, x + i, y + top + j, 255, set_.color);
    };
    int top, thickness;
    if (set_.underline) {
        primary_->UnderlineLine(top, thickness);
        line(top, thickness);
    }
    if (set_.strikeOut) {
        primary_->StrikeOutLine(top, thickness);
        line(top, thickness);
    }
}

template <class Target>
bool CTextRender::DrawCharOn(Target* dst, const wchar_t* text, int x, int y, bool setStyle, NRECT* box,
                             bool draw) {
    if (setStyle) SetStyle();
    int units;
    const char32_t c = FirstCharacter(text, &units);
    const bool mono = !set_.antiAlias || std::is_same_v<Target, CImage1>;
    const TLoadedChar loaded = chain_ ? LoadCharacter(c, mono) : TLoadedChar();
    const NRECT cell(x, y, loaded.advance, chain_ ? cellHeight_ : LineHeight());
    if (box) *box = cell;
    // The clip is tested against the whole cell, and only after the box is reported, so a clipped
    // character still moves the pen.
    if (dst && draw && (!clip || clip->Inside(cell))) {
        DrawGlyph(dst, loaded, mono, x, y);
        DrawLines(dst, x, y, loaded.advance);
    }
    return true;
}

template <class Target>
void CTextRender::DrawStringOn(Target* dst, const wchar_t* text, int x, int y, NRECT* box, bool draw) {
    NRECT covered;
    // Set once here, so the characters below pass false for setStyle. The release at the end also
    // drops a style the caller had set before.
    SetStyle();
    if (!text || !*text) {
        covered.Set(x, y, 1, chain_ ? cellHeight_ : LineHeight());
    } else {
        int64_t pen = x;
        for (int units; *text && pen > -kFarPosition && pen < kFarPosition; text += units) {
            NRECT cell;
            FirstCharacter(text, &units);
            DrawCharOn(dst, text, int(pen), y, false, &cell, draw);
            // A margin of 0 or more belongs to the cell, a negative one only pulls the pen back.
            // With advance 12, margin 3 gives a 15-wide cell and a step of 15; margin -3 gives a
            // 12-wide cell and a step of 9, so the box still holds the last character whole.
            if (set_.charMargin >= 0) cell.width += set_.charMargin;
            covered.Add(cell);
            pen += int64_t(cell.width) + (set_.charMargin < 0 ? set_.charMargin : 0);
        }
    }
    ReleaseStyle();
    if (box) *box = covered;
}

template <class Target>
void CTextRender::DrawStringAlignOn(Target* dst, const wchar_t* text, const NRECT& frame,
                                    TTextRenderAlign align, NRECT* box) {
    NRECT size;
    MeasureString(text, 0, 0, &size);
    int x = frame.x, y = frame.y;
    // Align 5 is right and middle: a 30 x 10 text in a 100 x 20 frame at the origin goes to (70,
    // 5). A text wider than the frame gets an x left of it when centred or right-aligned.
    if (align % 3 == 1)
        x = frame.x + frame.width / 2 - size.width / 2;
    else if (align % 3 == 2)
        x = frame.x + frame.width - size.width;
    if (align >= 3 && align <= 5)
        y = frame.y + frame.height / 2 - size.height / 2;
    else if (align >= 6 && align <= 8)
        y = frame.y + frame.height - size.height;
    DrawStringOn(dst, text, x, y, box, true);
}

#define KILN_TEXT_RENDER_TARGET(Target)                                                                      \
    template bool CTextRender::DrawCharOn(Target*, const wchar_t*, int, int, bool, NRECT*, bool);            \
    template void CTextRender::DrawStringOn(Target*, const wchar_t*, int, int, NRECT*, bool);                \
    template void CTextRender::DrawStringAlignOn(Target*, const wchar_t*, const NRECT&, TTextRenderAlign,    \
                                                 NRECT*);
// The template bodies are in this source file while the header's inline wrappers call them from
// elsewhere, so a new target type needs its own line here or its calls fail to link.
KILN_TEXT_RENDER_TARGET(CImage32)
KILN_TEXT_RENDER_TARGET(CImage8)
KILN_TEXT_RENDER_TARGET(CImage1)
#undef KILN_TEXT_RENDER_TARGET

} // namespace kiln
