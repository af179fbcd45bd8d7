// The finger: every dab carries the colours under the previous dab position to the current one
// in a work copy of the layer (64-bit on 32-bit layers, 16-bit on 8-bit layers), which the
// composite copies back into the layer. The work copy is loaded from the layer cell by cell,
// each cell once per stroke, so the smudge keeps working on the colours it has already moved.
#include "core/base/numeric.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/fill_circle_finger.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/image/blt_rect.h"

#include <algorithm>

namespace kiln {

namespace {

// A smudge never carries more than 250 of 255, so it always keeps a trace of what is there.
constexpr int kFingerMaxAlpha = 250;

// Loads the cells of work that the rectangle touches for the first time from the layer.
template <class Work, class Layer>
void LoadCells(CDirtyRect& loaded, const NRECT& r, Work& work, Layer& layer, int ox, int oy) {
    loaded.Add(r);
    std::vector<NRECT> cells;
    loaded.GetRectsOnce(cells);
    CBltInfo<typename Work::PixelType> copy;
    copy.op = BltCopy;
    for (const NRECT& c : cells) BltRect(&copy, work, c.x, c.y, layer, c.x - ox, c.y - oy, c.width, c.height);
}

// A copy of work of its size holding only the area r.
template <class Tile> bool CopyArea(const Tile& work, const NRECT& r, Tile* to) {
    if (!to->Resize(work.Width(), work.Height())) return false;
    CBltInfo<typename Tile::PixelType> copy;
    copy.op = BltCopy;
    BltRect(&copy, *to, r.x, r.y, work, r.x, r.y, r.width, r.height);
    return true;
}

template <class Pixel> CCircleInfo<Pixel> FingerCircle(const CMangaBrushParam* p) {
    CCircleInfo<Pixel> c;
    c.opacity = uint16_t(std::min(p->alpha, kFingerMaxAlpha) * 256);
    c.antialias = p->info->antiAlias;
    c.subSamples = 3;
    c.fade = true;
    return c;
}

} // namespace

void CMangaBrush::AddFingerDirty32(const NRECT& r) {
    if (m_depth == 32)
        LoadCells(m_fingerDirty, r, m_density->density64, *m_layer32, m_maskOffsetX, m_maskOffsetY);
}

void CMangaBrush::AddFingerDirty8(const NRECT& r) {
    if (m_depth == 8)
        LoadCells(m_fingerDirty, r, m_density->density16, *m_layer8, m_maskOffsetX, m_maskOffsetY);
}

void CMangaBrush::DrawFinger(CMangaBrushParam* p, double interval, bool& drawn) {
    if (!AdmitCircle(p, BrushFinger, interval) || (m_depth != 32 && m_depth != 8)) return;
    const int ox = m_maskOffsetX, oy = m_maskOffsetY;
    const int lx = TruncToInt(m_lastX), ly = TruncToInt(m_lastY);
    // Everything the dab can pick up: the previous position and a dab's reach around it.
    NRECT source(lx, ly, 1, 1);
    const int e = TruncToInt(2.0 * p->radius + 1.0);
    source.Extend(e, e);
    const NRECT page(source.x + ox, source.y + oy, source.width, source.height);
    const double cx = p->x + ox, cy = p->y + oy;
    if (m_depth == 32) {
        CImageTile64& work = m_density->density64;
        if (m_first) m_fingerDirty.Resize(work.Width(), work.Height(), 128);
        AddFingerDirty32(page);
        // The source is a copy: the dab reads colours as they were before it wrote any.
        CImageTile64 before;
        if (!CopyArea(work, page, &before)) return;
        const CCircleInfo<TBpp64> c = FingerCircle<TBpp64>(p);
        FillCircleFinger64(&work, m_mask, &before, lx + ox, ly + oy, 0, 0, cx, cy, p->radius, &c,
                           m_protectAlpha);
    } else {
        CImageTile16& work = m_density->density16;
        if (m_first) m_fingerDirty.Resize(work.Width(), work.Height(), 128);
        AddFingerDirty8(page);
        CImageTile16 before;
        if (!CopyArea(work, page, &before)) return;
        const CCircleInfo<TBpp16> c = FingerCircle<TBpp16>(p);
        FillCircleFinger16(&work, m_mask, &before, lx + ox, ly + oy, 0, 0, cx, cy, p->radius, &c);
    }
    drawn = true;
}

} // namespace kiln
