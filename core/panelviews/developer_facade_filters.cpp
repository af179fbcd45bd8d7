// The workspace's filters: each core filter on the active layer through the filter bracket, or
// on the view's preview work images at their mipmap level.
#include "core/panelviews/developer_facade.h"

#include "core/base/tick.h"
#include "core/commands/filter_bracket.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/extracting_lines.h"
#include "core/filters/filter_hsv.h"
#include "core/filters/filter_info_preview.h"
#include "core/filters/gauss_blur.h"
#include "core/filters/monochrome.h"
#include "core/filters/mosaic.h"
#include "core/filters/mosaic_layer.h"
#include "core/filters/value_noise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kiln {

namespace {

// A filter by depth, its lengths times scale; an empty run is a depth it does not take.
struct TFilterRuns {
    std::function<void(const CFilterInfo&, CImageTile32&, double)> run32;
    std::function<void(const CFilterInfo&, CImageTile8&, double)> run8;

    // A null layer, or one neither 32 nor 8 bits deep, is refused. Both callers test this first,
    // so their else branch can take the layer for 8bpp and call run8 knowing it is set.
    bool Takes(const CMangaLayer* layer) const {
        return layer && ((layer->type == Layer32bpp && run32) || (layer->type == Layer8bpp && run8));
    }
};

// Edits the layer itself: the filter runs between EventFilterBefore and EventFilterAfter, at scale
// 1.0 because the layer is full size. A refused layer returns before the bracket opens, so nothing
// is recorded for it.
void FilterActiveLayer(CMangaEvent* event, const CMangaEngine& page, const TFilterRuns& runs) {
    CMangaLayer* layer = page.ActiveLayer();
    if (!runs.Takes(layer)) return;
    // Without its record the filter does not run: the history would not know the change.
    if (!EventFilterBefore(event, "")) return;
    CMangaSelect* select = page.ActiveSelect();
    // The mask points into the page's own selection image, not a copy; with no active selection it
    // stays null.
    CImageTile8* mask = select ? &select->m_image : nullptr;
    CFilterInfo info;
    if (layer->type == Layer32bpp) {
        info.Set(layer->img32, layer->OfsX(), layer->OfsY(), mask, nullptr);
        runs.run32(info, layer->img32, 1.0);
    } else {
        info.Set(layer->img8, layer->OfsX(), layer->OfsY(), mask, nullptr);
        runs.run8(info, layer->img8, 1.0);
    }
    EventFilterAfter(event);
}

// Filters the view's work images and takes only the type from the layer, so it opens no filter
// bracket. That same type picks the work image, which keeps the depth and the filter matched.
void FilterPreviewWork(CMangaView& view, const TFilterRuns& runs) {
    const CMangaLayer* layer = view.Page()->ActiveLayer();
    if (!runs.Takes(layer)) return;
    CMangaViewFilter& work = view.Filter();
    work.WorkUpdate(32);
    CFilterInfo info;
    SetFilterInfoPreview(&view, &info);
    // Lengths shrink with the level; they are never stretched past full size.
    const double scale = std::min(work.PreviewScale(), 1.0);
    if (layer->type == Layer32bpp)
        runs.run32(info, work.work32, scale);
    else
        runs.run8(info, work.work8, scale);
}

// Mosaic reads one image while writing another, so the tile is copied first. If the copy fails,
// image is left as it was.
template <class Tile> void MosaicCells(const CFilterInfo& info, Tile& image, int size) {
    Tile source;
    if (source.Copy(image)) Mosaic(&info, source, &image, size, size, MosaicWholeCells);
}

// The radius is captured by value because the functions outlive this call. A radius of 8 previewed
// at scale 0.25 blurs by 2.
TFilterRuns GaussRuns(float radius) {
    return {[=](const CFilterInfo& info, CImageTile32& image, double scale) {
                GaussBlurBoxMT(&info, &image, float(radius * scale));
            },
            [=](const CFilterInfo& info, CImageTile8& image, double scale) {
                GaussBlurBoxMT(&info, &image, float(radius * scale));
            }};
}

// A preview at a reduced level takes cells scaled down with it, never below one pixel.
int PreviewCells(int size, double scale) {
    // At 0.25 a size of 10 gives 2.5, cut to 2, and a size of 3 gives 0.75, cut to 0 and raised to
    // 1. At full size the value passes unchanged, without the floor of one.
    return scale < 1.0 ? std::max(1, int(std::trunc(size * scale))) : size;
}

TFilterRuns MosaicPreviewRuns(int size) {
    return {[=](const CFilterInfo& info, CImageTile32& image, double scale) {
                MosaicCells(info, image, PreviewCells(size, scale));
            },
            [=](const CFilterInfo& info, CImageTile8& image, double scale) {
                MosaicCells(info, image, PreviewCells(size, scale));
            }};
}

// Saturation and value come in hundredths, so 50 is passed on as 0.5, while hue goes through as
// given. No lengths are involved, so scale is ignored; the null run8 makes Takes refuse 8bpp
// layers.
TFilterRuns HueRuns(int hue, int saturation, int value) {
    return {[=](const CFilterInfo& info, CImageTile32& image, double) {
                FilterHSV(info, image, hue, saturation / 100.0, value / 100.0);
            },
            nullptr};
}

// The level info is filled once, its gamma worked out from the three input points, and copied into
// the function. As in HueRuns, 8bpp layers are refused.
TFilterRuns LinesRuns(int black, int mid, int white) {
    TLevelTableInfo level;
    level.inputBlack = black;
    level.inputMiddle = mid;
    level.inputWhite = white;
    level.gamma = VOroveDuriro::Gamma(black, mid, white);
    return {[=](const CFilterInfo& info, CImageTile32& image, double) {
                FilterExtractingLines(&info, level, &image);
            },
            nullptr};
}

enum TSimpleKind : int { SimpleMono = 0, SimpleCloud = 1, SimpleSand = 2 };

} // namespace

