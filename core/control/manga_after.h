#pragma once
// What follows every change of a layer's content made outside a stroke (an undo step, an edit
// command): the layer refreshes its mipmaps, thumbnail, screen tone and watercolour edge, the
// page's copy of the active layer takes the change, the view marks the area dirty at the
// layer's offset, and page and layer are flagged as edited. The caller repaints. Beside these
// notifications, the mask fills that end every shape fill, bucket fill and effect-line filter
// (manga_after_fill.cpp): one colour painted into the active layer through an 8-bit coverage
// mask of the page, limited by the selection, with one undo record.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"
#include "core/image/pixel_types.h"

#include <string>

namespace kiln {

class CMangaEngine;
class CMangaLayer;
class CMangaSelect;
class CMangaUndo;
class CMangaViewBase;

class CMangaAfter {
public:
    // After a change inside the rectangle (layer pixels).
    static void LayerEdit(CMangaViewBase* view, CMangaLayer* layer, int x, int y, int w, int h);
    // After a change of the whole layer.
    static void LayerEdit(CMangaViewBase* view, CMangaLayer* layer);
    // The same, saying whether the layer is the page's active one, whose copy then follows.
    static void LayerEdit(CMangaViewBase* view, CMangaLayer* layer, bool activeLayer);
    // After an edit of a vector object's geometry: its thumbnail and the layer's are redrawn,
    // the whole page is dirty (the object's old place too), page and layer are edited.
    static void VectorEdit(CMangaViewBase* view, CMangaLayer* layer, int object);
    // After the layer's pixels were cleared: its levels, preview and edge buffers are emptied.
    static void LayerEditClear(CMangaViewBase* view, CMangaLayer* layer);
    // After a selection's mask was rebuilt with content only inside the rectangle (page
    // pixels): uniform tiles become flat, levels, thumbnail and the page's copy follow.
    static void SelectEditNew(CMangaViewBase* view, CMangaSelect* select, int x, int y, int w, int h);
    // After a change of a selection's mask inside the rectangle (page pixels): uniform tiles
    // become flat, levels and thumbnail follow there, and the page's copy of the selection.
    static void SelectEdit(CMangaViewBase* view, CMangaSelect* select, int x, int y, int w, int h);
    // After the mask was emptied, or filled with 255 as flat cells.
    static void SelectEditClear(CMangaViewBase* view, CMangaSelect* select);
    static void SelectEditFill(CMangaViewBase* view, CMangaSelect* select);

    // Mask fills of the active layer, each for a layer of its depth (the caller checks the
    // type). The coverage is read inside its painted cells only; a selection that limits
    // (SelectLimits) scales it pixel by pixel. Colour word 0 erases (not for Fill1HT_). One
    // pixel record under the label covers what may change; the fill runs only once that record
    // is kept, and a fill that runs out of memory half way is taken back with its record.
    // Answers the changed rectangle in layer pixels for the caller's LayerEdit; the null
    // rectangle when nothing could change or the record or the fill could not be kept.
    static NRECT Fill32_(TBpp32 colour, CImageTile8& mask, CMangaEngine* page, CMangaUndo* undo,
                         const std::string& label);
    // Ink density 255 minus the colour's plain grey.
    static NRECT Fill8_(TBpp32 colour, CImageTile8& mask, CMangaEngine* page, CMangaUndo* undo,
                        const std::string& label);
    // Ink where the coverage is 128 or more: set for a dark colour (luma 127 or less), cleared
    // for a light one.
    static NRECT Fill1_(TBpp32 colour, CImageTile8& mask, CMangaEngine* page, CMangaUndo* undo,
                        const std::string& label);
    // The coverage screened into round dots of the ruling at the resolution, then set (dark
    // colour, colour word 0 included) or cleared (light).
    static NRECT Fill1HT_(TBpp32 colour, CImageTile8& mask, int linesPerInch, int dpi, CMangaEngine* page,
                          CMangaUndo* undo, const std::string& label);
    // target := source inside rect where mask (read at (x + maskX, y + maskY)) allows: the
    // 1-bit form copies where the mask is 128 or more, the 8-bit form blends by the mask value.
    // Positions outside the mask or the target are passed over; source pixels outside it read 0.
    static void ApplyWithMask1(const NRECT& rect, const CImageTile1& source, CImageTile1& target,
                               const CImageTile8& mask, int maskX, int maskY);
    static void ApplyWithMask8(const NRECT& rect, const CImageTile8& source, CImageTile8& target,
                               const CImageTile8& mask, int maskX, int maskY);
};

} // namespace kiln
