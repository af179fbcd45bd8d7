/*
 * Looks up one short table from start to end, by mode for writing and by key for reading. A mode
 * missing from it is written as "norm" and so is lost on reading back. As "norm" sets nothing, the
 * layer must hold its starting mode before KeyToLayerMode is called.
 */
#include "core/fileio/psd_blend_key.h"

#include "core/engine/manga_layer.h"

#include <array>
#include <utility>

namespace kiln {
namespace {

// Each key is exactly four characters, trailing spaces included: "mul" without its space matches
// nothing.
constexpr std::array<std::pair<TLayerMode, std::string_view>, 19> kKeys = {{
    {ModeThrough, "pass"},   {ModeMul, "mul "},        {ModeAdd, "lddg"},    {ModeDiv, "fdiv"},
    {ModeOverlay, "over"},   {ModeScreen, "scrn"},     {ModeLight, "lite"},  {ModeDark, "dark"},
    {ModeDiff, "diff"},      {ModeExclusion, "smud"},  {ModeDodge, "div "},  {ModeBurn, "idiv"},
    {ModeSoftLight, "sLit"}, {ModeHardLight, "hLit"},  {ModeHue, "hue "},    {ModeSaturation, "sat "},
    {ModeColor, "colr"},     {ModeLuminosity, "lum "}, {ModeNormal, "norm"},
}};

} // namespace

std::string_view LayerModeToKey(TLayerMode mode) {
    for (const auto& [m, key] : kKeys)
        if (m == mode) return key;
    return "norm";
}

void KeyToLayerMode(std::string_view key, CMangaLayer* layer) {
    if (!layer) return;
    for (const auto& [m, k] : kKeys)
        if (k == key && m != ModeNormal) layer->prop.mode = m;
}

} // namespace kiln
