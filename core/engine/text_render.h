#pragma once
// Draws text into an image one character at a time and reports the box it covered: text
// objects measure and draw their lines with it, panels and rulers their labels. Each character
// advances by its own width plus the character margin, without kerning; every line is exactly
// the character size tall, whatever the face. Characters the face lacks come from the next face
// that has them. Targets: a 32-bit image (the colour composited by coverage), an 8-bit coverage
// mask (255 = ink), or a 1-bit image (set = ink).
#include "core/base/nrect.h"
#include "core/engine/font_faces.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace kiln {

// Which face the renderer takes: the stock interface face, the stock system face (bold), or
// the face set by SetFont.
enum TTextRenderFont : int32_t {
    TextRenderDefaultGui = 0,
    TextRenderSystem = 1,
    TextRenderFontFace = 2,
};

// Placement in a frame: value % 3 is left, centre, right; value / 3 is top, middle, bottom.
using TTextRenderAlign = int32_t;

// The Windows character set of Japanese faces.
constexpr uint32_t kShiftJisCharset = 128;

class CTextRender {
public:
    CTextRender() = default;
    ~CTextRender() { ReleaseStyle(); }
    CTextRender(const CTextRender&) = delete;
    CTextRender& operator=(const CTextRender&) = delete;

    // Every setting back to its default, the clip included.
    void Clear();
    void SetBold(bool on) { set_.bold = on; }
    void SetItalic(bool on) { set_.italic = on; }
    void SetUnderline(bool on) { set_.underline = on; }
    void SetStrikeOut(bool on) { set_.strikeOut = on; }
    // Grey-level edges; off, glyphs are hinted and drawn as whole pixels.
    void SetAA(bool on) { set_.antiAlias = on; }
    // The colour of text drawn into 32-bit images; it is always drawn over what they hold.
    void SetColor(TBpp32 c) { set_.color = c; }
    void SetFont(TTextRenderFont kind) { set_.fontKind = kind; }
    // A face name with a leading "@" (the vertical faces of Windows) is the face after it, set
    // as in SetVertical. Character set 128 prefers Japanese faces.
    void SetFont(const std::wstring& face, uint32_t charset);
    // The height of every line in pixels (1 .. kMaxCellHeight).
    void SetCharSize(int size) { set_.charSize = size; }
    // Extra advance after each character; negative moves characters closer.
    void SetCharMargin(int margin) { set_.charMargin = margin; }
    // Vertical setting, for text that is turned a quarter clockwise afterwards (column text):
    // wide characters take their vertical forms and are drawn turned a quarter counter-
    // clockwise, centred across the line, so that they stand upright once the text is turned.
    void SetVertical(bool on) { set_.vertical = on; }

    // Finds and sizes the faces and holds the font lock until ReleaseStyle. False when the
    // character size cannot be used; the renderer then measures and draws nothing.
    bool SetStyle();
    void ReleaseStyle();
    // The line height of the current style.
    int LineHeight() const;

    // Measures the first character of text at (x, y) (a surrogate pair counts as one), and
    // draws it when draw is set and it lies wholly inside the clip; box receives (x, y,
    // advance, line height). setStyle calls SetStyle first. Always true.
    bool DrawChar(CImage32* dst, const wchar_t* text, int x, int y, bool setStyle, NRECT* box, bool draw) {
        return DrawCharOn(dst, text, x, y, setStyle, box, draw);
    }
    bool DrawChar(CImage8* dst, const wchar_t* text, int x, int y, bool setStyle, NRECT* box, bool draw) {
        return DrawCharOn(dst, text, x, y, setStyle, box, draw);
    }
    bool DrawChar(CImage1* dst, const wchar_t* text, int x, int y, bool setStyle, NRECT* box, bool draw) {
        return DrawCharOn(dst, text, x, y, setStyle, box, draw);
    }
    // Measures and draws a NUL-terminated string from (x, y); box receives the union of the
    // character boxes (each widened by a margin of 0 or more), and (x, y, 1, line height) for
    // an empty string. The style is set for the string and released after it.
    void DrawString(CImage32* dst, const wchar_t* text, int x, int y, NRECT* box, bool draw) {
        DrawStringOn(dst, text, x, y, box, draw);
    }
    void DrawString(CImage8* dst, const wchar_t* text, int x, int y, NRECT* box, bool draw) {
        DrawStringOn(dst, text, x, y, box, draw);
    }
    void DrawString(CImage1* dst, const wchar_t* text, int x, int y, NRECT* box, bool draw) {
        DrawStringOn(dst, text, x, y, box, draw);
    }
    void MeasureString(const wchar_t* text, int x, int y, NRECT* box) {
        DrawStringOn(static_cast<CImage8*>(nullptr), text, x, y, box, false);
    }
    // Draws the string placed in frame by align; box receives where it went.
    void DrawStringAlign(CImage32* dst, const wchar_t* text, const NRECT& frame, TTextRenderAlign align,
                         NRECT* box) {
        DrawStringAlignOn(dst, text, frame, align, box);
    }
    void DrawStringAlign(CImage8* dst, const wchar_t* text, const NRECT& frame, TTextRenderAlign align,
                         NRECT* box) {
        DrawStringAlignOn(dst, text, frame, align, box);
    }
    void DrawStringAlign(CImage1* dst, const wchar_t* text, const NRECT& frame, TTextRenderAlign align,
                         NRECT* box) {
        DrawStringAlignOn(dst, text, frame, align, box);
    }

    // When set, a character whose box is not wholly inside is measured but not drawn.
    const NRECT* clip = nullptr;

private:
    // A character as measured: the face it comes from, its glyph there, whether it stands
    // upright in vertical setting, and its advance.
    struct TLoadedChar {
        CFontFace* face = nullptr;
        unsigned glyph = 0;
        bool upright = false;
        int advance = 0;
    };
    // One body for the three targets; a null target only measures.
    template <class Target>
    bool DrawCharOn(Target* dst, const wchar_t* text, int x, int y, bool setStyle, NRECT* box, bool draw);
    template <class Target>
    void DrawStringOn(Target* dst, const wchar_t* text, int x, int y, NRECT* box, bool draw);
    template <class Target>
    void DrawStringAlignOn(Target* dst, const wchar_t* text, const NRECT& frame, TTextRenderAlign align,
                           NRECT* box);
    TLoadedChar LoadCharacter(char32_t c, bool mono);
    template <class Target> void DrawGlyph(Target* dst, const TLoadedChar& ch, bool mono, int x, int y);
    // Underline and strike-out across one character's advance.
    template <class Target> void DrawLines(Target* dst, int x, int y, int width);

    struct TSettings {
        TTextRenderFont fontKind = TextRenderFontFace;
        std::wstring face = L"MS UI Gothic";
        uint32_t charset = kShiftJisCharset;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool antiAlias = false;
        bool vertical = false;
        TBpp32 color = Bpp32(0xff000000);
        int charSize = 10;
        int charMargin = 0;
    };
    TSettings set_;

    // The style between SetStyle and ReleaseStyle.
    std::unique_lock<std::recursive_mutex> lock_;
    const TFontChain* chain_ = nullptr;
    // The first face of the chain that can be sized; null when none can.
    CFontFace* primary_ = nullptr;
    int cellHeight_ = 0;
    // Every face's glyphs stand on the main face's baseline, this far below the line's top.
    int baseline_ = 0;
    bool verticalStyle_ = false;
};

} // namespace kiln
