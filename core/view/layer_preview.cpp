#include "core/view/layer_preview.h"

#include "core/base/rect_fit.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"
#include "core/image/draw_line.h"
#include "core/image/opaque_colours.h"
#include "core/view/manga_view.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr uint8_t kCardOpacity = 240;
constexpr int kLevels = 7;

template <class Tile> bool Fits(const Tile* tile, int w, int h) {
    return tile && tile->Width() < w && tile->Height() < h;
}

// The first level (0 being the layer's own store) smaller than w x h both ways, or null.
template <class Tile, class Level> Tile* FittingLevel(Tile* store, Level* const* levels, int w, int h) {
    if (Fits(store, w, h)) return store;
    for (int level = 1; level < kLevels; ++level)
        if (Fits(levels[level], w, h)) return levels[level];
    return nullptr;
}

// The card: the white ground at the middle of the display, then the picture over it.
struct TCard {
    CImage32& display;
    int x = 0, y = 0, width = 0, height = 0;

    template <class Source> bool Show(Source& source, int w, int h) {
        width = w;
        height = h;
        x = display.width / 2 - w / 2;
        y = display.height / 2 - h / 2;
        for (int row = y; row < y + h; ++row) display.DrawXLine(x, x + w - 1, row, kWhite, kCardOpacity);
        // Coverage layers are painted black; 32-bit pixels blend in their own colours.
        CBltInfo<TBpp32> info;
        info.op = BltNormal;
        info.paintColor = kBlack;
        BltRect(&info, display, x, y, source, 0, 0, w, h);
        return true;
    }
    template <class Tile> bool ShowLevel(Tile* level) {
        return level && Show(*level, level->Width(), level->Height());
    }
};

// The layer on the card: the first level that fits the display, or a vector layer's objects
// fitted into 70 % of it; false for layers without a picture.
bool ShowLayer(TCard& card, CMangaEngine& page, CMangaLayer& layer) {
    const int w = card.display.width, h = card.display.height;
    switch (layer.type) {
    case Layer32bpp:
    case LayerText:
        for (int k = 0; k < kLevels; ++k)
            if (Fits(layer.Img32View(k), w, h)) return card.ShowLevel(layer.Img32View(k));
        return false;
    case Layer8bpp:
        layer.BuildDeferredLevels();
        return card.ShowLevel(FittingLevel(&layer.img8, layer.mip8.m_level, w, h));
    case Layer1bpp:
        if (Fits(&layer.img1, w, h)) return card.ShowLevel(&layer.img1);
        layer.BuildDeferredLevels();
        return card.ShowLevel(FittingLevel<CImageTile8>(nullptr, layer.mip1.m_level, w, h));
    case LayerVector: {
        const NRECT fit = FitRect(w * 7 / 10, h * 7 / 10, page.width, page.height);
        CImage32 picture;
        if (fit.width <= 0 || fit.height <= 0 || !picture.Resize(fit.width, fit.height)) return false;
        picture.Fill(TBpp32{});
        layer.RenderObjects(&picture);
        return card.Show(picture, picture.width, picture.height);
    }
    default:
        return false;
    }
}

// Top and bottom rows from x0 to x1, the columns between them.
void FrameRect(CImage32& image, int x0, int y0, int x1, int y1, TBpp32 colour, uint8_t opacity) {
    DrawLine(&image, x0, y0, x1, y0, colour, opacity);
    DrawLine(&image, x0, y1, x1, y1, colour, opacity);
    DrawLine(&image, x0, y0 + 1, x0, y1 - 1, colour, opacity);
    DrawLine(&image, x1, y0 + 1, x1, y1 - 1, colour, opacity);
}

} // namespace

bool DisplayLayerPreview(CViewWindow* window, CMangaView* view, int index) {
    CImage32& display = *view->DisplayImage();
    display.Copy(view->BackBuffer());
    view->SetOverlay(NRECT());
    CMangaEngine* page = view->Page();
    if (!page || index < 0 || index >= page->LayerCount()) return false;
    CMangaLayer* layer = page->LayerAt(index);
    if (!layer) return false;
    TCard card{display};
    if (!ShowLayer(card, *page, *layer)) return false;
    const int g = card.x, h = card.y, J = card.width, K = card.height;
    FrameRect(display, g, h, g + std::max(J - 1, 1), h + std::max(K - 1, 1), kBlack, 192);
    if (index == page->ActiveIndex()) {
        for (int inset = 1; inset <= 2; ++inset) {
            const int shrink = 2 * inset + 1;
            FrameRect(display, g + inset, h + inset, g + inset + std::max(J - shrink, 1),
                      h + inset + std::max(K - shrink, 1), kRed, 96);
        }
    }
    view->SetOverlay(NRECT(g, h, J, K));
    view->PushDisplay(window, display);
    return true;
}

} // namespace kiln
