/*
 * Makes noise by adding up several random lattices of growing fineness and colouring the sums with
 * a ramp between two colours. Build plans the lattices, draws them, and stores one float per pixel
 * of the range together with the smallest sum and the span. Place then maps the stored sums to
 * colours and composites them through the mask. It can run repeatedly with other colours after one
 * Build, but only for the same range. ValueNoise32 and ValueNoise8 do both steps in one call.
 */
#include "core/filters/value_noise.h"

#include "core/base/random.h"
#include "core/geometry/grad_mask.h"
#include "core/image/image8.h"
#include "core/image/image_malloc.h"
#include "core/image/pixel_write.h"
#include "core/image/sampling.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kiln {

namespace {

// Draws each octave's random bytes in row order, octave after octave; false when one cannot be had
// or a report asked to stop (stopped set then).
bool MakeOctaves(const CFilterInfo& info, const TValueNoisePlan& plan, std::vector<CImage8>& octaves,
                 bool& stopped) {
    const int count = int(plan.sides.size());
    octaves.resize(plan.sides.size());
    for (int i = 0; i < count; ++i) {
        CImage8& image = octaves[size_t(i)];
        const int side = plan.sides[size_t(i)];
        if (!image.Resize(side, side) || image.width != side) return false;
        for (int y = 0; y < side; ++y) {
            TBpp8* row = image.PixelAddressNC(0, y);
            // The order of these draws is part of the result: reordering the loops gives another
            // picture for the same seed.
            for (int x = 0; x < side; ++x) row[x].v = uint8_t(NRand() % 255);
        }
        if (!CallbackStep(info.callback, i, count)) {
            stopped = true;
            return false;
        }
    }
    return true;
}

// PixelGetBL with the ease and wrap-around along the rows of a range: a column's neighbours and
// weight are the same on every row, so they are worked out once.
class CEasedRows {
public:
    // Keeps references to the lattice and the ease table, so both must outlive this object and
    // stay in place.
    CEasedRows(const CImage8& lattice, int64_t step, int width, const CEaseFunction& ease)
        : m_lattice(lattice), m_step(step), m_ease(ease) {
        m_columns.reserve(size_t(width));
        for (int x = 0; x < width; ++x) {
            // A 16.16 lattice position. For 1.5, which is 0x18000, whole is 1, the neighbours are
            // columns 0 and 1, and the ease index is 128. At x = 0 the left neighbour is -1, which
            // wraps to the last column.
            const int64_t u = x * step;
            const int whole = int(u >> 16);
            m_columns.push_back({sampling_detail::WrapOnce(whole - 1, lattice.width),
                                 sampling_detail::WrapOnce(whole, lattice.width),
                                 ease.table[size_t((u >> 8) & 255)]});
        }
    }
    // Adds (sample - 128) x amplitude of range row y to row.
    void AddRow(int y, float amplitude, float* row) const {
        // Same split as for the columns, done once per row.
        const int64_t v = y * m_step;
        const int whole = int(v >> 16), fy = m_ease.table[size_t((v >> 8) & 255)];
        const TBpp8* above =
            m_lattice.PixelAddressNC(0, sampling_detail::WrapOnce(whole - 1, m_lattice.height));
        const TBpp8* below = m_lattice.PixelAddressNC(0, sampling_detail::WrapOnce(whole, m_lattice.height));
        for (size_t x = 0; x < m_columns.size(); ++x) {
            const TColumn& c = m_columns[x];
            const int sample =
                sampling_detail::MixBL(above[c.x0].v, above[c.x1].v, below[c.x0].v, below[c.x1].v, c.fx, fy);
            row[x] += float(sample - 128) * amplitude;
        }
    }

private:
    struct TColumn {
        int x0, x1, fx;
    };
    const CImage8& m_lattice;
    int64_t m_step;
    const CEaseFunction& m_ease;
    std::vector<TColumn> m_columns;
};

// Entry j: back at 0, fore at 255, straight between, truncated toward zero.
std::array<TBpp32, 256> Ramp(TBpp32 fore, TBpp32 back) {
    std::array<TBpp32, 256> ramp;
    auto mix = [](int b, int f, int j) { return uint8_t((b * 255 + j * (f - b)) / 255); };
    // The alpha of fore and back is not used: entries are opaque, and the mask alone sets the
    // coverage in PlaceSums.
    for (int j = 0; j < 256; ++j)
        ramp[size_t(j)] = TBpp32{mix(back.b, fore.b, j), mix(back.g, fore.g, j), mix(back.r, fore.r, j), 255};
    return ramp;
}

std::array<TBpp8, 256> Ramp(TBpp8 fore, TBpp8 back) {
    std::array<TBpp8, 256> ramp;
    for (int j = 0; j < 256; ++j)
        ramp[size_t(j)] = TBpp8{uint8_t((back.v * 255 + j * (fore.v - back.v)) / 255)};
    return ramp;
}

// The built sums coloured by the ramp into the image, within the range and the mask.
template <class Tile, class Table>
void PlaceSums(const CFilterInfo& info, const float* sum, float smallest, float span, Tile& image,
               const Table& ramp) {
    // sum steps once per pixel in row order, matching how Build laid the sums out, so it must
    // advance even where the mask is zero.
    const NRECT r = info.rect;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x, ++sum) {
            // The smallest sum maps to 0 and the largest to 255. With smallest -100 and span 200,
            // a sum of 0 gives 0.5 * 255.5 = 127.75, so entry 127.
            const int index = std::clamp(int((*sum - smallest) / span * 255.5f), 0, 255);
            // The offset turns image coordinates into mask coordinates; 64-bit addition keeps it
            // from overflowing.
            const int m = GradMaskAt(info.mask, int64_t(x) + info.ofsX, int64_t(y) + info.ofsY);
            if (m > 0) CompositePixel(&image, x, y, ramp[size_t(index)], uint8_t(m));
        }
}

} // namespace

