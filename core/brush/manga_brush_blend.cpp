// The blend of the work buffers into the layer: every call first restores its rectangle from
// the layer's copy taken before the stroke and then applies the whole stroke's buffers once,
// so the layer always shows the pre-stroke picture plus exactly one application of the
// stroke. Kinds that draw straight into the layer (and kinds a depth has no row for) are left
// as their dabs left the layer.
#include "core/base/parallel_lanes.h"
#include "core/brush/brush_info.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/image/blt_rect.h"

#include <algorithm>

namespace kiln {

namespace {

// Pixels of blended parts from which a step hands them to the worker pool: about four tiles,
// a few hundred microseconds on one thread against tens for waking the workers.
constexpr int64_t kPoolBlendPixels = 4 * 128 * 128;

template <class Tile> void RestoreArea(Tile* layer, Tile* saved, const NRECT& a) {
    CBltInfo<typename Tile::PixelType> copy;
    copy.op = BltCopy;
    layer->Blt(&copy, a.x, a.y, *saved, a.x, a.y, a.width, a.height);
}

// One work buffer, read in page pixels at the area shifted by the layer's offset, onto the
// layer under op in the paint colour; slot: the worker's, when several blend at once.
template <class Tile, class Buffer>
void Apply(Tile* layer, Buffer& buffer, const NRECT& a, int offsetX, int offsetY, TBltType op,
           typename Tile::PixelType paint, int opacity = ChannelMax(typename Tile::PixelType{}),
           int slot = -1) {
    CBltInfo<typename Tile::PixelType> info;
    info.op = op;
    info.paintColor = paint;
    info.opacity = typename Tile::PixelType::Channel(opacity);
    info.cacheIndex = slot;
    BltRect(&info, *layer, a.x, a.y, buffer, a.x + offsetX, a.y + offsetY, a.width, a.height);
}

// The pen's blend of the coverage's changed parts: each restored from the copy, then the
// coverage applied once. The parts are disjoint, so a wide brush's many parts share out over
// the pool once every layer tile under them exists; a tile allocated for a part that blends to
// nothing is freed with the other flat tiles when the stroke closes.
template <class Tile>
void BlendParts(Tile* layer, Tile* saved, CImageTile8& coverage, const std::vector<NRECT>& parts, int offsetX,
                int offsetY, TBltType op, typename Tile::PixelType paint) {
    int64_t pixels = 0;
    for (const NRECT& part : parts) pixels += int64_t(part.width) * part.height;
    const bool slots =
        layer->ThreadCacheCount() >= kParallelBatchSize && coverage.ThreadCacheCount() >= kParallelBatchSize;
    const bool pool = NMultiThread() && slots && parts.size() > 1 && pixels >= kPoolBlendPixels;
    if (pool)
        for (const NRECT& part : parts) layer->TileAllocPosRect(part.x, part.y, part.width, part.height);
    const auto blend = [&](size_t i, int slot) {
        RestoreArea(layer, saved, parts[i]);
        Apply(layer, coverage, parts[i], offsetX, offsetY, op, paint, ChannelMax(paint), pool ? slot : -1);
    };
    if (pool)
        RunLanes(parts.size(), blend);
    else
        for (size_t i = 0; i < parts.size(); ++i) blend(i, 0);
}

// Copies the finger's work copy (page pixels) back over the layer, with the cells it reaches
// loaded first, so a part never smudged shows the layer as it is.
template <class Tile, class Work>
void CopyBack(Tile* layer, Work& work, const NRECT& a, int offsetX, int offsetY) {
    CBltInfo<typename Tile::PixelType> copy;
    copy.op = BltCopy;
    BltRect(&copy, *layer, a.x, a.y, work, a.x + offsetX, a.y + offsetY, a.width, a.height);
}

NRECT Shifted(const NRECT& r, int dx, int dy) {
    return NRECT(r.x + dx, r.y + dy, r.width, r.height);
}

} // namespace

std::vector<NRECT> CMangaBrush::CoverageParts(const void* layer, const void* saved, TBltType op,
                                              uint32_t paint, const NRECT& a) {
    // Scripts and the roller lay coverage by their own shapes; they blend their whole area.
    if (!PenCoverage()) return {a};
    const int ox = m_maskOffsetX, oy = m_maskOffsetY;
    const TCoverageBlend blend{layer, saved, &m_density->density8, ox, oy, int(op), paint};
    std::vector<NRECT> parts = m_blended.Changed(blend, Shifted(a, ox, oy));
    for (NRECT& part : parts) part = Shifted(part, -ox, -oy);
    if (m_changedPartsKnown) m_changedParts.insert(m_changedParts.end(), parts.begin(), parts.end());
    return parts;
}

std::vector<NRECT> CMangaBrush::BlendAreas(const NRECT& r) const {
    if (ScriptCoverage() && UseDirty(!m_erase, m_erase)) {
        std::vector<NRECT> cells;
        m_luaDirty.GetRects(cells);
        return cells;
    }
    return {r};
}

void CMangaBrush::UpdateBlt32(CBrushInfo* brush, CMangaBrushUpdateInfo* info, const NRECT* r) {
    if (m_depth != 32 || !brush || !info || !r) return;
    const TBltType paint = m_erase ? BltErase : m_protectAlpha ? BltNormal : BltNormalDA;
    CMangaDensity& d = *m_density;
    const int ox = m_maskOffsetX, oy = m_maskOffsetY;
    for (const NRECT& a : BlendAreas(*r)) {
        switch (m_type) {
        case BrushProgram:
            if (!ScriptCoverage()) break;
            [[fallthrough]];
        case BrushPen:
        case BrushDotPen:
            BlendParts(m_layer32, m_saved32, d.density8,
                       CoverageParts(m_layer32, m_saved32, paint, info->color.Word(), a), ox, oy, paint,
                       info->color);
            break;
        case BrushErase:
        case BrushDotErase:
            BlendParts(m_layer32, m_saved32, d.density8,
                       CoverageParts(m_layer32, m_saved32, BltErase, info->color.Word(), a), ox, oy, BltErase,
                       info->color);
            break;
        case BrushEdge:
        case BrushEdge2:
            RestoreArea(m_layer32, m_saved32, a);
            Apply(m_layer32, d.edgeA, a, ox, oy, paint, info->color);
            Apply(m_layer32, d.edgeB, a, ox, oy, paint, info->colorBG);
            break;
        case BrushAir:
            RestoreArea(m_layer32, m_saved32, a);
            Apply(m_layer32, d.density16, a, ox, oy, paint, info->color);
            break;
        case BrushWC:
        case BrushBitmapWC:
        case BrushScatterWC:
            // The buffer carries its own colour and alpha.
            RestoreArea(m_layer32, m_saved32, a);
            Apply(m_layer32, d.density64, a, ox, oy, paint, TBpp32{});
            break;
        case BrushRoller: {
            const double opacity = info->opacity > 0 ? std::min(info->opacity, 1.0) : 0.0;
            RestoreArea(m_layer32, m_saved32, a);
            Apply(m_layer32, d.density32, a, ox, oy, paint, TBpp32{}, int(opacity * 255.0));
            break;
        }
        case BrushStampSource:
            RestoreArea(m_layer32, m_saved32, a);
            BltStamp(m_layer32, *m_saved32, a.x, a.y, a.width, a.height, d.density8, brush->stampOffsetX,
                     brush->stampOffsetY, ox, oy);
            break;
        case BrushFinger:
            // The work copy holds the smudged layer itself: nothing to restore.
            AddFingerDirty32(Shifted(a, ox, oy));
            CopyBack(m_layer32, d.density64, a, ox, oy);
            break;
        case BrushBlur:
            UpdateBlur(brush, info, a);
            break;
        case BrushPattern:
            RestoreArea(m_layer32, m_saved32, a);
            PatternBlt32(brush, info, a);
            break;
        default:
            break;
        }
    }
}

void CMangaBrush::UpdateBlt8(CBrushInfo* brush, CMangaBrushUpdateInfo* info, const NRECT* r) {
    if (m_depth != 8 || !brush || !info || !r) return;
    const TBltType paint = m_erase ? BltSub : BltPaint;
    const TBpp8 ink = CBrushInfo::Color8(info->color);
    CMangaDensity& d = *m_density;
    const int ox = m_maskOffsetX, oy = m_maskOffsetY;
    for (const NRECT& a : BlendAreas(*r)) {
        switch (m_type) {
        case BrushProgram:
            if (!ScriptCoverage()) break;
            [[fallthrough]];
        case BrushPen:
        case BrushDotPen:
        case BrushRoller:
            BlendParts(m_layer8, m_saved8, d.density8, CoverageParts(m_layer8, m_saved8, paint, ink.v, a), ox,
                       oy, paint, ink);
            break;
        case BrushErase:
        case BrushDotErase:
            BlendParts(m_layer8, m_saved8, d.density8, CoverageParts(m_layer8, m_saved8, BltSub, ink.v, a),
                       ox, oy, BltSub, ink);
            break;
        case BrushEdge:
        case BrushEdge2:
            RestoreArea(m_layer8, m_saved8, a);
            Apply(m_layer8, d.edgeA, a, ox, oy, paint, ink);
            Apply(m_layer8, d.edgeB, a, ox, oy, paint, CBrushInfo::Color8(info->colorBG));
            break;
        case BrushAir:
            // Erasing paints ink 0 where the airbrush went, rather than subtracting.
            RestoreArea(m_layer8, m_saved8, a);
            Apply(m_layer8, d.density16, a, ox, oy, BltPaint, m_erase ? TBpp8{0} : ink);
            break;
        case BrushFinger:
            AddFingerDirty8(Shifted(a, ox, oy));
            CopyBack(m_layer8, d.density16, a, ox, oy);
            break;
        case BrushBlur:
            UpdateBlur(brush, info, a);
            break;
        case BrushPattern:
            RestoreArea(m_layer8, m_saved8, a);
            PatternBlt8(brush, a);
            break;
        default:
            break;
        }
    }
}

void CMangaBrush::UpdateBlt1(CBrushInfo* brush, CMangaBrushUpdateInfo*, const NRECT* r) {
    if (m_depth != 1 || !brush || !r) return;
    CMangaDensity& d = *m_density;
    const int ox = m_maskOffsetX, oy = m_maskOffsetY;
    switch (m_type) {
    case BrushEdge:
    case BrushEdge2:
        RestoreArea(m_layer1, m_saved1, *r);
        Apply(m_layer1, d.edgeA, *r, ox, oy, m_erase ? BltSub : BltOr, TBpp1{});
        Apply(m_layer1, d.edgeB, *r, ox, oy, BltSub, TBpp1{});
        break;
    case BrushRoller:
        RestoreArea(m_layer1, m_saved1, *r);
        Apply(m_layer1, d.density8, *r, ox, oy, BltOr, TBpp1{});
        break;
    case BrushPattern:
        RestoreArea(m_layer1, m_saved1, *r);
        PatternBlt1(brush, *r);
        break;
    default:
        break;
    }
}

} // namespace kiln
