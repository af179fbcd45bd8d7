/*
 * Adds random offsets or flips to the pixels of a range, reseeding the generator at the start of
 * each pass so that a pass can be repeated exactly. The 32- and 8-bit forms hand a per-pixel
 * function to NoiseRows, which works through row buffers and mixes by the mask; the 1-bit form has
 * its own loop over single pixels. The in-place forms copy the image and run the
 * source-to-destination form on the copy. The order and number of draws decide the result, so
 * moving a draw changes the output for a given seed.
 */
#include "core/filters/noise.h"

#include "core/base/random.h"
#include "core/filters/mask_mix.h"
#include "core/geometry/grad_mask.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace kiln {

namespace {

// Passes use only the low 32 bits, so seeds that differ only above them give the same noise.
uint64_t g_noiseSeed = 0;

// The part of the range inside the image.
struct TNoiseRows {
    int x0, x1, y0, y1;
};

// The sums are made in 64 bits so that x + width cannot overflow. A range wholly outside gives an
// end at or before its start, which callers treat as empty.
TNoiseRows Clip(const NRECT& r, int width, int height) {
    return {std::max(r.x, 0), int(std::min<int64_t>(int64_t(r.x) + r.width, width)), std::max(r.y, 0),
            int(std::min<int64_t>(int64_t(r.y) + r.height, height))};
}

// Clamped before the conversion to int, and at least 1 so that Offset never divides by zero. A
// spread of 1 yields only the offset 0.
int Spread(double amount) {
    return std::max(int(std::clamp(std::trunc(amount), -1e9, 1e9)), 1);
}

// rand() mod A - A / 2.
int Offset(int spread) {
    // A spread of 4 gives -2 .. 1 and one of 5 gives -2 .. 2.
    return NRand() % spread - spread / 2;
}

uint8_t AddClamped(int c, int offset) {
    return uint8_t(std::clamp(c + offset, 0, 255));
}

// Grey draws once and shifts the three channels alike; colour draws three times. Any other mode
// returns the pixel unchanged and draws nothing.
TBpp32 Noisy(TBpp32 p, int spread, int mode) {
    if (mode == NoiseGrey) {
        const int n = Offset(spread);
        return TBpp32{AddClamped(p.b, n), AddClamped(p.g, n), AddClamped(p.r, n), p.a};
    }
    if (mode != NoiseColour) return p;
    // Drawn as r, g, b ahead of the braces; drawing inside them would follow the member order b,
    // g, r and change the bytes for a given seed.
    const int r = Offset(spread), g = Offset(spread), b = Offset(spread);
    return TBpp32{AddClamped(p.b, b), AddClamped(p.g, g), AddClamped(p.r, r), p.a};
}

// Row by row through the row buffers: noisy(source pixel) gives the new pixel, mixed in by the mask.
template <class Image, class Noisy>
bool NoiseRows(const CFilterInfo* info, const Image& source, Image* destination, Noisy noisy) {
    using Pixel = typename Image::PixelType;
    // Missing arguments or differing sizes count as nothing to do and answer true; false is kept
    // for a shortage of memory.
    if (!info || !destination || destination->Width() != source.Width() ||
        destination->Height() != source.Height())
        return true;
    NSrand(uint32_t(g_noiseSeed));
    const TNoiseRows rows = Clip(info->rect, source.Width(), source.Height());
    if (rows.x1 <= rows.x0 || rows.y1 <= rows.y0) return true;
    // Whole cells wide, because the rows are indexed by image x rather than from x0.
    const size_t rowPixels = size_t(source.Cols()) * Image::kSide;
    std::unique_ptr<Pixel[]> in(new (std::nothrow) Pixel[rowPixels]),
        out(new (std::nothrow) Pixel[rowPixels]);
    if (!in || !out) return false;
    const int w = rows.x1 - rows.x0;
    for (int y = rows.y0; y < rows.y1; ++y) {
        const Pixel* s = source.CachePush(in.get(), rows.x0, y, w);
        Pixel* d = destination->CachePush(out.get(), rows.x0, y, w);
        if (!s || !d) continue;
        for (int x = rows.x0; x < rows.x1; ++x) {
            // Called before the mask is looked at, so the selection does not shift the random
            // sequence.
            const Pixel result = noisy(s[x]);
            const int m = GradMaskAt(info->mask, int64_t(x) + info->ofsX, int64_t(y) + info->ofsY);
            d[x] = m == 255 ? result : MixByMask(result, s[x], m);
        }
        destination->CachePop(reinterpret_cast<unsigned char*>(d), rows.x0, y, w);
        // Measured against the unclipped range: with y = -50 and height 200, the first row reports
        // 25 percent.
        CallbackPercent(info->callback, double(y - info->rect.y) / info->rect.height * 100.0);
    }
    return true;
}

// The pack holds the mode for 32-bit images and is empty for the others.
template <class Image, class... Args>
bool InPlace(const CFilterInfo* info, Image* image, double amount, Args... mode) {
    if (!info || !image) return true;
    Image source;
    if (!source.Copy(*image)) return false;
    return Noise(info, source, image, amount, mode...);
}

} // namespace

void NoiseSeed(uint64_t seed) {
    g_noiseSeed = seed;
}

bool Noise(const CFilterInfo* info, const CImageTile32& source, CImageTile32* destination, double amount,
           int mode) {
    const int spread = Spread(amount);
    // Because clear pixels draw nothing, changing whether one pixel is clear shifts the noise of
    // the pixels after it.
    return NoiseRows(info, source, destination,
                     [spread, mode](TBpp32 p) { return p.a == 0 ? p : Noisy(p, spread, mode); });
}

bool Noise(const CFilterInfo* info, const CImageTile8& source, CImageTile8* destination, double amount) {
    const int spread = Spread(amount);
    return NoiseRows(info, source, destination,
                     [spread](TBpp8 p) { return TBpp8{AddClamped(p.v, Offset(spread))}; });
}

bool Noise(const CFilterInfo* info, const CImageTile1& source, CImageTile1* destination, double amount) {
    if (!info || !destination || destination->Width() != source.Width() ||
        destination->Height() != source.Height())
        return true;
    NSrand(uint32_t(g_noiseSeed));
    // An amount of 64 flips about a quarter of the pixels; from 128 on it stays at half.
    const int p = std::min(Spread(amount), 128);
    const TNoiseRows rows = Clip(info->rect, source.Width(), source.Height());
    for (int y = rows.y0; y < rows.y1; ++y) {
        for (int x = rows.x0; x < rows.x1; ++x) {
            // Drawn before the mask test, so masked-out pixels use up a number too. They leave the
            // destination pixel unwritten, whereas NoiseRows stores a mixed value for each pixel
            // of a row.
            const bool flip = (NRand() & 255) < p;
            if (info->mask && GradMaskAt(info->mask, int64_t(x) + info->ofsX, int64_t(y) + info->ofsY) < 128)
                continue;
            const TBpp1 s = source.PixelGet(x, y);
            destination->PixelSet(x, y, flip ? TBpp1{uint8_t(s.v ? 0 : 1)} : s);
        }
        CallbackPercent(info->callback, double(y - info->rect.y) / info->rect.height * 100.0);
    }
    return true;
}

bool Noise(const CFilterInfo* info, CImageTile32* image, double amount, int mode) {
    return InPlace(info, image, amount, mode);
}

bool Noise(const CFilterInfo* info, CImageTile8* image, double amount) {
    return InPlace(info, image, amount);
}

bool Noise(const CFilterInfo* info, CImageTile1* image, double amount) {
    return InPlace(info, image, amount);
}

} // namespace kiln
