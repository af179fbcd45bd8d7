// Whole-page facts about what the layers hold: the export dialogs, the font check, the
// canvas-size command and the transform tools ask them.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// The whole word is compared, alpha included, so black at half opacity (0x80000000) counts as a
// colour here.
bool BlackOrWhite(TBpp32 color) {
    return color.Word() == kOpaqueBlack || color.Word() == kOpaqueWhite;
}

// The cells of the store of a raster layer's own depth that hold a tile or a non-zero flat
// value, in layer pixels; the null rectangle for other kinds.
NRECT AllocatedRectOf(const CMangaLayer& layer, bool detail) {
    switch (layer.type) {
    case Layer1bpp:
        return detail ? layer.img1.AllocatedRectDetail() : layer.img1.AllocatedRect();
    case Layer8bpp:
        return detail ? layer.img8.AllocatedRectDetail() : layer.img8.AllocatedRect();
    case Layer32bpp:
        return detail ? layer.img32.AllocatedRectDetail() : layer.img32.AllocatedRect();
    // Vector, text and folder layers end here. Callers read the null rectangle as nothing to
    // transform.
    default:
        return NRECT();
    }
}

// Stops at the first layer that passes; a page without layers gives false. Hidden layers are
// tested too, so a caller that cares about visibility has to check it in its own test.
template <class Test> bool AnyLayer(const class_array_sel<CMangaLayer>& layers, Test test) {
    for (int i = 0; i < layers.count(); ++i)
        if (test(*layers[i])) return true;
    return false;
}

// Calls visit(layer, object) for every object of every vector layer.
template <class Visit> void ForEachObject(const class_array_sel<CMangaLayer>& layers, Visit visit) {
    for (int i = 0; i < layers.count(); ++i) {
        const CMangaLayer& layer = *layers[i];
        if (!layer.TypeVector()) continue;
        for (int j = 0; j < layer.vectors.count(); ++j) visit(layer, *layer.vectors[j]);
    }
}

template <class Test> int CountObjects(const class_array_sel<CMangaLayer>& layers, Test test) {
    int n = 0;
    ForEachObject(layers, [&](const CMangaLayer& layer, const CMangaVector& object) {
        n += test(layer, object) ? 1 : 0;
    });
    return n;
}

} // namespace

// False for null, and for vector and text layers, whose AllocatedRectOf is null. A folder has no
// store of its own, so its answer comes from the layers inside it.
bool CMangaEngine::HasTransformPixel(const CMangaLayer* layer) const {
    if (!layer) return false;
    if (layer->type == LayerFolder) return !FolderRect(false).IsNull();
    return !AllocatedRectOf(*layer, false).IsNull();
}

// Unites the stored areas of the layers belonging to the active folder, in page coordinates. The
// result stays null when FolderRange fails for the active layer or when no layer in it
// contributes.
NRECT CMangaEngine::FolderRect(bool detail) const {
    NRECT area;
    int first = -1, last = -1;
    const int active = ActiveIndex();
    if (!FolderRange(active, &first, &last)) return area;
    const auto shown = [](const CMangaLayer& l) { return l.prop.visible && !l.prop.locked; };
    for (const int i : BelongLayers(active)) {
        if (!LayerAndChain(i, shown)) continue;
        NRECT r = AllocatedRectOf(*layers[i], detail);
        // Skipped before the shift below, so the offset of a layer without pixels never enters the
        // union.
        if (r.IsNull()) continue;
        // From layer pixels to page pixels: an area starting at x = 64 in a layer with offset -10
        // joins the union at 54.
        r.x += layers[i]->OfsX();
        r.y += layers[i]->OfsY();
        area.Add(r);
    }
    return area;
}

bool CMangaEngine::IncludeClip() const {
    return AnyLayer(layers, [](const CMangaLayer& l) { return l.prop.clipping; });
}

bool CMangaEngine::IncludeMask() const {
    return AnyLayer(layers, [](const CMangaLayer& l) { return l.prop.masking; });
}

bool CMangaEngine::IncludeVectorLayer() const {
    return AnyLayer(layers, [](const CMangaLayer& l) { return l.TypeVector(); });
}

// A halftone type set on a layer of another depth is ignored.
bool CMangaEngine::IncludeHalftone() const {
    return AnyLayer(layers, [](const CMangaLayer& l) {
        return l.type == Layer8bpp && l.prop.halftoneType != HalftoneNone;
    });
}

// Looks at the layer colour of 1-bit and 8-bit layers only, hidden ones included; 32-bit layers do
// not count. UsedColor differs on both points.
bool CMangaEngine::IncludeColoredLayer() const {
    return AnyLayer(layers, [](const CMangaLayer& l) {
        return (l.type == Layer1bpp || l.type == Layer8bpp) && !BlackOrWhite(l.prop.color);
    });
}

// Compares placement and size and reads no pixels. Any bitmap layer whose rectangle is not exactly
// the page's counts, even a smaller one lying wholly inside it.
bool CMangaEngine::HasOutsideCanvasPixel() const {
    return AnyLayer(layers, [this](const CMangaLayer& l) {
        return l.TypeBitmap() &&
               (l.OfsX() != 0 || l.OfsY() != 0 || l.Width() != width || l.Height() != height);
    });
}

// Gives the depth the visible content needs, 32 or 8. Only the layer's own visible flag is read,
// so a layer inside a hidden folder still counts.
int CMangaEngine::UsedColor() const {
    const bool colour = AnyLayer(layers, [](const CMangaLayer& l) {
        if (!l.prop.visible) return false;
        switch (l.type) {
        case Layer32bpp:
            // Counts by depth alone: a 32-bit layer holding only grey pixels still gives 32.
            return true;
        case Layer1bpp:
        case Layer8bpp:
            return !BlackOrWhite(l.prop.color);
        case LayerVector:
            for (int j = 0; j < l.vectors.count(); ++j) {
                const TMangaVectorProp& p = l.vectors[j]->m_prop;
                // An image object counts whatever its m_color, since its picture is not examined.
                if (p.m_visible && (!BlackOrWhite(p.m_color) || p.m_type == VectorImage)) return true;
            }
            return false;
        default:
            return false;
        }
    });
    return colour ? 32 : 8;
}

// Appends to the caller's list without clearing it. A name already there is not added again, and
// fonts of hidden text objects are included.
void CMangaEngine::UsedFonts(std::vector<std::wstring>& fonts) const {
    ForEachObject(layers, [&](const CMangaLayer&, const CMangaVector& object) {
        if (object.m_prop.m_type == VectorText &&
            std::find(fonts.begin(), fonts.end(), object.m_text.font) == fonts.end())
            fonts.push_back(object.m_text.font);
    });
}

// Needs both flags: a visible object on a hidden layer is not counted.
int CMangaEngine::VisibleVectorObjectNum() const {
    return CountObjects(layers, [](const CMangaLayer& layer, const CMangaVector& object) {
        return layer.prop.visible && object.m_prop.m_visible;
    });
}

int CMangaEngine::ComicTemplateNum() const {
    return CountObjects(layers, [](const CMangaLayer&, const CMangaVector& object) {
        return object.m_prop.m_type == VectorComic;
    });
}

int CMangaEngine::LayerNumWithoutFolder() const {
    int n = 0;
    for (int i = 0; i < layers.count(); ++i) n += layers[i]->type != LayerFolder ? 1 : 0;
    return n;
}

} // namespace kiln
