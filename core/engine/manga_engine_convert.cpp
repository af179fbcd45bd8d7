// Depth changes of a layer: 1-bit ink, 8-bit ink density and 32-bit colour, and a text layer
// turned into 32-bit pixels.
#include "core/engine/layer_store_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_busy.h"
#include "core/image/blend_normal.h"
#include "core/image/color_helpers.h"

namespace kiln {

namespace {

constexpr TBpp32 kWhite{255, 255, 255, 255};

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

// The old store's pixels are gone; its levels are emptied with it.
template <class Tile, class Mipmap> void EmptyStore(Tile& store, Mipmap& mipmap) {
    store.Clear();
    mipmap.Clear();
}

} // namespace

void CMangaEngine::ConvertLayerTo1bpp(CMangaLayer* layer, TProgressCallback progress) {
    if (!layer || (layer->type != Layer32bpp && layer->type != Layer8bpp)) return;
    CBusyScope busyScope(busy);
    CImageTile1& ink = layer->img1;
    if (layer->type == Layer32bpp) {
        ink.Resize(layer->img32.Width(), layer->img32.Height());
        ConvertStore(layer->img32, ink, InkOf, progress);
        EmptyStore(layer->img32, layer->mip32);
    } else {
        if (layer->Toned()) {
            // The dots the layer shows, screened at the same phase: display and result agree.
            ink.Resize(layer->img8.Width(), layer->img8.Height());
            CMangaLayer::UpdateHalftone(*layer->halftone, ink, layer->img8, 0, 0, ink.Width(), ink.Height(),
                                        layer->prop.ofsx, layer->prop.ofsy);
            const NRECT whole(0, 0, ink.Width(), ink.Height());
            ink.Optimize(&whole);
        } else {
            ink.Resize(layer->img8.Width(), layer->img8.Height());
            ConvertStore(layer->img8, ink, InkFromDensity, progress);
        }
        EmptyStore(layer->img8, layer->mip8);
    }
    layer->type = Layer1bpp;
    UpdateCopy();
    layer->mip1.Resize();
    layer->OnUpdate();
    layer->materials.Convert1bpp();
    layer->materials.Update();
}

void CMangaEngine::ConvertLayerTo8bpp(CMangaLayer* layer, bool applyColor, TProgressCallback progress) {
    if (!layer || (layer->type != Layer32bpp && layer->type != Layer1bpp)) return;
    CBusyScope busyScope(busy);
    CImageTile8& density8 = layer->img8;
    if (layer->type == Layer32bpp) {
        density8.Resize(layer->img32.Width(), layer->img32.Height());
        ConvertStore(layer->img32, density8, DensityOf, progress);
        EmptyStore(layer->img32, layer->mip32);
    } else {
        uint8_t value = 255;
        if (applyColor) {
            value = uint8_t(255 - ARGB2Y(layer->prop.color));
            layer->prop.color = Bpp32(0xFF000000);
        }
        density8.Resize(layer->img1.Width(), layer->img1.Height());
        ConvertStore(
            layer->img1, density8, [value](TBpp1 p) { return TBpp8{uint8_t(p.v & 1 ? value : 0)}; },
            progress);
        EmptyStore(layer->img1, layer->mip1);
    }
    layer->type = Layer8bpp;
    UpdateCopy();
    layer->mip8.Resize();
    layer->OnUpdate();
    layer->materials.Convert8bpp();
    layer->materials.Update();
}

void CMangaEngine::ConvertLayerTo32bpp(CMangaLayer* layer, TProgressCallback progress) {
    if (!layer) return;
    const TLayerType from = layer->type;
    if (from != Layer8bpp && from != Layer1bpp && from != LayerText) return;
    CBusyScope busyScope(busy);
    CImageTile32& color32 = layer->img32;
    const TBpp32 color = layer->prop.color;
    if (from == Layer8bpp) {
        color32.Resize(layer->img8.Width(), layer->img8.Height());
        ConvertStore(
            layer->img8, color32, [color](TBpp8 d) { return ColorOfDensity(color, d.v); }, progress);
        EmptyStore(layer->img8, layer->mip8);
    } else if (from == Layer1bpp) {
        color32.Resize(layer->img1.Width(), layer->img1.Height());
        ConvertStore(
            layer->img1, color32, [color](TBpp1 p) { return p.v & 1 ? color : TBpp32{}; }, progress);
        EmptyStore(layer->img1, layer->mip1);
    } else {
        // The text picture goes into a page-sized store at its page position; the text object
        // stays with the layer but is no longer drawn.
        CImageTile32 picture;
        picture.Copy(color32);
        layer->Initialize(width, height);
        layer->materials.Update(); // the resize emptied their composite
        CBltInfo<TBpp32> info;
        info.op = BltNormalDA;
        color32.Blt(&info, layer->tofsx, layer->tofsy, picture, 0, 0, picture.Width(), picture.Height());
        layer->ResizeThumb();
    }
    layer->type = Layer32bpp;
    UpdateCopy();
    layer->mip32.Resize();
    layer->OnUpdate();
}

void CMangaEngine::ForceColorLayer() {
    for (int i = 0; i < layers.count(); ++i)
        if (layers[i]->type != LayerFolder) ConvertLayerTo32bpp(layers[i], nullptr);
}

void CMangaEngine::ForceGrayLayer() {
    for (int i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers[i];
        if (layer->type == Layer8bpp) {
            layer->SetHalftone(HalftoneNone, 60, true);
            layer->UpdateHalftone();
        } else if (layer->type == Layer1bpp) {
            ConvertLayerTo8bpp(layer, false, nullptr);
        }
    }
}

} // namespace kiln
