#pragma once
// The enumerations a layer is described by, stored in documents by value ("mode" and "aa" as
// words): its kind, its blend mode and the anti-alias setting of a vector layer.
#include <cstdint>

namespace kiln {

enum TLayerType : int32_t {
    Layer1bpp = 0,
    Layer8bpp = 1,
    Layer32bpp = 2,
    Layer64bpp = 3,
    LayerVector = 4,
    LayerText = 5,
    LayerFolder = 6,
};

enum TLayerMode : int32_t {
    ModeThrough = 0, // folders only: their members blend with what lies below the folder
    ModeNormal = 1,
    ModeMul = 2,
    ModeAdd = 3,
    ModeInverse = 4,
    ModeDiv = 5,
    ModeOverlay = 6,
    ModeScreen = 7,
    ModeLight = 8,
    ModeDark = 9,
    ModeDiff = 10,
    ModeExclusion = 11,
    ModeDodge = 12,
    ModeBurn = 13,
    ModeSoftLight = 14,
    ModeHardLight = 15,
    ModeHue = 16,
    ModeSaturation = 17,
    ModeColor = 18,
    ModeLuminosity = 19,
};

enum TLayerAA : int32_t {
    AAEach = 0, // each object's own setting
    AAOn = 1,
    AAOff = 2,
};

} // namespace kiln
