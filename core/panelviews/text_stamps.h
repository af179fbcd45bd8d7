#pragma once
// The texts of panel views, each rendered once and kept as its coverage: a list repaints the
// same names and numbers on every paint, and loading and hinting their glyphs again costs far
// more than the rest of the paint. A stamp is composited in its colour exactly as the text
// renderer composites each glyph pixel, so a stamped text looks as one drawn afresh. Texts use
// the renderer's default face without anti-aliasing, as the panels draw them.
#include "core/base/nrect.h"
#include "core/engine/text_render.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <map>
#include <string>
#include <tuple>

namespace kiln {

class CTextStamps {
public:
    // Draws the text with the top-left of its first character cell at (x, y), characters
    // `size` pixels tall; box, when given, receives the measured box (as CTextRender's).
    void Draw(CImage32* dst, const std::wstring& text, int x, int y, int size, bool bold, TBpp32 colour,
              NRECT* box = nullptr);
    NRECT Measure(const std::wstring& text, int x, int y, int size, bool bold);

private:
    struct TStamp {
        CImage8 coverage;
        // Where the coverage's top-left lies relative to the text's origin.
        int ox = 0, oy = 0;
        bool inked = false;
        // The measured box, relative to the origin.
        NRECT box;
    };
    using TKey = std::tuple<std::wstring, int, bool>;
    // Kept stamps beyond this many are all let go, so that a long session's texts do not pile up.
    static constexpr size_t kMaxStamps = 2048;

    const TStamp& Stamp(const std::wstring& text, int size, bool bold);

    CTextRender m_render;
    std::map<TKey, TStamp> m_stamps;
};

} // namespace kiln
