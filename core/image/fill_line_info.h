#pragma once
// The working record of one band of a circle or dab: the circle's geometry in integer steps
// (eighths of a pixel for the corner tests, 1/subSamples of a pixel for the rim coverage), the
// fade table of a soft dab and the row currently being drawn. Each band owns one, so the
// workers of a banded dab share nothing they write.
#include "core/image/circle_info.h"
#include "core/image/clip.h"
#include "core/image/dab_services.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace kiln {

namespace dab_detail {

// The largest h with h * h < q, or -1 when q is not above 0: the sub-samples of one sub-row
// whose squared distance q remains below the radius lie within h of the centre.
inline int64_t HalfChord(int64_t q) {
    if (q <= 0) return -1;
    int64_t h = int64_t(std::sqrt(double(q)));
    // Below 2^52 the rounded square root truncates to floor(sqrt(q)) exactly, which is h unless
    // q is its square.
    if (q < (int64_t{1} << 52)) return h - (h * h >= q);
    while (h > 0 && h * h >= q) --h;
    while ((h + 1) * (h + 1) < q) ++h;
    return h;
}

// floor(a / divisor) for 0 <= a < 2^62 and a divisor fixed for a whole dab, by a multiply and
// shift: with l = ceil(log2 divisor) and s = 62 + l, m = ceil(2^s / divisor) fits 64 bits and
// floor(a m / 2^s) = floor(a / divisor), since a times m's excess over 2^s / divisor stays
// below 2^s. A divisor not above 0 leaves it answering 0.
struct CExactDivisor {
    uint64_t multiplier = 0;
    int32_t shift = 0;
    int64_t divisor = 0; // the one set last: a brush keeps its radius and sampling dab after dab

    void Set(int64_t d) {
        if (d == divisor) return;
        divisor = d;
        multiplier = 0;
        if (d <= 0) return;
        const int l = d == 1 ? 0 : 64 - std::countl_zero(uint64_t(d - 1)); // ceil(log2 d)
        shift = 62 + l;
        const unsigned __int128 power = static_cast<unsigned __int128>(1) << shift;
        multiplier = uint64_t((power + uint64_t(d) - 1) / uint64_t(d));
    }

    int64_t operator()(uint64_t a) const {
        return int64_t((static_cast<unsigned __int128>(a) * multiplier) >> shift);
    }
};

} // namespace dab_detail

