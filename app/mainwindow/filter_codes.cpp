/*
 * Holds the filters' codes, action names and the layer depths they accept, and decides from the
 * menu's facts whether a filter may run. FilterMayRun first asks FiltersMayRun for the conditions
 * common to the filters, then compares the filter's depth bits with the active layer's.
 */
#include "app/mainwindow/filter_codes.h"

#include <string_view>

namespace kiln {

namespace {

// Codes must run from 1 without gaps and in order, because FindFilterCode uses code - 1 as the
// index.
constexpr TFilterCode kFilterCodes[] = {
    {1, "ActionFilterColorLevel", kFilterOn32 | kFilterOn8},
    {2, "ActionFilterColorTonecurve", kFilterOn32 | kFilterOn8},
    {3, "ActionFilterColorChannelAmp", kFilterOn32},
    {4, "ActionFilterColorChannelOp", kFilterOn32},
    {5, "ActionFilterColorHSV", kFilterOn32},
    {6, "ActionFilterColorBalance", kFilterOn32},
    {7, "ActionFilterColorChromaticAbe", kFilterOn32},
    {8, "ActionFilterColorMonoY", kFilterOn32},
    {9, "ActionFilterColorMonoRGB", kFilterOn32},
    {10, "ActionFilterColorPoster", kFilterOn32 | kFilterOn8},
    {11, "ActionFilterBlurGauss", kFilterOn32 | kFilterOn8},
    {12, "ActionFilterBlurMotion", kFilterOn32 | kFilterOn8},
    {13, "ActionFilterBlurRadial", kFilterOn32 | kFilterOn8},
    {14, "ActionFilterBlurLens", kFilterOn32},
    {15, "ActionFilterPixelMosaic", kFilterOn32 | kFilterOn8},
    {16, "ActionFilterPixelNoise", kFilterOn32 | kFilterOn8 | kFilterOn1},
    {17, "ActionFilterDrawConcent", kFilterOn32 | kFilterOn8 | kFilterOn1},
    {18, "ActionFilterDrawRyusen", kFilterOn32 | kFilterOn8 | kFilterOn1},
    {19, "ActionFilterDrawUni", kFilterOn32 | kFilterOn8 | kFilterOn1},
    {20, "ActionFilterDrawCloud", kFilterOn32 | kFilterOn8},
    {21, "ActionFilterDrawSand", kFilterOn32 | kFilterOn8},
    // The pattern fills a 1-bit layer through the dither rule, though it previews nothing there.
    {22, "ActionFilterDrawWagara", kFilterOn32 | kFilterOn8 | kFilterOn1},
    {23, "ActionFilterSharpUnsharp", kFilterOn32 | kFilterOn8},
};
// Checks the number of rows, not their order.
static_assert(std::size(kFilterCodes) == size_t(kFilterCodeCount));

constexpr std::string_view kChannelOperation = "ActionFilterColorChannelOp";

// Gives the layer's depth as one bit. No layer, or a layer of another type, gives 0, which matches
// no filter's mask.
unsigned LayerDepth(const TPageMenuFacts& page) {
    if (!page.hasLayer) return 0;
    switch (page.layerType) {
    case Layer32bpp:
        return kFilterOn32;
    case Layer8bpp:
        return kFilterOn8;
    case Layer1bpp:
        return kFilterOn1;
    default:
        return 0;
    }
}

} // namespace

std::span<const TFilterCode> FilterCodes() {
    return kFilterCodes;
}

const TFilterCode* FindFilterCode(int code) {
    // Codes 1 to 23 find a row; 0 and 24 give null.
    return code >= 1 && code <= kFilterCodeCount ? &kFilterCodes[code - 1] : nullptr;
}

bool FiltersMayRun(const TMenuFacts& facts) {
    const TPageMenuFacts& page = facts.page;
    // A running progress, an open transform, a locked layer or a selection of several layers each
    // rule out the filters as a whole.
    return facts.document && !facts.progressShown && !page.transform && page.hasLayer && !page.layerLocked &&
           page.selectedLayers == 1;
}

bool FilterMayRun(const TFilterCode& filter, const TMenuFacts& facts) {
    // An HSV filter on an 8-bit layer stops here, as its mask has just the 32-bit bit.
    if (!FiltersMayRun(facts) || !(filter.layers & LayerDepth(facts.page))) return false;
    // The channel operation alone is refused while there is a selection outline.
    return filter.action != kChannelOperation || !facts.page.selectionOutline;
}

} // namespace kiln
