#pragma once
// The sliders of the effect-line dialogs as data: object names (the caption translators and the
// tests find them by these), captions, ranges and defaults. Every dialog starts with the six
// common rows; the radial dialog adds the aspect, the sea-urchin dialog the offset randomness,
// and both the wave's power and phase.
#include <array>

namespace kiln {

struct TEffectSlider {
    const char* name;
    // The caption's label; null for a slider without one.
    const char* label;
    // The label of its value; null for a slider without one.
    const char* valueLabel;
    // The label's layout text; the caption tables give the other languages.
    const wchar_t* caption;
    int min;
    int max;
    int def;
};

// Length, width, density and their randomness, in that order, the length starting at lenDefault.
std::array<TEffectSlider, 6> CommonEffectSliders(int lenDefault);
extern const TEffectSlider kAspectSlider;
extern const TEffectSlider kOffsetRandomSlider;
// Where a spike pointed at both ends is widest, 0 at the outer end; no caption, no value.
extern const TEffectSlider kCenterSlider;
extern const TEffectSlider kWavePowerSlider;
extern const TEffectSlider kWavePhaseSlider;
// The wave number's box, 0 for no wave.
extern const TEffectSlider kWaveNumBox;

} // namespace kiln
