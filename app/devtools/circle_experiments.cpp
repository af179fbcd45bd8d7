/*
 * Draws fading circles into tiled images and opens the result through the host. The drawing
 * functions know nothing of the host, so they can be called on any image; the two Test functions
 * add the document step.
 */
#include "app/devtools/circle_experiments.h"

#include "app/devtools/dev_bench_host.h"
#include "core/image/blt_rect.h"
#include "core/image/fill_circle.h"

namespace kiln {
namespace {

constexpr int kSide = 2000;

// Anti-aliased, five sub-samples on the rim, fading from the centre with power 1.
template <class Pixel> CCircleInfo<Pixel> FadingCircle(Pixel color) {
    CCircleInfo<Pixel> info;
    info.color = color;
    info.opacity = 65535;
    info.fade = true;
    info.fadePower = 1.0;
    return info;
}

} // namespace

void DrawTest64Circles(CImageTile64& image) {
    if (!image.Resize(kSide, kSide)) return;
    const CCircleInfo<TBpp64> info = FadingCircle(Bpp64(65535, 0, 0, 0));
    // The first circles overhang the image: at a = 300 the disc would start at -190, so the fill
    // has to clip it. The last, at 690, ends at 1180.
    for (int a = 300; a < 700; a += 10) FillCircleAA64(&image, nullptr, 0, 0, a, a, 490, &info);
}

void DrawTest16Circle(CImageTile32& image) {
    CImageTile16 coverage;
    // If the coverage image fails, the target is not resized at all, and a new image passed in
    // keeps its zero width.
    if (!coverage.Resize(kSide, kSide) || !image.Resize(kSide, kSide)) return;
    const CCircleInfo<TBpp16> info = FadingCircle(Bpp16(65535));
    FillCircleAA16(&coverage, nullptr, 0, 0, 1000, 1000, 900, &info);
    CBltInfo<TBpp32> blend;
    blend.op = BltNormalDA;
    blend.opacity = 255;
    blend.paintColor = Bpp32(0u);
    BltRect(&blend, image, 0, 0, coverage, 0, 0, kSide, kSide);
}

CDocument* Test64(CDevBenchHost& host) {
    CImageTile64 image;
    DrawTest64Circles(image);
    // The drawing function returns nothing, so the width is what tells whether there is a picture
    // to open.
    return image.Width() > 0 ? OpenPicture(host, image, kPictureDpi) : nullptr;
}

CDocument* Test16(CDevBenchHost& host) {
    CImageTile32 image;
    DrawTest16Circle(image);
    return image.Width() > 0 ? OpenPicture(host, image, kPictureDpi) : nullptr;
}

} // namespace kiln
