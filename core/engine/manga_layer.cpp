/*
 * Sizes and copies a layer, keeps its per-slot buffers and change flags, and picks the pixel store
 * and blend operation to draw with. The layer type steers much of this: it decides which store
 * gives the size, which pixels are copied and what counts as movable. Copying runs in two stages,
 * identity and properties first, then pixels, because the second switches on the type the first
 * has set. The level accessors of the layer's own stores share one helper that builds postponed
 * levels before handing one out.
 */
#include "core/engine/manga_layer.h"

#include "core/base/tick.h"
#include "core/engine/manga_core.h"

#include <algorithm>
#include <cmath>

namespace kiln {

void CMangaLayer::Initialize(int w, int h) {
    InitializeOnMove(w, h);
    materials.Resize(w, h);
}

void CMangaLayer::InitializeOnMove(int w, int h) {
    width = w;
    height = h;
    img1.Resize(w, h);
    // Takes no size of its own: the mipmap is bound to its store, so the store is resized first,
    // here and for the depths below.
    mip1.Resize();
    img8.Resize(w, h);
    mip8.Resize();
    img32.Resize(w, h);
    mip32.Resize();
    img64.Resize(w, h);
    wcEdge.Resize(w, h);
    wcWork.Resize(w, h);
    wcImage.Resize(w, h);
    wcMip.Resize();
}

void CMangaLayer::CopyProp(const CMangaLayer* src, CMangaCore* owner) {
    page = owner;
    // With no source, or the layer itself as source, only the page pointer changes.
    if (!src || src == this) return;
    // The copy takes the thumbnail here and, with Copy, the levels.
    src->BuildDeferredLevels();
    prop = src->prop;
    type = src->type;
    id = src->id;
    group = src->group;
    parentId = src->parentId;
    folderOpen = src->folderOpen;
    objectScroll = src->objectScroll;
    width = src->Width();
    height = src->Height();
    if (type == Layer8bpp) SetHalftone(src->prop.halftoneType, src->prop.halftoneLine, true);
    if (type == LayerVector) {
        vectors.clear();
        for (int i = 0; i < src->vectors.count(); ++i)
            if (CMangaVector* object = vectors.add()) object->Copy(src->vectors[i], owner);
        for (int i = 0; i < vectors.count(); ++i) {
            vectors.set_selected(i, src->vectors.selected(i));
            vectors.select_adjust();
        }
    }
    if (type == LayerText) {
        text.Copy(src->text);
        tofsx = src->tofsx;
        tofsy = src->tofsy;
    }
    thumb.Copy(src->thumb);
    thumb8.Copy(src->thumb8);
}

void CMangaLayer::Copy(const CMangaLayer* src, CMangaCore* owner) {
    CopyProp(src, owner);
    if (!src || src == this) return;
    switch (type) {
    case Layer32bpp:
        // Initialize empties the stores, so it has to come before the pixel copy, here and in the
        // cases below.
        Initialize(src->img32.Width(), src->img32.Height());
        img32.Copy(src->img32);
        mip32.Copy(src->mip32);
        // The edge images were emptied by Initialize and are not copied; they are worked out again
        // from the copied pixels.
        if (prop.effect > 0) UpdateWcEdge(nullptr);
        break;
    case Layer8bpp:
        Initialize(src->img8.Width(), src->img8.Height());
        img8.Copy(src->img8);
        mip8.Copy(src->mip8);
        SetHalftone(prop.halftoneType, prop.halftoneLine, true);
        // Screens the copied densities again, since the toned result in img1 is not copied.
        UpdateHalftone();
        break;
    case Layer1bpp:
        Initialize(src->img1.Width(), src->img1.Height());
        img1.Copy(src->img1);
        mip1.Copy(src->mip1);
        break;
    // No Initialize here, so the stores of other depths keep what they held.
    case LayerText:
        img32.Copy(src->img32);
        mip32.Copy(src->mip32);
        break;
    default:
        break;
    }
    if (src->materials.Exists()) materials.Copy(src->materials);
    UpdateHistogram();
}

int CMangaLayer::Width() const {
    switch (type) {
    case Layer1bpp:
        return img1.Width();
    case Layer8bpp:
        return img8.Width();
    case Layer32bpp:
    case LayerText:
        return img32.Width();
    default:
        return width;
    }
}

int CMangaLayer::Height() const {
    switch (type) {
    case Layer1bpp:
        return img1.Height();
    case Layer8bpp:
        return img8.Height();
    case Layer32bpp:
    case LayerText:
        return img32.Height();
    default:
        return height;
    }
}

// Works for negative offsets too: -256 % 128 is 0, while -130 % 128 is -2 and so counts as
// unaligned.
bool CMangaLayer::IsOffsetAligned() const {
    return prop.ofsx % 128 == 0 && prop.ofsy % 128 == 0;
}

// With the constraint set, a drag of (30, -40) gives 0 here and -40 from MovingY; prop keeps both
// distances, so releasing the constraint brings the 30 back.
double CMangaLayer::MovingX() const {
    if (page && page->MoveShift() && std::abs(prop.movingY) > std::abs(prop.movingX)) return 0.0;
    return prop.movingX;
}

double CMangaLayer::MovingY() const {
    if (page && page->MoveShift() && std::abs(prop.movingX) > std::abs(prop.movingY)) return 0.0;
    return prop.movingY;
}

// Swaps only the stored size; a raster or text layer reports its store's size, which this leaves
// alone.
void CMangaLayer::SwapWidthHeight() {
    std::swap(width, height);
}

CImage32* CMangaLayer::FolderBuffer(int slot) {
    return slot < kSlots ? &folderBuf[std::max(slot, 0)] : nullptr;
}

CImage32* CMangaLayer::ClipBuffer(int slot) {
    return slot < kSlots ? &clipBuf[std::max(slot, 0)] : nullptr;
}

NRECT* CMangaLayer::DirtyRect(int slot) {
    return slot < kSlots ? &slotDirty[std::max(slot, 0)] : nullptr;
}

void CMangaLayer::FreeSlotBuffers() {
    // Buffers already at 1 x 1 are skipped, so repeated calls cost no resizing.
    for (int slot = 0; slot < kSlots; ++slot)
        for (CImage32* buffer : {&folderBuf[slot], &clipBuf[slot]})
            if (buffer->width > 1 || buffer->height > 1) buffer->Resize(1, 1);
}

void CMangaLayer::Edit() {
    edited = true;
    histDirty = true;
    layerViewDirty = true;
    editedTime = NTick();
}

// Reading consumes the flag: a second call answers false until Edit sets it again.
bool CMangaLayer::NeedLayerViewUpdate() {
    const bool dirty = layerViewDirty;
    layerViewDirty = false;
    return dirty;
}

bool CMangaLayer::VectorVisible() const {
    if (!TypeVector()) return false;
    for (int i = 0; i < vectors.count(); ++i)
        if (vectors[i]->m_prop.m_visible) return true;
    return false;
}

bool CMangaLayer::Movable() const {
    if (prop.locked) return false;
    switch (type) {
    case Layer1bpp:
        // Judged by the allocated area, without scanning pixel values.
        return !img1.AllocatedRect().IsNull();
    case Layer8bpp:
        return !img8.AllocatedRect().IsNull();
    case Layer32bpp:
        return !img32.AllocatedRect().IsNull();
    case LayerText:
    case LayerFolder:
        return true;
    case LayerVector:
        for (int i = 0; i < vectors.count(); ++i) {
            const TMangaVectorProp& p = vectors[i]->m_prop;
            // One object must meet all three conditions; a selected hidden one and a visible
            // unselected one don't add up.
            if (vectors.selected(i) && p.m_visible && p.Movable()) return true;
        }
        return false;
    default:
        return false;
    }
}

CImageTile32* CMangaLayer::Img32View(int level) {
    if (prop.effect == 0) return Img32Level(level);
    if (level == 0) return &wcImage;
    // The range test guards the index: levels 1 to 7 are read directly, and -1 or 8 gives null.
    // Postponed levels are not built on this path.
    return level >= 1 && level <= kMipmapLevels ? wcMip.m_level[level] : nullptr;
}

namespace {

// The mipmap's level 1..7, built first when the read left it for later.
template <class Mipmap>
typename Mipmap::LevelTile* DeferredMipLevel(CMangaLayer& layer, Mipmap& mip, int level) {
    // Tested before the build, so a level out of range costs no work.
    if (level < 1 || level > kMipmapLevels) return nullptr;
    layer.BuildDeferredLevels();
    return mip.m_level[level];
}

} // namespace

CImageTile32* CMangaLayer::Img32Level(int level) {
    return level == 0 ? &img32 : DeferredMipLevel(*this, mip32, level);
}

CImageTile8* CMangaLayer::Img8Level(int level) {
    return level == 0 ? &img8 : DeferredMipLevel(*this, mip8, level);
}

CImageTile8* CMangaLayer::Img1Level(int level) {
    // Level 0 gives null, because the store itself is a 1-bit image and cannot be returned as
    // 8-bit coverage.
    return DeferredMipLevel(*this, mip1, level);
}

namespace {

// The two blits of one blend mode, kept side by side so that MergeOp and ClipOp cannot drift
// apart.
struct TModeOps {
    TBltType merge;
    TBltType clip;
};

// By TLayerMode; through and normal both blend normally.
constexpr TModeOps kModeOps[] = {
    {BltNormalDA, BltNormal},
    {BltNormalDA, BltNormal},
    {BltMulDA, BltMul},
    {BltAddDA, BltAdd},
    {BltInverseDA, BltInverse},
    {BltDivDA, BltDiv},
    {BltOverlayDA, BltOverlay},
    {BltScreenDA, BltScreen},
    {BltLightDA, BltLight},
    {BltDarkDA, BltDark},
    {BltDiffDA, BltDiff},
    {BltExclusionDA, BltExclusion},
    {BltDodgeDA, BltDodge},
    {BltBurnDA, BltBurn},
    {BltSoftLightDA, BltSoftLight},
    {BltHardLightDA, BltHardLight},
    {BltHueDA, BltHue},
    {BltSaturationDA, BltSaturation},
    {BltColorDA, BltColor},
    {BltLuminosityDA, BltLuminosity},
};

const TModeOps& ModeOps(TLayerMode mode) {
    // The mode is the row number, so rows must stay in enum order. With 20 rows, 0 to 19 are
    // looked up; -1 or 20 falls back to normal.
    const bool known = mode >= 0 && mode < int(std::size(kModeOps));
    return kModeOps[known ? mode : ModeNormal];
}

} // namespace

TBltType CMangaLayer::MergeOp() const {
    return ModeOps(prop.mode).merge;
}

TBltType CMangaLayer::ClipOp() const {
    return ModeOps(prop.mode).clip;
}

// A layer without a page still gets a usable resolution; the two size getters below fall back to
// its stored size.
int CMangaLayer::PageDpi() const {
    return page ? page->Dpi() : CMangaCore::kDefaultDpi;
}

int CMangaLayer::PageWidth() const {
    return page ? page->width : width;
}

int CMangaLayer::PageHeight() const {
    return page ? page->height : height;
}

} // namespace kiln
