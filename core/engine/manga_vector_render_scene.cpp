// The drawing step of a 3D object: its scene rendered as line art with faint shadows on a
// white box, clipped to the output. Scenes are drawn only on the calling thread, since the
// render writes the object's last-draw state and drives the scene renderer.
#include "core/base/numeric.h"
#include "core/engine/manga_vector.h"
#include "core/image/blt_rect.h"

#include <atomic>

namespace kiln {

namespace {

std::atomic<TRuler3DActive> g_ruler3DActive{nullptr};

constexpr uint32_t kShadowKey = 0xFFFF0000;

} // namespace

void SetRuler3DActiveQuery(TRuler3DActive query) {
    g_ruler3DActive.store(query);
}

bool CMangaVector::RenderScene(CImage32* img, const CRenderVectorInfo* info) {
    m_scenePos = {m_box.x + info->m_moveX, m_box.y + info->m_moveY};
    const CVector2<double> at = info->Map(m_box.x, m_box.y);
    const NRECT R(TruncToInt(at.x), TruncToInt(at.y), TruncToInt(m_box.width * info->m_scaleX),
                  TruncToInt(m_box.height * info->m_scaleY));
    NRECT C;
    C.GetAnd(R, NRECT(0, 0, img->width, img->height));
    if (C.IsNull() || C.width <= 0 || C.height <= 0) return false;
    if (!m_scene) return true;

    CImage32 lines, shadow;
    if (!lines.Resize(C.width, C.height) || !shadow.Resize(C.width, C.height)) return true;
    lines.Fill(Bpp32(0xFFFFFFFF));
    shadow.Fill(Bpp32(kShadowKey));
    m_scene->SetShowAnchors(info->m_anchors);
    const TRuler3DActive rulerActive = g_ruler3DActive.load();
    m_scene->SetRulerActive(rulerActive && rulerActive());
    // A box cut at the left or top draws its scene shifted by the part cut off.
    const NRECT S(R.x < C.x ? R.x : 0, R.y < C.y ? R.y : 0, R.width, R.height);
    m_scene->Rasterize(&lines, &shadow, S);
    m_sceneScroll = {double(S.x), double(S.y)};

    CBltInfo<TBpp32> shade;
    shade.op = BltColorKey;
    shade.keyColor = Bpp32(kShadowKey);
    shade.opacity = 16;
    BltRect(&shade, lines, 0, 0, shadow, 0, 0, C.width, C.height);
    CFillInfo<TBpp32> white;
    white.op = FillCopy;
    white.color = Bpp32(0xFFFFFFFF);
    img->Fill(&white, R.x, R.y, R.width, R.height);
    const NRECT D(R.x < 0 ? 0 : R.x, R.y < 0 ? 0 : R.y, C.width, C.height);
    CBltInfo<TBpp32> put;
    put.op = BltNormal;
    put.opacity = m_prop.m_alpha;
    BltRect(&put, *img, D.x, D.y, lines, 0, 0, C.width, C.height);
    m_sceneRect = D;
    return true;
}

} // namespace kiln