// Picks lattice sizes and 16.16 steps, coarsest first, each octave with twice the side of the one
// before. With p at 1024 and 3 octaves, half starts at 1024 / 512 = 2, the sides are 4, 8, 16 and
// the steps 192, 448, 960.
TValueNoisePlan PlanValueNoise(int width, int height, int octaves) {
    TValueNoisePlan plan;
    const int longer = std::max(width, height);
    while (plan.p < longer) plan.p *= 2;
    int levels = 1;
    while ((1 << (levels - 1)) < plan.p) ++levels;
    // A count of zero or less leaves the plan empty; the sums then stay 0 and Place paints the
    // back colour.
    const int count = std::min(octaves, levels);
    // The division gives 0 when p is below the tile size, so the floor of 1 keeps the first
    // lattice at 2 x 2.
    int half = std::max(plan.p / CValueNoiseInfo::GetTileSize(plan.p), 1);
    for (int i = 0; i < count; ++i, half *= 2) {
        plan.sides.push_back(2 * half);
        // Spreads side - 1 cells over p pixels, so positions inside the range stay below side - 1
        // and the only wrap needed is the one at -1.
        plan.steps.push_back(int64_t(2 * half - 1) * 65536 / plan.p);
    }
    return plan;
}

int CValueNoiseInfo::GetTileSize(int size) {
    return size < 256 ? 128 : size < 512 ? 256 : 512;
}

// The sums come from NImageMalloc and are released with std::free, so they must not be handed to
// delete[].
void CValueNoise::TFree::operator()(float* sums) const {
    std::free(sums);
}

