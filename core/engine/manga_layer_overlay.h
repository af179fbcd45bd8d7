#pragma once
// The materials of a layer: pictures pasted onto the page that move, scale and turn without
// touching the layer's pixels, and comic panel frames, in drawing order. All of them are drawn
// into one page-sized composite with its mipmap, which the compositor blits with the layer at
// the page origin and the views read at their zoom. Callers redraw (Update) after every change
// of the materials; a drag draws a fast preview at the view's level (UpdateMoving).
#include "core/engine/class_array.h"
#include "core/engine/manga_layer_overlay_data.h"
#include "core/engine/owned_mipmap.h"
#include "core/image/blt_info.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

class CMangaLayerOverlay {
public:
    static constexpr int kMaxMaterials = 1024;

    CMangaLayerOverlay() : compositeMip(&composite) {}
    CMangaLayerOverlay(const CMangaLayerOverlay&) = delete;
    CMangaLayerOverlay& operator=(const CMangaLayerOverlay&) = delete;

    // Adding ------------------------------------------------------------------------------
    // A picture material at index (-1 or past the end appends), placed by prop; redrawn when
    // update is set. Nothing happens (null) when the list is full or the picture cannot be
    // copied; else the answer is the new material.
    CMangaLayerOverlayData* AddImg(int index, const CImage32& picture, const CMangaLayerOverlayProp& prop,
                                   bool update);
    void AddImg(const CImage32& picture, const CMangaLayerOverlayProp& prop, bool update);
    void AddImg(const CImageTile32& picture, const CMangaLayerOverlayProp& prop, bool update);
    // A frame material: a rectangle (x0, y0)-(x1, y1) when rect is set, else prop's polygon.
    void AddFrame(int index, const CMangaLayerOverlayProp& prop, bool rect, bool update);
    void AddFrame(const CMangaLayerOverlayProp& prop, bool rect, bool update);

    // The whole list --------------------------------------------------------------------------
    // Deletes every material and redraws.
    void Clear();
    // Replaces the materials by copies of other's, takes its composite size and redraws.
    void Copy(const CMangaLayerOverlay& other);
    // Sizes the composite and its mipmap to the page, emptying them; no redraw.
    void Resize(int w, int h);
    // Redraws the composite and every level of its mipmap.
    void Update();
    // The drag preview at the view's zoom: only the pictures, at nearest sampling, into the
    // composite level that matches the zoom; only the level below it is rebuilt.
    void UpdateMoving(double zoom);
    // Moves every material by (dx, dy) and redraws on a composite of w x h.
    void Trim(int dx, int dy, int w, int h);
    // Scales every material and the composite by fx and fy, and redraws.
    void Resolution(double fx, double fy);
    // Every picture turns grey (alpha kept), for a layer that becomes 1- or 8-bit.
    void Convert1bpp() { ConvertGrey(); }
    void Convert8bpp() { ConvertGrey(); }

    // Queries -----------------------------------------------------------------------------------
    // The topmost material whose outline holds the point; false and -1 when none.
    bool IsInside(int px, int py, int* index) const;
    // The topmost material pixel with alpha above 0 and its material; transparent and -1 when
    // none.
    TBpp32 GetPixel(int px, int py, int* index) const;
    bool Exists() const { return !materials.empty(); }
    bool ExistsFrame() const;
    bool CanAddMaterial() const { return !materials.full(); }
    bool CanDeleteMaterial() const { return Exists(); }
    // The active material is scaled, or turned.
    bool CanResetMul() const;
    bool CanResetRot() const;
    // Bytes held by the materials' pictures and their mipmaps.
    uint64_t Size() const;

    // The compositor's step: the composite blitted under info onto dst with the page origin at
    // (dx, dy), for one band or the whole page; false when no row lands on dst.
    bool BltComposite(CBltInfo<TBpp32>* info, CImage32& dst, int dx, int dy);

    CImageTile32 composite;
    CLayerMipmap32 compositeMip;
    class_array_sel<CMangaLayerOverlayData, kMaxMaterials> materials;

private:
    // A new material at index, or null when the list is full.
    CMangaLayerOverlayData* Insert(int index);
    // Completes a new picture material, or removes it again when its picture was not copied.
    bool Placed(CMangaLayerOverlayData* data, bool copied, const CMangaLayerOverlayProp& prop, bool update);
    void DrawImage(const CMangaLayerOverlayData& data);
    void DrawFrameRect(const CMangaLayerOverlayData& data);
    void DrawFramePoly(const CMangaLayerOverlayData& data);
    void ConvertGrey();
};

} // namespace kiln
