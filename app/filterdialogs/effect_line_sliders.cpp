#include "app/filterdialogs/effect_line_sliders.h"

namespace kiln {

std::array<TEffectSlider, 6> CommonEffectSliders(int lenDefault) {
    return {{
        {"TrackBarLen", "LabelLen", "LabelLenValue", {L"長さ", L"Length", L"长度"}, 4, 100, lenDefault},
        {"TrackBarWidth", "LabelWidth", "LabelWidthValue", {L"線の太さ", L"Width", L"线宽"}, 4, 100, 33},
        {"TrackBarDensity", "LabelDensity", "LabelDensityValue", {L"密度", L"Density", L"密度"}, 1, 100, 25},
        {"TrackBarLenRandom",
         "LabelLenRandom",
         "LabelLenRandomValue",
         {L"長さランダム", L"Length Random", L"长度随机"},
         0,
         100,
         20},
        {"TrackBarWidthRandom",
         "LabelWidthRandom",
         "LabelWidthRandomValue",
         {L"太さランダム", L"Width Random", L"粗细随机"},
         0,
         100,
         0},
        {"TrackBarDensityRandom",
         "LabelDensityRandom",
         "LabelDensityRandomValue",
         {L"密度ランダム", L"Density Random", L"密度随机"},
         0,
         100,
         20},
    }};
}

const TEffectSlider kAspectSlider = {"TrackBarAspect",
                                     "LabelAspect",
                                     "LabelAspectValue",
                                     {L"縦横比", L"Width : Height", L"纵横比"},
                                     -100,
                                     100,
                                     0};
const TEffectSlider kOffsetRandomSlider = {"TrackBarOffsetRandom",
                                           "LabelOffsetRandom",
                                           "LabelOffsetRandomValue",
                                           {L"位置ランダム", L"Offset Random", L"位置随机"},
                                           0,
                                           100,
                                           0};
const TEffectSlider kCenterSlider = {"TrackBarCenter", nullptr, nullptr, {L"", L"", L""}, 0, 100, 50};
const TEffectSlider kWavePowerSlider = {"TrackBarWavePower",
                                        "LabelWavePower",
                                        "LabelWavePowerValue",
                                        {L"波の振幅", L"Wave Power", L"波幅"},
                                        0,
                                        50,
                                        10};
const TEffectSlider kWavePhaseSlider = {"TrackBarWavePhase",
                                        "LabelWavePhase",
                                        "LabelWavePhaseValue",
                                        {L"波の位相", L"Wave Phase", L"波相位"},
                                        0,
                                        100,
                                        0};
const TEffectSlider kWaveNumBox = {
    "UpDownWaveNum", "LabelWaveNum", nullptr, {L"波の数", L"Wave Num", L"波数"}, 0, 1024, 0};

} // namespace kiln