// PutBackTransform comes before the active layer is looked up, here and in the other filters that
// change the layer; the previews do not call it.
void VOroveDuriro::FilterGauss(float radius) {
    PutBackTransform();
    FilterActiveLayer(event.get(), *engine, GaussRuns(radius));
}

void VOroveDuriro::FilterMosaic(int size) {
    PutBackTransform();
    MosaicActiveLayer(event.get(), size, size, MosaicWholeCells, nullptr, "");
}

void VOroveDuriro::FilterHue(int hue, int saturation, int value) {
    PutBackTransform();
    FilterActiveLayer(event.get(), *engine, HueRuns(hue, saturation, value));
}

void VOroveDuriro::FilterLines(int black, int mid, int white) {
    PutBackTransform();
    FilterActiveLayer(event.get(), *engine, LinesRuns(black, mid, white));
}

void VOroveDuriro::FilterSimple(int kind) {
    PutBackTransform();
    CValueNoiseInfo noise;
    noise.seed = NTick();
    if (kind == SimpleSand)
        noise.SetSand();
    else
        noise.SetCloud();
    // SimpleMono also passes through SetCloud above; this flag keeps the noise from running for
    // it.
    const bool valueNoise = kind == SimpleCloud || kind == SimpleSand;
    const CMangaControl& colours = *control;
    // Both depths take every kind; a kind without a filter for the depth records the layer
    // and leaves it.
    const TFilterRuns runs{[&](const CFilterInfo& info, CImageTile32& image, double) {
                               if (kind == SimpleMono) FilterMonoY(&info, &image);
                               if (valueNoise)
                                   ValueNoise32(&info, &image, colours.Color(), colours.ColorBG(), noise);
                           },
                           [&](const CFilterInfo& info, CImageTile8& image, double) {
                               if (valueNoise)
                                   ValueNoise8(&info, &image, colours.Color8(), colours.ColorBG8(), noise);
                           }};
    // The functions above hold references to this call's locals, so runs must be used up before
    // returning, unlike the results of the builders that capture by value.
    FilterActiveLayer(event.get(), *engine, runs);
}

void VOroveDuriro::FilterGaussPreview(float radius) {
    FilterPreviewWork(*view, GaussRuns(radius));
}

void VOroveDuriro::FilterMosaicPreview(int size) {
    FilterPreviewWork(*view, MosaicPreviewRuns(size));
}

void VOroveDuriro::FilterHuePreview(int hue, int saturation, int value) {
    FilterPreviewWork(*view, HueRuns(hue, saturation, value));
}

void VOroveDuriro::FilterLinesPreview(int black, int mid, int white) {
    FilterPreviewWork(*view, LinesRuns(black, mid, white));
}

// The kiln:: prefix is needed: inside the class the member's own name hides the free function.
void VOroveDuriro::SetFilterInfoPreview(CFilterInfo* info) {
    kiln::SetFilterInfoPreview(view.get(), info);
}

} // namespace kiln