// On false there are no sums, so a later Place draws nothing; m_stopped tells a stop by the
// callback from a failed allocation. An empty range succeeds, also without sums.
bool CValueNoise::Build(const CFilterInfo& info, const CValueNoiseInfo& settings) {
    m_stopped = false;
    m_sums.reset();
    m_rect = info.rect;
    const NRECT r = info.rect;
    if (r.width <= 0 || r.height <= 0) return true;
    // Must come before MakeOctaves, whose draws are the only randomness in the noise.
    NSrand(uint32_t(settings.seed));
    const TValueNoisePlan plan = PlanValueNoise(r.width, r.height, settings.octaves);
    m_sums.reset(static_cast<float*>(NImageMalloc(uint64_t(r.width) * uint64_t(r.height) * sizeof(float))));
    if (!m_sums) return false;
    std::vector<CImage8> octaves;
    if (!MakeOctaves(info, plan, octaves, m_stopped)) {
        m_sums.reset();
        return false;
    }
    const CEaseFunction ease = CEaseFunction::Cosine();
    // Its entries refer to octaves and ease, so octaves must not be resized from here on. It stays
    // empty in bicubic mode.
    std::vector<CEasedRows> eased;
    if (!settings.bicubic)
        for (size_t i = 0; i < octaves.size(); ++i)
            eased.emplace_back(octaves[i], plan.steps[i], r.width, ease);

    // Octave by octave along each row, so that a row reads one or two lattice rows of an octave
    // at a time; every sum still adds its octaves in order.
    float smallest = 99999.0f, largest = -99999.0f;
    // Positions count from the corner of the range, not of the image, so moving a range of the
    // same size does not change its sums.
    for (int y = 0; y < r.height; ++y) {
        float* row = m_sums.get() + size_t(y) * size_t(r.width);
        std::fill_n(row, r.width, 0.0f);
        float amplitude = 1.0f;
        for (size_t i = 0; i < octaves.size(); ++i) {
            if (settings.bicubic) {
                const int64_t step = plan.steps[i];
                for (int x = 0; x < r.width; ++x) {
                    TBpp8 sample;
                    PixelGetBC(&octaves[i], x * step, y * step, sample, true);
                    row[x] += float(sample.v - 128) * amplitude;
                }
            } else {
                eased[i].AddRow(y, amplitude, row);
            }
            // With roughness 0.5 the octaves weigh 1, 0.5, 0.25 and so on, so finer lattices add
            // less.
            amplitude *= settings.roughness;
        }
        for (int x = 0; x < r.width; ++x) {
            smallest = std::min(smallest, row[x]);
            largest = std::max(largest, row[x]);
        }
        if (!CallbackPercent(info.callback, double(y) / r.height * 100.0)) {
            m_stopped = true;
            m_sums.reset();
            return false;
        }
    }
    m_smallest = smallest;
    m_span = largest - smallest;
    // Equal sums would make PlaceSums divide by zero; with a span of 1 they map to entry 0, the
    // back colour.
    if (m_span == 0.0f) m_span = 1.0f;
    return true;
}

void CValueNoise::Place(const CFilterInfo& info, CImageTile32& image, TBpp32 fore, TBpp32 back) const {
    // PlaceSums walks the stored sums by the range's width and height without a bounds check, so a
    // range other than the built one is turned away. Mask and offset may differ from those given
    // to Build.
    if (m_sums && info.rect == m_rect)
        PlaceSums(info, m_sums.get(), m_smallest, m_span, image, Ramp(fore, back));
}

void CValueNoise::Place(const CFilterInfo& info, CImageTile8& image, TBpp8 fore, TBpp8 back) const {
    if (m_sums && info.rect == m_rect)
        PlaceSums(info, m_sums.get(), m_smallest, m_span, image, Ramp(fore, back));
}

namespace {

template <class Tile, class Pixel>
bool ValueNoise(const CFilterInfo* info, Tile* image, Pixel fore, Pixel back,
                const CValueNoiseInfo& settings) {
    // A null info or image counts as nothing to do and succeeds. Place runs only after a complete
    // Build, so a failed or stopped run leaves the image as it was.
    if (!info || !image) return true;
    CValueNoise noise;
    if (!noise.Build(*info, settings)) return false;
    noise.Place(*info, *image, fore, back);
    return true;
}

} // namespace

bool ValueNoise32(const CFilterInfo* info, CImageTile32* image, TBpp32 fore, TBpp32 back,
                  const CValueNoiseInfo& settings) {
    return ValueNoise(info, image, fore, back, settings);
}

bool ValueNoise8(const CFilterInfo* info, CImageTile8* image, TBpp8 fore, TBpp8 back,
                 const CValueNoiseInfo& settings) {
    return ValueNoise(info, image, fore, back, settings);
}

} // namespace kiln
