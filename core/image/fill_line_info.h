#pragma once
// The working record of one band of a circle or dab: the circle's geometry in integer steps
// (eighths of a pixel for the corner tests, 1/subSamples of a pixel for the rim coverage), the
// fade table of a soft dab and the row currently being drawn. Each band owns one, so the
// workers of a banded dab share nothing they write.
#include "core/image/circle_info.h"
#include "core/image/clip.h"
#include "core/image/dab_services.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kiln {

template <class Pixel> struct CFillLineInfo {
    double cx = 0, cy = 0, radius = 0;
    int32_t cx8 = 0, cy8 = 0;
    int32_t rowDx8 = 0, rowDy8 = 0; // row fields, set before each row
    int32_t maskX = 0, maskY = 0;
    int32_t outer2 = 0, inner2 = 0;
    int32_t subSamples = 1, subStepX = 1, subStepY = 1;
    int64_t subRadius = 0, subRadius2 = 0; // wide: subSamples x 2000 squared leaves 32 bits
    int64_t subCx = 0, subCy = 0;
    bool maxMode = false;
    int32_t density = 0;
    bool small = false;
    Pixel color{};
    int32_t* fadeTable = nullptr; // owned; null when the dab does not fade
    int32_t fadeSteps = 0;
    const CCircleInfo<Pixel>* info = nullptr;
    const TClipFillInfo* clip = nullptr;
    const uint8_t* ditherTable = nullptr; // the thresholds installed when the record was prepared

    CFillLineInfo() = default;
    ~CFillLineInfo() { std::free(fadeTable); }
    CFillLineInfo(const CFillLineInfo&) = delete;
    CFillLineInfo& operator=(const CFillLineInfo&) = delete;

    void Init(const CCircleInfo<Pixel>* circle, const TClipFillInfo* box, double x, double y, double r) {
        info = circle;
        clip = box;
        cx = x, cy = y, radius = r;
        small = r <= 3.0;
        cx8 = int32_t(8.0 * x);
        cy8 = int32_t(8.0 * y);
        const int32_t outer = int32_t(8.0 * r);
        outer2 = outer * outer;
        const int32_t inner = r - 2.0 > 0 ? int32_t(8.0 * (r - 2.0)) : 0;
        inner2 = inner * inner;
        fadeSteps = int32_t(4.0 * r);
        subSamples = circle->subSamples;
        subStepX = circle->subStepX;
        subStepY = circle->subStepY;
        subRadius = int64_t(subSamples * r);
        subRadius2 = subRadius * subRadius;
        subCx = int64_t(x * subSamples);
        subCy = int64_t(y * subSamples);
        maxMode = circle->maxMode;
        // Wide: a 16-bit colour times a 16-bit opacity overflows int.
        density = int32_t(ColorLevel(circle->color) * circle->opacity / 255);
        color = circle->color;
        std::free(fadeTable);
        // Without a fade table (no builder installed, or no memory) the dab is drawn unfaded.
        fadeTable = circle->fade ? DabCreateFadeTable(r, circle->opacity, circle->fadePower) : nullptr;
        ditherTable = DabDitherTable();
    }

    // Sets the row fields for row y of the box.
    void SetRow(int y, int maskOffsetX, int maskOffsetY) {
        rowDx8 = 8 * clip->x - cx8;
        rowDy8 = 8 * y - cy8;
        maskX = clip->x + maskOffsetX;
        maskY = y + maskOffsetY;
    }

private:
    static int64_t ColorLevel(Pixel c) {
        if constexpr (requires { c.v; })
            return c.v;
        else
            return 0; // only the 8-bit writer reads density
    }
};

} // namespace kiln
