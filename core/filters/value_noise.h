#pragma once
// Cloud and sand: multi-octave value noise coloured between a background colour (lowest noise)
// and a foreground colour (highest), written into a filter's range. Each octave is a small
// square of random bytes sampled with wrap-around at twice the frequency of the one before, its
// weight the one before times the roughness. The sums of the whole range are stretched over
// the 256-step colour ramp, so the darkest pixel takes the background colour exactly. Runs on
// the calling thread from the calling thread's generator, seeded by the settings: one seed, one
// range, one pattern.
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

struct CValueNoiseInfo {
    uint64_t seed = 0;      // its low 32 bits seed the generator
    bool bicubic = false;   // bicubic octaves instead of bilinear ones through the cosine ease
    float roughness = 0.5f; // amplitude factor from one octave to the next
    int octaves = 6;        // at most; a small range has fewer

    void SetCloud() {
        roughness = 0.5f;
        octaves = 6;
    }
    // Every octave weighs the same: a fine grain.
    void SetSand() {
        roughness = 1.0f;
        octaves = 8;
    }
    // The lattice the first octave is built from: 128 below 256 pixels, 256 below 512, else 512.
    static int GetTileSize(int size);
};

// How a range of width x height is sampled: P, the smallest power of two not below the longer
// side; the side of each octave image (doubling from P / GetTileSize(P) x 2, at least 2); and the
// 16.16 distance in octave pixels between neighbouring range pixels, so that P range pixels span
// one octave pixel less than the octave's side.
struct TValueNoisePlan {
    int p = 1;
    std::vector<int> sides;
    std::vector<int64_t> steps;
};
TValueNoisePlan PlanValueNoise(int width, int height, int octaves);

// The noise in two stages, for a run that may be stopped: Build works out the range's sums aside
// (reporting once per row; the image is not read), Place colours them into the image within the
// range and the mask. Place does nothing unless Build succeeded for the same range.
class CValueNoise {
public:
    // False when the sums or an octave image cannot be allocated, or a report asked to stop.
    bool Build(const CFilterInfo& info, const CValueNoiseInfo& settings);
    bool Stopped() const { return m_stopped; }
    void Place(const CFilterInfo& info, CImageTile32& image, TBpp32 fore, TBpp32 back) const;
    void Place(const CFilterInfo& info, CImageTile8& image, TBpp8 fore, TBpp8 back) const;

private:
    struct TFree {
        void operator()(float* sums) const;
    };
    NRECT m_rect;
    std::unique_ptr<float, TFree> m_sums;
    float m_smallest = 0.0f, m_span = 1.0f;
    bool m_stopped = false;
};

// Both stages at once. False, the image untouched, when the sums or an octave image cannot be
// allocated or a report asked to stop.
bool ValueNoise32(const CFilterInfo* info, CImageTile32* image, TBpp32 fore, TBpp32 back,
                  const CValueNoiseInfo& settings);
bool ValueNoise8(const CFilterInfo* info, CImageTile8* image, TBpp8 fore, TBpp8 back,
                 const CValueNoiseInfo& settings);

} // namespace kiln
