/*
 * Averages pixels along a short line aimed at a centre point. The four public overloads differ
 * only in pixel type and in whether they write in place or into a second image. They build a
 * TRadialJob and hand it, with RadialTile as the worker function, to the tile driver in
 * directional_blur. RadialTile makes its own CCellReader, computes a row through RadialPixel and
 * passes it to StoreRow, so the code here only reads the source. The two length functions decide
 * how many samples a pixel takes.
 */
#include "core/filters/radial_blur.h"

#include "core/filters/motion_blur_tiles.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace kiln {

namespace {

// The 8-bit length grows without the cap of one diagonal; this bound only keeps a centre placed
// absurdly far away from running for ever.
constexpr int kMaxLength8 = 1 << 16;

// Shared by the work items of one run, which only read it. It holds bare pointers, so info and src
// must outlive the run. Job has already capped strength.
template <class Tile> struct TRadialJob {
    const CFilterInfo* info;
    const Tile* src;
    int centreX, centreY;
    double diagonal, strength;
};

// Reads source pixels inside the image, keeping the last cell's tile at hand: the samples of one
// pixel mostly fall in one cell.
template <class Tile> class CCellReader {
public:
    using Pixel = typename Tile::PixelType;
    explicit CCellReader(const Tile& src) : m_src(src) {}
    // x and y must not be negative, because division and remainder truncate toward zero;
    // RadialPixel checks the bounds first. With 128-pixel cells, (130, 5) lies in cell (1, 0) at
    // index 5 * 128 + 2 = 642. A cell without a tile answers with its flat value.
    Pixel At(int x, int y) {
        const int col = x / kLayerTileSide, row = y / kLayerTileSide;
        if (col != m_col || row != m_row) {
            m_col = col, m_row = row;
            const auto* tile = m_src.Tile(col, row);
            m_pixels = tile ? reinterpret_cast<const Pixel*>(tile->pixels) : nullptr;
            m_flat = m_src.Flat(col, row);
        }
        return m_pixels ? m_pixels[(y % kLayerTileSide) * kLayerTileSide + x % kLayerTileSide] : m_flat;
    }

private:
    const Tile& m_src;
    int m_col = -1, m_row = -1;
    const Pixel* m_pixels = nullptr;
    Pixel m_flat{};
};

// The mean of the samples of pixel (x, y): every sample inside the image counts once.
template <class Tile>
typename Tile::PixelType RadialPixel(const TRadialJob<Tile>& job, CCellReader<Tile>& reader, int x, int y) {
    using Pixel = typename Tile::PixelType;
    constexpr bool kColour = std::is_same_v<Pixel, TBpp32>;
    double dx = x - job.centreX, dy = y - job.centreY;
    const double d2 = dx * dx + dy * dy;
    const double d = d2 == 0 ? 0 : std::sqrt(d2);
    // At the centre itself the direction stays (0, 0) and the length comes out as 0, so that pixel
    // is its own single sample.
    if (d != 0) dx /= d, dy /= d;
    const int length = kColour ? RadialBlurLength32(d, job.diagonal, job.strength)
                               : RadialBlurLength8(d, job.diagonal, job.strength);
    // Half a pixel per step in 16.16 fixed point. The 64-bit type matters: on 8-bit images k can
    // reach 65536, and 65536 * 32768 does not fit in a signed 32-bit int.
    const int64_t stepX = int64_t(dx * 65536 * 0.5), stepY = int64_t(dy * 65536 * 0.5);
    const int W = job.src->Width(), H = job.src->Height();
    // 32 bits are enough: colour takes at most 2 * 2048 + 1 samples of up to 255 * 255, about 266
    // million.
    int32_t n = 0, a = 0, r = 0, g = 0, b = 0;
    for (int k = -length; k <= length; ++k) {
        // The shift rounds down. Pointing right, stepX is 32768, so k from -2 to 2 gives the
        // offsets -1, -1, 0, 0, 1.
        const int sx = x + int((k * stepX) >> 16), sy = y + int((k * stepY) >> 16);
        if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
        const Pixel p = reader.At(sx, sy);
        ++n;
        if constexpr (kColour) {
            a += p.a, r += p.a * p.r, g += p.a * p.g, b += p.a * p.b;
        } else {
            a += p.v;
        }
    }
    if constexpr (kColour) {
        // When the samples are all transparent there is no weight to divide the colour by.
        if (n == 0 || a == 0) return Pixel{};
        // Colour is divided by the alpha sum, alpha by the sample count. One opaque sample of red
        // 200 and one clear sample give red 51000 / 255 = 200 and alpha 255 / 2 = 127.
        return TBpp32{uint8_t(b / a), uint8_t(g / a), uint8_t(r / a), uint8_t(a / n)};
    } else {
        return TBpp8{uint8_t(n ? a / n : 0)};
    }
}

template <class Tile> void RadialTile(void* param) {
    using Pixel = typename Tile::PixelType;
    int slot, batch, sequence;
    const auto* item = static_cast<const directional_blur::TTileItem<TRadialJob<Tile>, Tile>*>(
        GetParallelFuncParam(param, slot, batch, sequence));
    const TRadialJob<Tile>& job = *item->job;
    const int x0 = item->work.col * kLayerTileSide, y0 = item->work.row * kLayerTileSide;
    // Cells at the right and bottom edges are cut to the image, so there only the first w entries
    // of row are filled.
    const int w = std::min(kLayerTileSide, job.src->Width() - x0),
              h = std::min(kLayerTileSide, job.src->Height() - y0);
    CCellReader<Tile> reader(*job.src);
    Pixel row[kLayerTileSide];
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) row[i] = RadialPixel(job, reader, x0 + i, y0 + j);
        directional_blur::StoreRow(*job.info, *job.src, item->work, j, row);
    }
}

