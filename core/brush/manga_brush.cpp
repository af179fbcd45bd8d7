// The renderer's binding to its target, its per-stroke state and the script state that all
// brushes share.
#include "core/brush/manga_brush.h"

#include "core/base/numeric.h"
#include "core/base/random.h"
#include "core/base/tick.h"
#include "core/brush/script_sandbox.h"
#include "core/engine/manga_density.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr int kRandoms = 1024;
// Script output spread wider or higher than this is blended cell by cell.
constexpr int kScatteredScript = 1000;

} // namespace

// A lone vertex at (10, 10) gives a box at (8, 8) with sides 1 - 1 + 4 = 4. The null check comes
// before the growth, which would otherwise give a box to an empty polygon.
NRECT PolygonBox(const std::vector<CVector2<double>>& points, int offsetX, int offsetY) {
    NRECT box;
    for (const CVector2<double>& p : points) box.Add(TruncToInt(p.x) + offsetX, TruncToInt(p.y) + offsetY);
    if (box.IsNull()) return box;
    // Add counts each vertex as a pixel; the box of the vertices themselves is one smaller.
    box.Set(box.x - 2, box.y - 2, box.width - 1 + 4, box.height - 1 + 4);
    return box;
}

void CMangaBrushParam::UpdatePoints(const std::vector<CVector2<double>>& points, int offsetX, int offsetY) {
    dirty.Add(PolygonBox(points, offsetX, offsetY));
}

CMangaBrush::CMangaBrush() {
    StartStroke();
}

CMangaBrush::~CMangaBrush() {
    FreeLua();
}

// The generator must be seeded before the table is filled, or the values would continue the
// previous sequence. The constructor also runs this, so the table has its full size before any
// stroke.
void CMangaBrush::StartStroke() {
    m_first = true;
    m_blended.Forget();
    m_scriptFailed = false;
    m_lastRect.SetNull();
    m_rollerPoints.clear();
    m_rollerLength = 0;
    NSrand(NTick());
    FillRandoms();
}

void CMangaBrush::FillRandoms() {
    m_randoms.resize(kRandoms);
    // Replaces every entry but keeps the size, so indices into the table stay valid when a caller
    // seeds the generator and refills it.
    for (int& v : m_randoms) v = NRand();
}

void CMangaBrush::SetTexture(CImage32* texture32, CImage8* texture8, CImage1* texture1) {
    m_texture32 = texture32;
    m_texture8 = texture8;
    m_texture1 = texture1;
}

// Calling Set8 with nulls clears the targets of all depths first, so pointers from an earlier
// binding never remain beside the new ones.
void CMangaBrush::Set32(CImageTile32* layer, CImageTile32* saved, CMangaDensity* density, CImageTile8* mask) {
    Set8(nullptr, nullptr, nullptr, nullptr);
    if (!layer || !saved || !density) return;
    m_layer32 = layer, m_saved32 = saved, m_density = density, m_mask = mask;
    m_depth = 32;
}

void CMangaBrush::Set8(CImageTile8* layer, CImageTile8* saved, CMangaDensity* density, CImageTile8* mask) {
    m_layer32 = m_saved32 = nullptr;
    m_layer8 = m_saved8 = nullptr;
    m_layer1 = m_saved1 = nullptr;
    m_density = nullptr;
    m_mask = nullptr;
    m_depth = 0;
    // The old binding is already gone here, so an incomplete set leaves depth 0 rather than the
    // previous target. The mask is not checked because it is optional. The pointers are stored as
    // given, so the images must outlive their use by the brush.
    if (!layer || !saved || !density) return;
    m_layer8 = layer, m_saved8 = saved, m_density = density, m_mask = mask;
    m_depth = 8;
}

void CMangaBrush::Set1(CImageTile1* layer, CImageTile1* saved, CMangaDensity* density, CImageTile8* mask) {
    Set8(nullptr, nullptr, nullptr, nullptr);
    if (!layer || !saved || !density) return;
    m_layer1 = layer, m_saved1 = saved, m_density = density, m_mask = mask;
    m_depth = 1;
}

void CMangaBrush::SetMaskOffset(int x, int y) {
    m_maskOffsetX = x;
    m_maskOffsetY = y;
}

void CMangaBrush::UpdateSeed() {
    m_seed = NTick();
}

bool CMangaBrush::Enabled(TBrushType type, int depth) {
    // Only depth 1 restricts the kinds; any other value, including the unbound 0, is accepted.
    if (depth != 1) return true;
    return type != BrushWC && type != BrushBlur && type != BrushFinger && type != BrushBitmapWC &&
           type != BrushScatterWC;
}

bool CMangaBrush::UseDirty(bool paint, bool erase) const {
    if (!paint && !erase) return false;
    // The test uses the bounding rectangle of all touched cells, so two small marks far apart
    // count as scattered. Exactly 1000 pixels does not; 1001 in either direction does.
    const NRECT r = m_luaDirty.GetRect();
    return r.width > kScatteredScript || r.height > kScatteredScript;
}

void CMangaBrush::SetBrushScriptMode(int mode) {
    // Any other value is ignored and the current mode stays. The mode is static, so a change
    // reaches every brush.
    if (mode == 0 || mode == 1) s_scriptMode = mode;
}

int CMangaBrush::BrushScriptMode() {
    return s_scriptMode;
}

int CMangaBrush::ScriptStrokeCount() {
    return s_scriptStrokes;
}

} // namespace kiln
