#include "core/base/manga_bench.h"
#include "core/engine/manga_layer.h"
#include "core/engine/wc_edge.h"
#include "core/image/blt_rect.h"

namespace kiln {

namespace {

// Timing slots of the phases of a rectangle update.
enum TWcEdgeSlot { kDetect = 30, kGrow, kCopy, kApply, kMipmap };

class CPhaseTimer {
public:
    explicit CPhaseTimer(int slot) : m_slot(slot) { MangaBench().Begin(slot); }
    ~CPhaseTimer() { MangaBench().End(m_slot); }
    CPhaseTimer(const CPhaseTimer&) = delete;
    CPhaseTimer& operator=(const CPhaseTimer&) = delete;

private:
    int m_slot;
};

template <class Tile> void CopyRect(Tile& dst, Tile& src, const NRECT& r) {
    CBltInfo<typename Tile::PixelType> info;
    info.op = BltCopy;
    BltRect(&info, dst, r.x, r.y, src, r.x, r.y, r.width, r.height);
}

} // namespace

void CMangaLayer::UpdateWcEdge(const NRECT* rect) {
    if (prop.effect == 0) {
        ClearWcEdge();
        return;
    }
    // Effect 1 is the lighter variant (type 0), effect 2 the darker one (type 1).
    const int variant = prop.effect - 1;
    const int growth = prop.wcEdgePx - 1;
    if (!rect) {
        wcWork.Clear();
        wcEdge.Clear();
        GetWcEdge(&img32, &wcEdge, nullptr, kWcEdgeThreshold);
        if (prop.wcEdgePx >= 2) ExtendBlur8(&wcEdge, growth, true, nullptr);
        wcImage.Copy(img32);
        ApplyWcEdge(&wcEdge, &wcImage, variant, prop.wcEdgeAlpha, nullptr);
        wcMip.Resize();
        wcMip.Update();
        return;
    }
    // The margin lets the strengths at the rectangle's border see their neighbours and the
    // growth reach in from just outside.
    NRECT around = *rect;
    around.Extend(prop.wcEdgePx + 1, prop.wcEdgePx + 1);
    {
        CPhaseTimer timer(kDetect);
        // Only the margin rectangle of the scratch is read, so only it is emptied; its tiles are
        // kept for the next step of the stroke and released when the stroke ends.
        CFillInfo<TBpp8> zero;
        wcWork.Fill(&zero, around.x, around.y, around.width, around.height);
        GetWcEdge(&img32, &wcWork, &around, kWcEdgeThreshold);
    }
    {
        CPhaseTimer timer(kGrow);
        if (prop.wcEdgePx >= 2) ExtendBlur8(&wcWork, growth, true, &around);
    }
    {
        CPhaseTimer timer(kCopy);
        CopyRect(wcEdge, wcWork, *rect);
        CopyRect(wcImage, img32, *rect);
    }
    {
        CPhaseTimer timer(kApply);
        ApplyWcEdge(&wcEdge, &wcImage, variant, prop.wcEdgeAlpha, rect);
    }
    CPhaseTimer timer(kMipmap);
    UpdateMipmapFast(wcMip, rect->x, rect->y, rect->width, rect->height);
}

void CMangaLayer::ClearWcEdge() {
    wcEdge.Clear();
    wcWork.Clear();
    wcImage.Clear();
    wcMip.Clear();
}

} // namespace kiln
