/*
 * Keeps one replaceable function pointer per pixel depth; SetBrushGaussBlur stores them and each
 * BrushGaussBlur overload forwards to its own.
 */
#include "core/brush/brush_gauss_blur.h"

#include <atomic>

namespace kiln {

namespace {

std::atomic<TBrushGaussBlur32> g_blur32{nullptr};
std::atomic<TBrushGaussBlur8> g_blur8{nullptr};

} // namespace

void SetBrushGaussBlur(TBrushGaussBlur32 blur32, TBrushGaussBlur8 blur8) {
    g_blur32 = blur32;
    g_blur8 = blur8;
}

void BrushGaussBlur(const NRECT& range, CImageTile32* image, double sigma) {
    // A single load serves both the null test and the call, so a removal in between cannot turn it
    // into a null call.
    if (const TBrushGaussBlur32 blur = g_blur32) blur(range, image, sigma);
}

void BrushGaussBlur(const NRECT& range, CImageTile8* image, double sigma) {
    if (const TBrushGaussBlur8 blur = g_blur8) blur(range, image, sigma);
}

} // namespace kiln
