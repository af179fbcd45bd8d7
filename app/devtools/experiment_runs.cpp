/*
 * Builds test pictures with the engine's drawing, gradient, blit and filter routines, and checks
 * integer division shortcuts against real division. The functions share no state: each sizes the
 * image its caller passes in, draws into it and reports through its return value whether, or
 * where, there is something to show. The blit experiment prepares a tiled and a plain copy of one
 * source, so that one step number can choose the pairing and the row buffer. The filter experiment
 * is the only one that reads a page, which it flattens before filtering.
 */
#include "app/devtools/experiment_runs.h"

#include "core/base/parallel.h"
#include "core/base/random.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_select.h"
#include "core/filters/filter_info.h"
#include "core/filters/lens_blur.h"
#include "core/filters/mosaic.h"
#include "core/filters/wagara.h"
#include "core/geometry/circle_misc.h"
#include "core/geometry/draw_grad_map.h"
#include "core/geometry/grad_map.h"
#include "core/image/blt_rect.h"
#include "core/image/color_models.h"
#include "core/image/opaque_colours.h"

namespace kiln {
namespace {

constexpr TBpp32 kBlue = Bpp32(0xFF0000FFu);

// The ramp square and the hole of the blit experiment's source.
template <class Image> void MarkBltSource(Image& image, int side) {
    // With side 2048 the ramp runs from 1024 up to, not including, 1536. Halving the offset keeps
    // the channels within a byte: the last pixel gives 511 / 2 = 255. A larger side would wrap
    // round.
    const int ramp = side / 2, rampEnd = ramp + side / 4;
    for (int y = ramp; y < rampEnd; ++y)
        for (int x = ramp; x < rampEnd; ++x)
            image.PixelSet(x, y, TBpp32{0, uint8_t((y - ramp) / 2), uint8_t((x - ramp) / 2), 255});
    for (int y = side / 8; y < side / 4; ++y)
        for (int x = side / 8; x < side / 4; ++x) image.PixelSet(x, y, TBpp32{});
}

} // namespace

void DrawRainbow(CImage32& image) {
    constexpr int kWidth = 1024, kHeight = 32;
    image.Resize(kWidth, kHeight);
    for (int x = 0; x < image.width; ++x) {
        TBpp32 c{};
        // Column 512 gives hue 180, and the last column, 1023, gives about 359.6, so the ramp
        // never reaches 360 and red is not repeated at the right edge.
        HSV2RGB(x * (1.0 / kWidth) * 360, 1.0, 1.0, &c);
        c.a = 255;
        for (int y = 0; y < image.height; ++y) image.PixelSet(x, y, c);
    }
}

std::optional<bool> DrawBltRect(int step, CImageTile32& tiled, CImage32& plain, int side) {
    // Tested before anything is resized, so a step out of range leaves both of the caller's images
    // as they were.
    if (step < 0 || step >= 8) return std::nullopt;
    CImageTile32 tiledSource;
    CImage32 plainSource;
    tiledSource.Resize(side, side);
    tiledSource.Fill(kRed);
    plainSource.Resize(side, side);
    plainSource.Fill(kRed);
    MarkBltSource(tiledSource, side);
    MarkBltSource(plainSource, side);
    // Both destinations are made ready whatever the step; the one that is not blitted to stays
    // plain blue, and the answer tells the caller which to open.
    tiled.Resize(side, side);
    tiled.Fill(kBlue);
    plain.Resize(side, side);
    plain.Fill(kBlue);
    CBltInfo<TBpp32> info;
    info.op = BltCopy;
    // The parity of the step picks the row buffer and its half picks the pairing: step 5 is odd,
    // so index 1, and 5 / 2 = 2 copies plain from tiled.
    info.cacheIndex = step % 2 == 0 ? -1 : 1;
    // Steps by pairs: tiled from tiled, plain from plain, plain from tiled, tiled from plain.
    switch (step / 2) {
    case 0:
        BltRect(&info, tiled, 0, 0, tiledSource, 0, 0, side, side);
        return true;
    case 1:
        BltRect(&info, plain, 0, 0, plainSource, 0, 0, side, side);
        return false;
    case 2:
        BltRect(&info, plain, 0, 0, tiledSource, 0, 0, side, side);
        return false;
    default:
        BltRect(&info, tiled, 0, 0, plainSource, 0, 0, side, side);
        return true;
    }
}

bool DrawGradMap32(CImageTile32& image, int width, int height) {
    CGradMap<TBpp32> map;
    // The table belongs to the map and is written in place, so the map has to live until the
    // drawing below has returned.
    TBpp32* table = map.Allocate();
    if (!table) return false;
    // A quarter black, the rest white.
    for (int i = 0; i < kGradMapSize; ++i) table[i] = i < 16383 ? Bpp32(0xFF000000u) : Bpp32(0xFFFFFFFFu);
    CGradParam param;
    // The end point lies 100 across but only 5 down, so the bands stand slightly off the vertical
    // and their edges cross the pixel rows at a shallow slant.
    param.Set(100, 100, 200, 105, GradLinear, GradRepeat);
    image.Resize(width, height);
    const NRECT rect(0, 0, width, height);
    return DrawGradMapTile(image, nullptr, &rect, 0, 0, &param, &map, nullptr);
}

bool DrawGradMap64(CImageTile64& image, int width, int height) {
    CGradMap<TBpp64> map;
    // Channels in memory order B, G, R, A.
    if (!map.MakeLinear({TBpp64{0xFF00, 0xA600, 0, 65535}, TBpp64{0xFB00, 0x7000, 0xFF00, 65535},
                         TBpp64{0, 0xFF00, 0x0E00, 65535}}))
        return false;
    CGradParam param;
    param.Set(100, 100, 200, 150, GradCircle, GradRepeat);
    image.Resize(width, height);
    const NRECT rect(0, 0, width, height);
    return DrawGradMapTile(image, nullptr, &rect, 0, 0, &param, &map, nullptr);
}

void DrawCircleEdge(CImage32& image) {
    constexpr int kRadius = 20;
    constexpr double kCentre = 100;
    // The edge points lie about the origin and come in pairs, the left and right ends of one row's
    // span. The loop therefore steps by two, takes y from the first of the pair, and its k + 1
    // test keeps it from reading past an odd or empty list.
    std::vector<CVector2<double>> points;
    CCircleMisc::GetCircleEdgeAA(points, kRadius);
    image.Resize(500, 500);
    image.Fill(Bpp32(0xFFFFFFFFu));
    // The centre is added before the cast, so the value is positive and the cut always goes
    // downwards: -3.5 + 100 = 96.5 gives row 96, where cutting first would give 97.
    for (size_t k = 0; k + 1 < points.size(); k += 2)
        image.DrawXLineAA(points[k].x + kCentre, points[k + 1].x + kCentre, int(points[k].y + kCentre),
                          Bpp32(0xFF000000u), 255);
}

void DrawWagara(CImage32& image, TBpp32 foreground, TBpp32 background) {
    CWagara::Sayagata(image, 64, foreground, background, true);
}

bool DrawFilterExperiment(CMangaEngine& page, int kind, CImageTile32& result, TProgressCallback progress) {
    CImageTile32 composite;
    CRasterizeOption option;
    option.background = TBpp32{};
    composite.Resize(page.width, page.height);
    // The filters read this flattened copy and not the page, so the page's own layers are not
    // their target.
    page.rasterPart->Rasterize(&composite, &option);
    result.Resize(page.width, page.height);
    CFilterInfo info;
    CMangaSelect* select = page.ActiveSelect();
    // The result must have its size by now, as the info is set up on it. Without an active
    // selection the mask is null.
    info.Set(result, 0, 0, select ? &select->m_image : nullptr, progress);
    if (kind == 1) return MedianFilter(&info, composite, result, 12);
    // Any other kind leaves here, after the resize, which is why its result is empty but of the
    // page's size.
    if (kind != 0) return true;
    CLensBlur blur;
    // A blur that cannot start also answers true, with the result still empty.
    if (!blur.Init(info, composite, 30, 2.0)) return true;
    constexpr uint32_t kSliceMs = 100;
    // Works in slices of 100 ms until the blur is done, aborted or a slice reports false. All
    // three ways out reach the copy below, so a cancelled blur still hands over what it has.
    while (!blur.Done() && !blur.Aborted())
        if (!(NMultiThread() ? blur.ProcessMT(kSliceMs) : blur.Process(kSliceMs))) break;
    result.Copy(blur.Result());
    return true;
}

std::vector<std::string> CheckDivideShortcuts(uint32_t seed, int draws, int range) {
    std::vector<std::string> failed;
    // 15-bit draws, so the product of two stays inside a signed 32-bit integer.
    NSrand(seed);
    // For example 254 gives (254 + 0 + 1) >> 8 = 0 and 255 gives (255 + 0 + 1) >> 8 = 1, as
    // division does. The shortcut first breaks at 65535, far above the largest draw, 32767.
    for (int i = 0; i < draws; ++i) {
        const int32_t r = NRand();
        if (r / 255 != (r + (r >> 8) + 1) >> 8) {
            failed.push_back("Div failed (1): " + std::to_string(r));
            break;
        }
    }
    for (int i = 0; i < draws; ++i) {
        const int32_t a = NRand();
        // The largest product is 32767 * 32767 = 1073676289; adding its upper half and 1 still
        // stays below 2^31, so the shortcut's own sum cannot overflow either.
        const int32_t r = a * NRand();
        if (r / 65535 != (r + (r >> 16) + 1) >> 16) {
            failed.push_back("Div failed (2): " + std::to_string(r));
            break;
        }
    }
    // Unlike the draws this pass meets each multiple of 65535 below the range and the value just
    // before it, where a rounding error would show: 65534 gives 0 and 65535 gives 1.
    for (int32_t v = 0; v < range; ++v)
        if (v / 65535 != (v + (v >> 16) + 1) >> 16) {
            failed.push_back("Div failed (3): " + std::to_string(v));
            break;
        }
    return failed;
}

} // namespace kiln