template <class Pixel> struct CFillLineInfo {
    // Rows of up to this many sub-sample rows keep their half chords (see SetRow).
    static constexpr int kCachedRimRows = 32;
    // Dabs whose box has up to this many sub-sample columns keep theirs (see Init).
    static constexpr int64_t kCachedRimColumns = 4096;

    double cx = 0, cy = 0, radius = 0;
    int32_t cx8 = 0, cy8 = 0;
    int32_t rowDx8 = 0, rowDy8 = 0; // row fields, set before each row
    int32_t maskX = 0, maskY = 0;
    int32_t outer2 = 0, inner2 = 0;
    int32_t subSamples = 1, subStepX = 1, subStepY = 1;
    // The sub-sample columns and rows of one pixel; 0 when a step is below 1.
    int64_t sampleColumns = 0, sampleRows = 0;
    int64_t subRadius = 0, subRadius2 = 0; // wide: subSamples x 2000 squared leaves 32 bits
    int64_t subCx = 0, subCy = 0;
    bool maxMode = false;
    int32_t density = 0;
    bool small = false;
    Pixel color{};
    const int32_t* fadeTable = nullptr; // null when the dab does not fade; held by fadeOwner
    std::shared_ptr<const int32_t> fadeOwner;
    int32_t fadeSteps = 0;
    // The fade step of squared distance d (eighths, below outer2) is a x fadeSteps / divisor,
    // with a = d and divisor = outer2 for a small dab, both >> 8 otherwise.
    dab_detail::CExactDivisor fadeDivisor;
    // Rim coverage is the share of a pixel's sub-samples that lie inside: 255 x inside / samples,
    // looked up in rimLevels when there are at most kRimLevels - 1 samples (rimLevelSamples).
    dab_detail::CExactDivisor rimDivisor;
    static constexpr int kRimLevels = 1024;
    int64_t rimLevelSamples = 0;
    uint8_t rimLevels[kRimLevels] = {};
    const CCircleInfo<Pixel>* info = nullptr;
    const TClipFillInfo* clip = nullptr;
    const uint8_t* ditherTable = nullptr; // the thresholds installed when the record was prepared
    // The half chord of each sub-sample row of pixel row rimRowY, which the rim coverage counts
    // along when its rows step at least as wide as its columns; rimRowY is INT32_MIN otherwise.
    int32_t rimRowY = INT32_MIN;
    int64_t rimRowHalf[kCachedRimRows] = {};
    // When the columns step wider, it counts along them: the half chord of sub-sample column i of
    // pixel x of the box is rimColumnHalf[(x - clip->x) x sampleColumns + i], worked out when a
    // rim pixel of column x first asks (kUnknownHalf until then) and kept for the whole dab;
    // empty when the rim counts along rows or the box is too wide. A record is only ever used
    // by one thread at a time.
    static constexpr int64_t kUnknownHalf = INT64_MIN;
    mutable std::vector<int64_t> rimColumnHalf;

    CFillLineInfo() = default;
    CFillLineInfo(const CFillLineInfo&) = delete;
    CFillLineInfo& operator=(const CFillLineInfo&) = delete;

    void Init(const CCircleInfo<Pixel>* circle, const TClipFillInfo* box, double x, double y, double r) {
        Init(circle, box, x, y, r, FadeTableFor(*circle, r));
    }

    // The same with the fade table already at hand, for the bands of one dab.
    void Init(const CCircleInfo<Pixel>* circle, const TClipFillInfo* box, double x, double y, double r,
              std::shared_ptr<const int32_t> fade) {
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
        fadeDivisor.Set(small ? outer2 : outer2 >> 8);
        subSamples = circle->subSamples;
        subStepX = circle->subStepX;
        subStepY = circle->subStepY;
        const bool stepped = subStepX >= 1 && subStepY >= 1;
        sampleColumns = stepped ? (subSamples - 1) / subStepX + 1 : 0;
        sampleRows = stepped ? (subSamples - 1) / subStepY + 1 : 0;
        rimDivisor.Set(sampleColumns * sampleRows);
        SetRimLevels(sampleColumns * sampleRows);
        subRadius = int64_t(subSamples * r);
        subRadius2 = subRadius * subRadius;
        subCx = int64_t(x * subSamples);
        subCy = int64_t(y * subSamples);
        maxMode = circle->maxMode;
        // Wide: a 16-bit colour times a 16-bit opacity overflows int.
        density = int32_t(ColorLevel(circle->color) * circle->opacity / 255);
        color = circle->color;
        fadeOwner = std::move(fade);
        fadeTable = fadeOwner.get();
        ditherTable = DabDitherTable();
        rimRowY = INT32_MIN;
        CacheRimColumns();
    }

    // The fade table of a dab of radius r: null when the dab does not fade, or when no builder is
    // installed or memory ran out, and then the dab is drawn unfaded.
    static std::shared_ptr<const int32_t> FadeTableFor(const CCircleInfo<Pixel>& circle, double r) {
        return circle.fade ? DabSharedFadeTable(r, circle.opacity, circle.fadePower) : nullptr;
    }

    // Sets the row fields for row y of the box.
    void SetRow(int y, int maskOffsetX, int maskOffsetY) {
        rowDx8 = 8 * clip->x - cx8;
        rowDy8 = 8 * y - cy8;
        maskX = clip->x + maskOffsetX;
        maskY = y + maskOffsetY;
        CacheRimRow(y);
    }

    // The half chords of the sub-sample columns of pixel x, or null when they are not kept.
    const int64_t* RimColumnHalves(int x) const {
        if (rimColumnHalf.empty() || unsigned(x - clip->x) >= unsigned(clip->w)) return nullptr;
        int64_t* half = rimColumnHalf.data() + size_t(x - clip->x) * size_t(sampleColumns);
        if (half[0] == kUnknownHalf) {
            const int64_t sx0 = int64_t(x) * subSamples - subCx;
            for (int64_t i = 0; i < sampleColumns; ++i) {
                const int64_t v = sx0 + i * subStepX;
                half[i] = dab_detail::HalfChord(subRadius2 - v * v);
            }
        }
        return half;
    }

    // The coverage of a pixel with inside of its samples inside the circle, 0..255.
    int RimLevel(int64_t inside) const {
        return rimLevelSamples > 0 ? rimLevels[inside] : int(rimDivisor(uint64_t(inside) * 255));
    }

    int64_t FadeIndex(int64_t d) const {
        return fadeDivisor(uint64_t(small ? d : d >> 8) * uint64_t(fadeSteps));
    }

private:
    // Every pixel of a hard or small dab's row may be on the rim; its sub-sample rows are the
    // same for the whole row.
    void CacheRimRow(int y) {
        rimRowY = INT32_MIN;
        if ((fadeTable && !small) || subStepY < subStepX || subSamples < 1 || sampleRows <= 0 ||
            sampleRows > kCachedRimRows)
            return;
        const int64_t sy0 = int64_t(y) * subSamples - subCy;
        for (int64_t i = 0; i < sampleRows; ++i) {
            const int64_t v = sy0 + i * subStepY;
            rimRowHalf[i] = dab_detail::HalfChord(subRadius2 - v * v);
        }
        rimRowY = y;
    }

    // The table of RimLevel for a sample count, kept while the count stays.
    void SetRimLevels(int64_t samples) {
        if (samples == rimLevelSamples) return;
        rimLevelSamples = samples > 0 && samples < kRimLevels ? samples : 0;
        for (int64_t i = 0; i <= rimLevelSamples && rimLevelSamples > 0; ++i)
            rimLevels[i] = uint8_t(i * 255 / samples);
    }

    // Every column of a hard or small dab's box may hold rim pixels, in several rows.
    void CacheRimColumns() {
        rimColumnHalf.clear();
        if ((fadeTable && !small) || subStepY >= subStepX || subSamples < 1 || sampleColumns <= 0 || !clip ||
            clip->w <= 0 || clip->w * sampleColumns > kCachedRimColumns)
            return;
        rimColumnHalf.assign(size_t(clip->w * sampleColumns), kUnknownHalf);
    }

    static int64_t ColorLevel(Pixel c) {
        if constexpr (requires { c.v; })
            return c.v;
        else
            return 0; // only the 8-bit writer reads density
    }
};

} // namespace kiln