template <class Tile>
TRadialJob<Tile> Job(const CFilterInfo* info, const Tile& src, double strength, int centreX, int centreY) {
    const double w = src.Width(), h = src.Height();
    return {
        info, &src, centreX, centreY, std::sqrt(w * w + h * h), std::min(strength, kRadialBlurMaxStrength)};
}

template <class Tile>
bool RadialBlurInPlaceT(const CFilterInfo* info, Tile& image, double strength, int cx, int cy) {
    if (!info) return false;
    const TRadialJob<Tile> job = Job(info, image, strength, cx, cy);
    return directional_blur::BlurInPlace(*info, image, RadialBlurMargin(job.strength), job,
                                         &RadialTile<Tile>);
}

template <class Tile>
bool RadialBlurIntoT(const CFilterInfo* info, const Tile& source, Tile& destination, double strength, int cx,
                     int cy) {
    if (!info) return false;
    const TRadialJob<Tile> job = Job(info, source, strength, cx, cy);
    return directional_blur::BlurInto(*info, source, destination, RadialBlurMargin(job.strength), job,
                                      &RadialTile<Tile>);
}

} // namespace

int RadialBlurMargin(double strength) {
    return strength < 128 ? 1 : strength < 256 ? 2 : 3;
}

int RadialBlurLength32(double d, double diagonal, double strength) {
    // The negated comparisons also send NaN to 0, along with the zero diagonal of an empty image.
    if (!(diagonal > 0) || !(strength > 0)) return 0;
    // With diagonal 1000 and strength 100, distance 250 gives 0.25 * 2 * 100 = 50 samples to
    // either side, about 25 pixels.
    return int(std::min(1.0, d / diagonal) * 2 * std::min(strength, kRadialBlurMaxStrength));
}

int RadialBlurLength8(double d, double diagonal, double strength) {
    if (!(diagonal > 0) || !(strength > 0)) return 0;
    const double length = d / diagonal * 2 * std::min(strength, kRadialBlurMaxStrength);
    // Compared while still a double, since converting a double too large for int is undefined.
    // With diagonal 1000 and strength 100, distance 3000 gives 600 here, where the 32-bit form
    // stops at 200.
    return length >= kMaxLength8 ? kMaxLength8 : int(length);
}

bool RadialBlur(const CFilterInfo* info, CImageTile32& image, double strength, int centreX, int centreY) {
    return RadialBlurInPlaceT(info, image, strength, centreX, centreY);
}

bool RadialBlur(const CFilterInfo* info, CImageTile8& image, double strength, int centreX, int centreY) {
    return RadialBlurInPlaceT(info, image, strength, centreX, centreY);
}

bool RadialBlur(const CFilterInfo* info, const CImageTile32& source, CImageTile32& destination,
                double strength, int centreX, int centreY) {
    return RadialBlurIntoT(info, source, destination, strength, centreX, centreY);
}

bool RadialBlur(const CFilterInfo* info, const CImageTile8& source, CImageTile8& destination, double strength,
                int centreX, int centreY) {
    return RadialBlurIntoT(info, source, destination, strength, centreX, centreY);
}

} // namespace kiln
