#pragma once
// The grid of the view settings: its unit and cell size in page pixels or centimetres. Shape
// snapping and the grid overlay read it; the settings loader and the grid dialog set it.
#include <cstdint>

namespace kiln {

struct CMangaGrid {
    enum TUnit : int32_t { UnitPixel = 0, UnitCm = 1 };
    static constexpr int kMinPixelStep = 5;
    static constexpr int kMaxPixelStep = 1000;
    static constexpr double kMinCmStep = 0.1;
    static constexpr double kMaxCmStep = 100.0;

    // A cell in pixels, each side clamped to 5..1000; the unit becomes pixels.
    void SetPixelStep(int x, int y);
    // A cell in centimetres, each side clamped to 0.1..100; the unit becomes centimetres. A side
    // that is not a finite number keeps its step.
    void SetCmStep(double x, double y);

    int32_t unit = UnitCm;
    bool shown = true;
    int32_t pixelX = 100;
    int32_t pixelY = 100;
    double cmX = 1.0;
    double cmY = 1.0;
};

} // namespace kiln
