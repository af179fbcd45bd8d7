/*
 * Blends a 64-bit gradient over the rasterized active page in two ways and opens the results as
 * documents. Both ways start with Composite and FadingGradient; one then widens the composite to
 * 64 bits before blending, the other blends straight into the 32-bit composite. The Make functions
 * only compute pixels, while Test64B and Test64C find the page and hand the picture to the host.
 */
#include "app/devtools/gradient_experiments.h"

#include "app/devtools/dev_bench_host.h"
#include "app/document/document.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/geometry/draw_grad.h"
#include "core/image/blt_rect.h"

namespace kiln {
namespace {

constexpr TBpp64 kWhite64 = Bpp64(65535, 65535, 65535, 65535);

bool Composite(CMangaEngine& page, CImageTile32& composite) {
    if (!composite.Resize(page.width, page.height)) return false;
    CRasterizeOption option;
    option.background = Bpp32(0u);
    return page.rasterPart->Rasterize(&composite, &option);
}

// The first colour at the start point fading to transparent at the end point, clamped.
bool FadingGradient(CImageTile64& gradient, int width, int height, TBpp64 color, int inset) {
    if (!gradient.Resize(width, height)) return false;
    CGradParam param;
    // The inset moves both ends inwards: on a 1000 x 2000 page an inset of 50 runs the gradient
    // from (50, 50) to (950, 1950).
    param.Set(inset, inset, width - inset, height - inset, GradLinear, GradClamp);
    const NRECT whole(0, 0, width, height);
    DrawGradTile(gradient, nullptr, &whole, 0, 0, &param, color, kWhite64, GradForeToTransparent, nullptr);
    return true;
}

} // namespace

bool MakeTest64BPicture(CMangaEngine& page, CImageTile64& picture) {
    CImageTile32 composite;
    CImageTile64 gradient;
    // The steps run in order and the first that fails ends the work before any blending. The
    // colour's parts go alpha, red, green, blue.
    if (!Composite(page, composite) || !picture.Resize(page.width, page.height) ||
        !FadingGradient(gradient, page.width, page.height, Bpp64(65535, 65535, 0, 0), 0))
        return false;
    // This copy widens the 32-bit composite into the 64-bit picture, which must hold the page
    // before the gradient is laid over it.
    CBltInfo<TBpp64> copy;
    copy.op = BltCopy;
    BltRect(&copy, picture, 0, 0, composite, 0, 0, page.width, page.height);
    CBltInfo<TBpp64> blend;
    blend.op = BltNormalDA;
    blend.opacity = 65535;
    BltRect(&blend, picture, 0, 0, gradient, 0, 0, page.width, page.height);
    return true;
}

bool MakeTest64CPicture(CMangaEngine& page, CImageTile32& picture) {
    CImageTile64 gradient;
    if (!Composite(page, picture) ||
        !FadingGradient(gradient, page.width, page.height, Bpp64(65535, 65535, 65535, 0), 50))
        return false;
    CBltInfo<TBpp32> blend;
    blend.op = BltNormal;
    // Full opacity on the scale of the 32-bit destination, where the 64-bit blend above takes
    // 65535.
    blend.opacity = 255;
    BltRect(&blend, picture, 0, 0, gradient, 0, 0, page.width, page.height);
    return true;
}

CDocument* Test64B(CDevBenchHost& host) {
    CDocument* active = host.ActiveDocument();
    CImageTile64 picture;
    return active && MakeTest64BPicture(active->Page(), picture) ? OpenPicture(host, picture, kPictureDpi)
                                                                 : nullptr;
}

CDocument* Test64C(CDevBenchHost& host) {
    CDocument* active = host.ActiveDocument();
    CImageTile32 picture;
    return active && MakeTest64CPicture(active->Page(), picture) ? OpenPicture(host, picture, kPictureDpi)
                                                                 : nullptr;
}

} // namespace kiln
