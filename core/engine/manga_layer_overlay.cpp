/*
 * Manages the pictures and frames laid over a layer and the composite they are drawn into. Adding
 * inserts an empty material, fills it from a prop and redraws on request, while changes to the
 * whole list edit every material first and redraw once at the end. List order is drawing order, so
 * the point queries search from the last material back to the first. The composite must have its
 * final size before Update draws into it.
 */
#include "core/engine/manga_layer_overlay.h"

#include "core/base/numeric.h"
#include "core/engine/force_resolution.h"
#include "core/engine/tile_cells.h"
#include "core/image/blt_rect.h"
#include "core/image/color_helpers.h"

#include <cmath>

namespace kiln {

// Checking for a full list first leaves the existing materials and their indexes untouched when
// there is no room.
CMangaLayerOverlayData* CMangaLayerOverlay::Insert(int index) {
    if (materials.full()) return nullptr;
    return materials.add(index);
}

CMangaLayerOverlayData* CMangaLayerOverlay::AddImg(int index, const CImage32& picture,
                                                   const CMangaLayerOverlayProp& prop, bool update) {
    CMangaLayerOverlayData* data = Insert(index);
    if (data && Placed(data, data->image.Copy(&picture), prop, update)) return data;
    return nullptr;
}

void CMangaLayerOverlay::AddImg(const CImage32& picture, const CMangaLayerOverlayProp& prop, bool update) {
    AddImg(-1, picture, prop, update);
}

void CMangaLayerOverlay::AddImg(const CImageTile32& picture, const CMangaLayerOverlayProp& prop,
                                bool update) {
    if (CMangaLayerOverlayData* data = Insert(-1)) Placed(data, data->image.Copy(picture), prop, update);
}

// The callers run the picture copy while passing arguments, so its result arrives here as copied.
// After a false answer data has been erased and must not be used again.
bool CMangaLayerOverlay::Placed(CMangaLayerOverlayData* data, bool copied, const CMangaLayerOverlayProp& prop,
                                bool update) {
    if (!copied) { // no memory for the picture: no material
        materials.erase(materials.index_of(data));
        return false;
    }
    data->kind = MaterialBitmap;
    // The mipmap is sized and filled only once the picture is in, because its levels are made from
    // it.
    data->mipmap.Resize();
    data->mipmap.Update();
    data->SetProp(prop);
    if (update) Update();
    return true;
}

void CMangaLayerOverlay::AddFrame(int index, const CMangaLayerOverlayProp& prop, bool rect, bool update) {
    CMangaLayerOverlayData* data = Insert(index);
    if (!data) return;
    // The kind decides which of the prop's fields count: the two corners for a rectangle, the
    // point list for a polygon. SetProp stores both either way.
    data->kind = rect ? MaterialFrameRect : MaterialFramePoly;
    data->SetProp(prop);
    if (update) Update();
}

void CMangaLayerOverlay::AddFrame(const CMangaLayerOverlayProp& prop, bool rect, bool update) {
    AddFrame(-1, prop, rect, update);
}

void CMangaLayerOverlay::Clear() {
    materials.clear();
    Update();
}

void CMangaLayerOverlay::Copy(const CMangaLayerOverlay& other) {
    // Copying from itself would clear the source before it is read.
    if (&other == this) return;
    materials.clear();
    for (int i = 0; i < other.materials.count(); ++i) {
        const CMangaLayerOverlayData& m = *other.materials[i];
        // Each material is added without a redraw, as the one Update at the end covers them all. A
        // picture that cannot be copied is left out and the rest still follow.
        if (m.kind == MaterialBitmap)
            AddImg(m.image, m.Prop(), false);
        else
            AddFrame(m.Prop(), m.kind == MaterialFrameRect, false);
    }
    Resize(other.composite.Width(), other.composite.Height());
    Update();
}

void CMangaLayerOverlay::Resize(int w, int h) {
    composite.Resize(w, h);
    compositeMip.Resize();
}

// Position fields of every kind are shifted without asking for the kind, since those a material
// does not use have no effect. With dx -100 a picture centred at x 250 moves to 150; scale and
// angle stay.
void CMangaLayerOverlay::Trim(int dx, int dy, int w, int h) {
    for (int i = 0; i < materials.count(); ++i) {
        CMangaLayerOverlayData& m = *materials[i];
        m.x += dx;
        m.y += dy;
        m.x0 += dx;
        m.y0 += dy;
        m.x1 += dx;
        m.y1 += dy;
        for (auto& p : m.polygon) p += {double(dx), double(dy)};
    }
    Resize(w, h);
    Update();
}

// Picture pixels are not resampled; only their placement changes. With fx 0.5, a centre at x 400
// goes to 200 and a mulx of 1 to 0.5, so the same picture is drawn at half its width.
void CMangaLayerOverlay::Resolution(double fx, double fy) {
    for (int i = 0; i < materials.count(); ++i) {
        CMangaLayerOverlayData& m = *materials[i];
        m.x *= fx;
        m.mulx *= fx;
        m.y *= fy;
        m.muly *= fy;
        m.x0 *= fx;
        m.x1 *= fx;
        m.y0 *= fy;
        m.y1 *= fy;
        for (auto& p : m.polygon) p = {p.x * fx, p.y * fy};
    }
    int w = RoundToInt(composite.Width() * fx), h = RoundToInt(composite.Height() * fy);
    ForceResolution(w, h);
    Resize(w, h);
    Update();
}

// Only the pictures and their mipmaps change here. The composite keeps its old colours until the
// caller runs Update.
void CMangaLayerOverlay::ConvertGrey() {
    auto grey = [](TBpp32 p) {
        const auto y = uint8_t(ARGB2Y(p));
        return TBpp32{y, y, y, p.a};
    };
    for (int i = 0; i < materials.count(); ++i) {
        CMangaLayerOverlayData& m = *materials[i];
        if (m.kind != MaterialBitmap) continue;
        CImageTile32& image = m.image;
        for (int row = 0; row < image.Rows(); ++row) {
            for (int col = 0; col < image.Cols(); ++col) {
                // A uniform cell stays uniform: its one value turns grey without a tile.
                CImage32* tile = image.Tile(col, row);
                if (!tile) {
                    SetCellFlat(image, col, row, grey(image.Flat(col, row)));
                    continue;
                }
                for (int y = 0; y < 128; ++y)
                    for (int x = 0; x < 128; ++x) tile->PixelSetNC(x, y, grey(*tile->PixelAddressNC(x, y)));
            }
        }
        m.mipmap.Update();
    }
}

// The outline alone decides, so a transparent part of a picture still counts as a hit, unlike in
// GetPixel.
bool CMangaLayerOverlay::IsInside(int px, int py, int* index) const {
    for (int i = materials.count() - 1; i >= 0; --i) {
        if (materials[i]->IsInside(px, py)) {
            *index = i;
            return true;
        }
    }
    *index = -1;
    return false;
}

TBpp32 CMangaLayerOverlay::GetPixel(int px, int py, int* index) const {
    TBpp32 pixel{};
    for (int i = materials.count() - 1; i >= 0; --i) {
        pixel = materials[i]->GetPixel(px, py);
        // A transparent pixel lets the search go on to the material below. Frames answer
        // transparent as well, so they are passed over.
        if (pixel.a > 0) {
            *index = i;
            return pixel;
        }
    }
    *index = -1;
    return pixel;
}

bool CMangaLayerOverlay::ExistsFrame() const {
    for (int i = 0; i < materials.count(); ++i)
        if (materials[i]->kind != MaterialBitmap) return true;
    return false;
}

bool CMangaLayerOverlay::CanResetMul() const {
    const CMangaLayerOverlayData* m = materials.active_item();
    return m && (m->mulx != 1.0 || m->muly != 1.0);
}

// The angle is compared as stored, so a full turn that was not brought back to 0 still counts as
// turned.
bool CMangaLayerOverlay::CanResetRot() const {
    const CMangaLayerOverlayData* m = materials.active_item();
    return m && m->rot != 0.0;
}

uint64_t CMangaLayerOverlay::Size() const {
    uint64_t bytes = 0;
    for (int i = 0; i < materials.count(); ++i) bytes += materials[i]->Size();
    return bytes;
}

bool CMangaLayerOverlay::BltComposite(CBltInfo<TBpp32>* info, CImage32& dst, int dx, int dy) {
    return BltRect(info, dst, dx, dy, composite, 0, 0, composite.Width(), composite.Height());
}

} // namespace kiln
