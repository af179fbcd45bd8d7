/*
 * Renders a layer's list of materials into its page composite and the reduced levels kept beside
 * it. A full redraw clears the composite, draws pictures and frames in list order, so later ones
 * land over earlier ones, then refreshes the mipmap. The moving redraw repaints pictures alone,
 * straight into the single level that suits the zoom. Both choose reduced levels by the same
 * halving rule.
 */
#include "core/base/numeric.h"
#include "core/engine/manga_layer_overlay.h"
#include "core/geometry/polygon_fill.h"
#include "core/geometry/shape.h"
#include "core/image/blt_rect.h"
#include "core/image/texmap.h"

#include <cmath>

namespace kiln {

namespace {

// The level 0..7 whose scale 0.5^level suits drawing at scale m: level 0 above 0.5, else the
// first level whose half scale m still exceeds.
int LevelFor(double m) {
    // For m = 0.3 the test fails against 0.5 and passes against 0.25, giving level 1. Exactly 0.5
    // also gives 1, and a zero m runs on to kMipmapLevels.
    int level = 0;
    while (level < kMipmapLevels && !(m > std::pow(0.5, level + 1))) ++level;
    return level;
}

void FillFrame(CImageTile32& target, const std::vector<CVector2<double>>& outline, int width, TBpp32 colour) {
    CShape2 band;
    band.Frame(outline, width, true);
    CPolygonInfo info;
    FillPolygon(&target, band.contours, colour, 255, &info);
}

} // namespace

void CMangaLayerOverlay::Update() {
    composite.Clear();
    for (int i = 0; i < materials.count(); ++i) {
        const CMangaLayerOverlayData& m = *materials[i];
        switch (m.kind) {
        case MaterialBitmap:
            DrawImage(m);
            break;
        case MaterialFrameRect:
            DrawFrameRect(m);
            break;
        case MaterialFramePoly:
            DrawFramePoly(m);
            break;
        }
    }
    // Must follow the loop, since the levels are derived from the finished composite.
    compositeMip.Update();
}

void CMangaLayerOverlay::DrawImage(const CMangaLayerOverlayData& m) {
    const int w = m.image.Width(), h = m.image.Height();
    // An unscaled, unrotated picture is copied pixel for pixel without resampling. The centre is
    // floored before half the size comes off: x = 10.7 with width 5 starts at column 8.
    if (m.IsNormal()) {
        CBltInfo<TBpp32> info;
        info.op = BltNormalDA;
        BltRect(&info, composite, TruncToInt(std::floor(m.x)) - w / 2, TruncToInt(std::floor(m.y)) - h / 2,
                m.image, 0, 0, w, h);
        return;
    }
    if (m.IsCollapsed()) return;
    // Strong reductions sample a level near the final scale.
    const int level = LevelFor((std::fabs(m.mulx) + std::fabs(m.muly)) * 0.5);
    // Dividing by f makes up for the reduction already in the source: scale 0.3 on the half-size
    // level is drawn at 0.6.
    const double f = std::pow(0.5, level);
    const CImageTile32* source = level == 0 ? &m.image : m.mipmap.m_level[level];
    if (!source) return;
    CTexmapInfo info;
    info.sampling = 1;
    Texmap(&composite, TruncToInt(std::floor(m.x)), TruncToInt(std::floor(m.y)), m.rot, m.mulx / f,
           m.muly / f, false, source, 0, 0, source->Width(), source->Height(), &info);
}

void CMangaLayerOverlay::DrawFrameRect(const CMangaLayerOverlayData& m) {
    FillFrame(composite, {{m.x0, m.y0}, {m.x1, m.y0}, {m.x1, m.y1}, {m.x0, m.y1}}, m.fw, m.color);
}

void CMangaLayerOverlay::DrawFramePoly(const CMangaLayerOverlayData& m) {
    FillFrame(composite, m.polygon, m.fw, m.color);
}

// At level 0 this overwrites the composite itself, and frames stay absent from it until Update
// runs.
void CMangaLayerOverlay::UpdateMoving(double zoom) {
    const int level = LevelFor(zoom);
    const double f = std::pow(0.5, level);
    CImageTile32* target = level == 0 ? &composite : compositeMip.m_level[level];
    if (!target) return;
    target->Clear();
    CTexmapInfo info;
    for (int i = 0; i < materials.count(); ++i) {
        const CMangaLayerOverlayData& m = *materials[i];
        if (m.kind != MaterialBitmap || m.IsCollapsed()) continue;
        // Page position and scale both shrink by f, so a centre at 100 lands at 50 on level 1. The
        // source is always the full-size picture.
        Texmap(target, TruncToInt(m.x * f), TruncToInt(m.y * f), m.rot, m.mulx * f, m.muly * f, false,
               &m.image, 0, 0, m.image.Width(), m.image.Height(), &info);
    }
    if (level < kMipmapLevels) compositeMip.Update(level);
}

} // namespace kiln
