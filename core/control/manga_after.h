#pragma once
// What follows every change of a layer's content made outside a stroke (an undo step, an edit
// command): the layer refreshes its mipmaps, thumbnail, screen tone and watercolour edge, the
// page's copy of the active layer takes the change, the view marks the area dirty at the
// layer's offset, and page and layer are flagged as edited. The caller repaints.
namespace kiln {

class CMangaLayer;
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
};

} // namespace kiln
