/*
 * Holds the filters in one table ordered by code and answers from it whether a filter may run.
 * FindFilterCode turns a code into a row by its position, and FilterMayRun first asks
 * FiltersMayRun about the document and its layer, then matches the row's depth bits against the
 * active layer's. No state is kept here: each answer comes from the facts handed in.
 */
#include "app/mainwindow/menus/filter_codes.h"

#include "core/commands/command_ids.h"

#include <string_view>

namespace kiln {

namespace {

// The row at index n must hold code n + 1, because FindFilterCode goes by position and does not
// compare the code it finds.
constexpr TFilterCode kFilterCodes[] = {
    {1, kActionFilterColorLevel, kFilterOn32 | kFilterOn8},
    {2, kActionFilterColorTonecurve, kFilterOn32 | kFilterOn8},
    {3, kActionFilterColorChannelAmp, kFilterOn32},
    {4, kActionFilterColorChannelOp, kFilterOn32},
    {5, kActionFilterColorHSV, kFilterOn32},
    {6, kActionFilterColorBalance, kFilterOn32},
    {7, kActionFilterColorChromaticAbe, kFilterOn32},
    {8, kActionFilterColorMonoY, kFilterOn32},
    {9, kActionFilterColorMonoRGB, kFilterOn32},
    {10, kActionFilterColorPoster, kFilterOn32 | kFilterOn8},
    {11, kActionFilterBlurGauss, kFilterOn32 | kFilterOn8},
    {12, kActionFilterBlurMotion, kFilterOn32 | kFilterOn8},
    {13, kActionFilterBlurRadial, kFilterOn32 | kFilterOn8},
    {14, kActionFilterBlurLens, kFilterOn32},
    {15, kActionFilterPixelMosaic, kFilterOn32 | kFilterOn8},
    {16, kActionFilterPixelNoise, kFilterOn32 | kFilterOn8 | kFilterOn1},
    {17, kActionFilterDrawConcent, kFilterOn32 | kFilterOn8 | kFilterOn1},
    {18, kActionFilterDrawRyusen, kFilterOn32 | kFilterOn8 | kFilterOn1},
    {19, kActionFilterDrawUni, kFilterOn32 | kFilterOn8 | kFilterOn1},
    {20, kActionFilterDrawCloud, kFilterOn32 | kFilterOn8},
    {21, kActionFilterDrawSand, kFilterOn32 | kFilterOn8},
    // The pattern fills a 1-bit layer through the dither rule, though it previews nothing there.
    {22, kActionFilterDrawWagara, kFilterOn32 | kFilterOn8 | kFilterOn1},
    {23, kActionFilterSharpUnsharp, kFilterOn32 | kFilterOn8},
};
// Ties the table's length to the bound FindFilterCode checks against; the order of the codes is
// not checked here.
static_assert(std::size(kFilterCodes) == size_t(kFilterCodeCount));

// One depth bit, or 0, which matches no filter. An 8-bit layer gives 2: the Gauss blur's mask 3 &
// 2 passes, the HSV filter's 1 & 2 does not.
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
    return code >= 1 && code <= kFilterCodeCount ? &kFilterCodes[code - 1] : nullptr;
}

bool FiltersMayRun(const TMenuFacts& facts) {
    const TPageMenuFacts& page = facts.page;
    return facts.document && !facts.progressShown && !page.transform && page.hasLayer && !page.layerLocked &&
           page.selectedLayers == 1;
}

bool FilterMayRun(const TFilterCode& filter, const TMenuFacts& facts) {
    if (!FiltersMayRun(facts) || !(filter.layers & LayerDepth(facts.page))) return false;
    // The action is a char pointer, so the string_view makes this a comparison of text, not of
    // addresses.
    return filter.action != std::string_view(kActionFilterColorChannelOp) || !facts.page.selectionOutline;
}

} // namespace kiln
