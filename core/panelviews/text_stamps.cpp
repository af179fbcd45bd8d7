/*
 * Looks a text up by its string, size and weight, renders it into an 8-bit work image on a miss,
 * and keeps only the inked part with its offset from the text's origin. Drawing clips that
 * coverage to the destination and composites it in the wanted colour, so colour is not part of the
 * key. Measuring takes the same path without a destination, and so fills the cache for a later
 * draw.
 */
#include "core/panelviews/text_stamps.h"

#include <algorithm>

namespace kiln {

const CTextStamps::TStamp& CTextStamps::Stamp(const std::wstring& text, int size, bool bold) {
    TKey key{text, size, bold};
    if (const auto found = m_stamps.find(key); found != m_stamps.end()) return found->second;
    // Clearing happens before the new stamp is added, so the returned reference is valid, but a
    // later call may invalidate it.
    if (m_stamps.size() >= kMaxStamps) m_stamps.clear();

    TStamp stamp;
    m_render.SetCharSize(size);
    m_render.SetBold(bold);
    m_render.MeasureString(text.c_str(), 0, 0, &stamp.box);
    // Glyphs may reach past their cells (overhangs, a bold face's extra width): a margin of a
    // character's height around the measured box holds them.
    const int pad = std::max(size, 1);
    CImage8 work(stamp.box.width + 2 * pad, stamp.box.height + 2 * pad);
    work.Fill(TBpp8{0});
    NRECT drawn;
    m_render.DrawString(&work, text.c_str(), pad, pad, &drawn, true);

    // The bounds start inverted so that the first inked pixel sets all four; right stays -1 when
    // nothing was inked.
    int left = work.width, top = work.height, right = -1, bottom = -1;
    for (int y = 0; y < work.height; ++y) {
        const TBpp8* row = work.PixelAddressNC(0, y);
        for (int x = 0; x < work.width; ++x) {
            if (!row[x].v) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right >= 0) {
        stamp.inked = true;
        stamp.coverage.Resize(right - left + 1, bottom - top + 1);
        stamp.coverage.Blt(0, 0, &work, left, top, stamp.coverage.width, stamp.coverage.height);
        // Removing the pad makes the offset relative to the origin: with a pad of 12, ink starting
        // at column 11 gives -1, an overhang to the left.
        stamp.ox = left - pad;
        stamp.oy = top - pad;
    }
    // Texts without ink are stored too, so blanks are not rendered again.
    return m_stamps.emplace(std::move(key), std::move(stamp)).first->second;
}

void CTextStamps::Draw(CImage32* dst, const std::wstring& text, int x, int y, int size, bool bold,
                       TBpp32 colour, NRECT* box) {
    const TStamp& stamp = Stamp(text, size, bold);
    // The box is filled before the early return, because Measure passes no destination.
    if (box) *box = NRECT(x + stamp.box.x, y + stamp.box.y, stamp.box.width, stamp.box.height);
    if (!dst || !stamp.inked) return;
    const int x0 = x + stamp.ox, y0 = y + stamp.oy;
    // The loop covers only columns inside the destination: a stamp at x0 = -3 starts at its column
    // 3, and one at 95 in a 100-pixel image stops before column 5.
    const int i0 = std::max(0, -x0), i1 = std::min(stamp.coverage.width, dst->width - x0);
    const int j0 = std::max(0, -y0), j1 = std::min(stamp.coverage.height, dst->height - y0);
    for (int j = j0; j < j1; ++j) {
        const TBpp8* row = stamp.coverage.PixelAddressNC(0, j);
        // Stepping back by i0 lets out[i] and row[i] share the stamp's column index.
        TBpp32* out = dst->PixelAddressNC(x0 + i0, y0 + j) - i0;
        for (int i = i0; i < i1; ++i) {
            if (!row[i].v) continue;
            // What the destination-alpha composite makes of an opaque colour in full.
            if (row[i].v == 255 && colour.a == 255)
                out[i] = colour;
            else
                dst->PixelSetDA(x0 + i, y0 + j, colour, row[i].v);
        }
    }
}

NRECT CTextStamps::Measure(const std::wstring& text, int x, int y, int size, bool bold) {
    NRECT box;
    Draw(nullptr, text, x, y, size, bold, TBpp32{}, &box);
    return box;
}

} // namespace kiln
