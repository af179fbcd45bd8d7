// Depth changes of a layer: 1-bit ink, 8-bit ink density and 32-bit colour, and a text layer
// turned into 32-bit pixels. Each builds the layer's new store aside and puts it in place only
// once it is whole; the whole-page forms build every layer's store before they change any.
#include "core/engine/layer_store_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_busy.h"
#include "core/engine/manga_layer.h"
#include "core/image/blend_normal.h"
#include "core/image/color_helpers.h"
#include "core/image/image_malloc.h"
#include "core/image/opaque_colours.h"

#include <memory>
#include <new>
#include <vector>

namespace kiln {

namespace {

// Set when the pixel, laid over white, is darker than middle grey.
TBpp1 InkOf(TBpp32 p) {
    if (p.a == 0) return TBpp1{0};
    TBpp32 over = kWhite;
    PixelSetDA(&over, &p, 255);
    return TBpp1{uint8_t(ARGB2Y(over) < 128)};
}

// The pixel's darkness laid with its opacity onto an empty pixel.
TBpp8 DensityOf(TBpp32 p) {
    return TBpp8{uint8_t((255 - ARGB2Y(p)) * p.a / 255)};
}

// The colour laid with density d onto a transparent pixel.
TBpp32 ColorOfDensity(TBpp32 color, uint8_t d) {
    if (d == 0) return TBpp32{};
    if (d < 255) color.a = uint8_t((d + 1) * color.a / 256);
    return color;
}

TBpp1 InkFromDensity(TBpp8 d) {
    return TBpp1{uint8_t(d.v >= 128)};
}

// src converted pixel by pixel into out, a new store of its size; false when the progress asked
// to stop or a tile of it could not be allocated.
template <class Src, class Dst, class Convert>
bool BuildConverted(const Src& src, Dst& out, Convert convert, TProgressCallback progress) {
    if (!out.Resize(src.Width(), src.Height())) return false;
    const CAllocationWatch watch;
    return ConvertStore(src, out, convert, progress) && !watch.Failed();
}

// One layer's change of depth, its new store built aside.
struct TConversion {
    CMangaLayer* layer = nullptr;
    TLayerType to = Layer32bpp;
    CImageTile32 img32;
    CImageTile8 img8;
    CImageTile1 img1;
    // A 1-bit layer's colour laid into its density; the layer's colour then becomes black.
    bool colourApplied = false;
};

bool Build1bpp(CMangaLayer& layer, TConversion& c, TProgressCallback progress) {
    c.to = Layer1bpp;
    if (layer.type == Layer32bpp) return BuildConverted(layer.img32, c.img1, InkOf, progress);
    if (!layer.Toned()) return BuildConverted(layer.img8, c.img1, InkFromDensity, progress);
    // The dots the layer shows, screened at the same phase: display and result agree.
    CImageTile1& ink = c.img1;
    if (!ink.Resize(layer.img8.Width(), layer.img8.Height())) return false;
    const CAllocationWatch watch;
    CMangaLayer::UpdateHalftone(*layer.halftone, ink, layer.img8, 0, 0, ink.Width(), ink.Height(),
                                layer.prop.ofsx, layer.prop.ofsy);
    const NRECT whole(0, 0, ink.Width(), ink.Height());
    ink.Optimize(&whole);
    return !watch.Failed();
}

bool Build8bpp(CMangaLayer& layer, bool applyColor, TConversion& c, TProgressCallback progress) {
    c.to = Layer8bpp;
    if (layer.type == Layer32bpp) return BuildConverted(layer.img32, c.img8, DensityOf, progress);
    const uint8_t value = applyColor ? uint8_t(255 - ARGB2Y(layer.prop.color)) : 255;
    c.colourApplied = applyColor;
    return BuildConverted(
        layer.img1, c.img8, [value](TBpp1 p) { return TBpp8{uint8_t(p.v & 1 ? value : 0)}; }, progress);
}

bool Build32bpp(CMangaLayer& layer, int pageW, int pageH, TConversion& c, TProgressCallback progress) {
    c.to = Layer32bpp;
    const TBpp32 color = layer.prop.color;
    if (layer.type == Layer8bpp)
        return BuildConverted(
            layer.img8, c.img32, [color](TBpp8 d) { return ColorOfDensity(color, d.v); }, progress);
    if (layer.type == Layer1bpp)
        return BuildConverted(
            layer.img1, c.img32, [color](TBpp1 p) { return p.v & 1 ? color : TBpp32{}; }, progress);
    // The text picture goes into a page-sized store at its page position; the text object stays
    // with the layer but is no longer drawn.
    if (!c.img32.Resize(pageW, pageH)) return false;
    const CAllocationWatch watch;
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    c.img32.Blt(&info, layer.tofsx, layer.tofsy, layer.img32, 0, 0, layer.img32.Width(),
                layer.img32.Height());
    return !watch.Failed();
}

// Builds the conversion of a layer of a type it takes to the target; true with nothing to do
// (c.layer left null) for any other layer.
bool Build(CMangaLayer* layer, TLayerType to, bool applyColor, int pageW, int pageH, TConversion& c,
           TProgressCallback progress) {
    if (!layer) return true;
    const TLayerType from = layer->type;
    bool made = true;
    if (to == Layer1bpp && (from == Layer32bpp || from == Layer8bpp))
        made = Build1bpp(*layer, c, progress);
    else if (to == Layer8bpp && (from == Layer32bpp || from == Layer1bpp))
        made = Build8bpp(*layer, applyColor, c, progress);
    else if (to == Layer32bpp && (from == Layer8bpp || from == Layer1bpp || from == LayerText))
        made = Build32bpp(*layer, pageW, pageH, c, progress);
    else
        return true;
    if (made) c.layer = layer;
    return made;
}

// Puts the built store in place; the old store's pixels go with its levels.
void Commit(TConversion& c) {
    CMangaLayer& layer = *c.layer;
    const TLayerType from = layer.type;
    if (from == LayerText) {
        layer.Initialize(c.img32.Width(), c.img32.Height());
        layer.materials.Update(); // the resize emptied their composite
    } else {
        if (from == Layer32bpp || from == LayerText) layer.img32.Clear(), layer.mip32.Clear();
        if (from == Layer8bpp) layer.img8.Clear(), layer.mip8.Clear();
        if (from == Layer1bpp) layer.img1.Clear(), layer.mip1.Clear();
    }
    if (c.to == Layer32bpp) layer.img32.Swap(c.img32), layer.mip32.Resize();
    if (c.to == Layer8bpp) layer.img8.Swap(c.img8), layer.mip8.Resize();
    if (c.to == Layer1bpp) layer.img1.Swap(c.img1), layer.mip1.Resize();
    if (c.colourApplied) layer.prop.color = Bpp32(0xFF000000);
    layer.type = c.to;
    if (from == LayerText) layer.ResizeThumb();
    layer.OnUpdate();
    if (c.to == Layer1bpp) layer.materials.Convert1bpp();
    if (c.to == Layer8bpp) layer.materials.Convert8bpp();
    if (c.to != Layer32bpp) layer.materials.Update();
}

} // namespace

bool CMangaEngine::ConvertLayer(CMangaLayer* layer, TLayerType to, bool applyColor,
                                TProgressCallback progress, const TConvertRecord& record) {
    CBusyScope busyScope(busy);
    TConversion c;
    if (!Build(layer, to, applyColor, width, height, c, progress)) return false;
    if (record && !record()) return false;
    if (!c.layer) return true;
    Commit(c);
    UpdateCopy();
    return true;
}

bool CMangaEngine::ConvertLayerTo1bpp(CMangaLayer* layer, TProgressCallback progress,
                                      const TConvertRecord& record) {
    return ConvertLayer(layer, Layer1bpp, false, progress, record);
}

bool CMangaEngine::ConvertLayerTo8bpp(CMangaLayer* layer, bool applyColor, TProgressCallback progress,
                                      const TConvertRecord& record) {
    return ConvertLayer(layer, Layer8bpp, applyColor, progress, record);
}

bool CMangaEngine::ConvertLayerTo32bpp(CMangaLayer* layer, TProgressCallback progress,
                                       const TConvertRecord& record) {
    return ConvertLayer(layer, Layer32bpp, false, progress, record);
}

bool CMangaEngine::ConvertEveryLayer(TLayerType from, TLayerType to) {
    CBusyScope busyScope(busy);
    std::unique_ptr<TConversion[]> all(new (std::nothrow) TConversion[size_t(layers.count())]);
    if (!all) return false;
    for (int i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers[i];
        const bool takes = from == LayerFolder ? layer->type != LayerFolder : layer->type == from;
        if (takes && !Build(layer, to, false, width, height, all[size_t(i)], nullptr)) return false;
    }
    for (int i = 0; i < layers.count(); ++i)
        if (all[size_t(i)].layer) Commit(all[size_t(i)]);
    UpdateCopy();
    return true;
}

bool CMangaEngine::ForceColorLayer() {
    return ConvertEveryLayer(LayerFolder, Layer32bpp);
}

bool CMangaEngine::ForceGrayLayer() {
    std::vector<CMangaLayer*> grey;
    try {
        for (int i = 0; i < layers.count(); ++i)
            if (layers[i]->type == Layer8bpp) grey.push_back(layers[i]);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!ConvertEveryLayer(Layer1bpp, Layer8bpp)) return false;
    // The 8-bit layers lose their tone; the ones just made from ink keep theirs.
    for (CMangaLayer* layer : grey) {
        layer->SetHalftone(HalftoneNone, 60, true);
        layer->UpdateHalftone();
    }
    return true;
}

} // namespace kiln
