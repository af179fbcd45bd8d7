/*
 * Holds the names, captions, ranges and defaults of the effect-line controls as plain tables, from
 * which the dialogs build their rows.
 */
#include "app/filterdialogs/effect_line_sliders.h"

namespace kiln {

// Only the length's default differs between dialogs, 75 for parallel and 50 for radial lines.
// Length, width and density cannot reach 0, while their randomness can.
std::array<TEffectSlider, 6> CommonEffectSliders(int lenDefault) {
    return {{
        {"TrackBarLen", "LabelLength", "LabelLengthValue", L"長さ", 4, 100, lenDefault},
        {"TrackBarWidth", "LabelWidth", "LabelWidthValue", L"線の太さ", 4, 100, 33},
        {"TrackBarDensity", "LabelDensity", "LabelDensityValue", L"密度", 1, 100, 25},
        {"TrackBarLenRandom", "LabelLengthRandom", "LabelLengthRandomValue", L"長さランダム", 0, 100, 20},
        {"TrackBarWidthRandom", "LabelWidthRandom", "LabelWidthRandomValue", L"太さランダム", 0, 100, 0},
        {"TrackBarDensityRandom", "LabelDensityRandom", "LabelDensityRandomValue", L"密度ランダム", 0, 100,
         20},
    }};
}

// A const at namespace scope is local to its file unless declared extern before, so these
// definitions need the header's declarations.
const TEffectSlider kAspectSlider = {
    "TrackBarAspect", "LabelAspect", "LabelAspectValue", L"縦横比", -100, 100, 0};
const TEffectSlider kOffsetRandomSlider = {
    "TrackBarOffsetRandom", "LabelOffsetRandom", "LabelOffsetRandomValue", L"位置ランダム", 0, 100, 0};
// The null label, value label and caption mark a slider without text, so code that builds a row
// must test them.
const TEffectSlider kCenterSlider = {"TrackBarCenter", nullptr, nullptr, nullptr, 0, 100, 50};
const TEffectSlider kWavePowerSlider = {
    "TrackBarWavePower", "LabelWavePower", "LabelWavePowerValue", L"波の振幅", 0, 50, 10};
const TEffectSlider kWavePhaseSlider = {
    "TrackBarWavePhase", "LabelWavePhase", "LabelWavePhaseValue", L"波の位相", 0, 100, 0};
const TEffectSlider kWaveNumBox = {"UpDownWaveNum", "LabelWaveNum", nullptr, L"波の数", 0, 1024, 0};

} // namespace kiln
