/*
 * Turns layer modes and anti-alias settings into words and back through two tables. A value is its
 * word's index, so the order of each table must match its enumeration.
 */
#include "core/fileio/layer_names.h"

#include <array>

namespace kiln {
namespace {

// Indexed by TLayerMode.
constexpr std::array<std::string_view, 20> kModeWords = {
    "through",   "normal",    "mul",  "add",        "inverse",   "div",        "overlay",
    "screen",    "light",     "dark", "diff",       "exclusion", "dodge",      "burn",
    "softlight", "hardlight", "hue",  "saturation", "color",     "luminosity",
};

// Indexed by TLayerAA.
constexpr std::array<std::string_view, 3> kAAWords = {"each", "on", "off"};

} // namespace

std::string ModeString(TLayerMode mode) {
    // A negative value would become a huge size_t, so the single upper bound check catches it too.
    const auto i = static_cast<size_t>(mode);
    return std::string(i < kModeWords.size() ? kModeWords[i] : kModeWords[ModeNormal]);
}

TLayerMode StringMode(std::string_view text) {
    // The position found is the value: "mul" at index 2 gives the mode numbered 2.
    for (size_t i = 0; i < kModeWords.size(); ++i)
        if (text == kModeWords[i]) return static_cast<TLayerMode>(i);
    return ModeNormal;
}

std::string AAString(TLayerAA aa) {
    const auto i = static_cast<size_t>(aa);
    return std::string(i < kAAWords.size() ? kAAWords[i] : kAAWords[AAEach]);
}

TLayerAA StringAA(std::string_view text) {
    for (size_t i = 0; i < kAAWords.size(); ++i)
        if (text == kAAWords[i]) return static_cast<TLayerAA>(i);
    return AAEach;
}

} // namespace kiln
