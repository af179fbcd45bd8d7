#pragma once
// Noise: per-channel colour or grey offsets on 32-bit images, density offsets on 8-bit ones and
// random flips on 1-bit ones. Every pass seeds the calling thread's generator from the seed set
// by NoiseSeed and draws its numbers pixel by pixel, rows from the top, in a fixed order: the
// same seed, image and range always give the same bytes. An amount A gives offsets of
// -A/2 .. A - 1 - A/2; a 1-bit pixel flips with probability min(A, 128) / 256. Clear 32-bit
// pixels stay as they are and draw nothing. A selection mask blends the result in by its value
// (1-bit: written where it is 128 or more). Runs on the calling thread.
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

enum TNoiseMode : int { NoiseColour = 0, NoiseGrey = 1 };

// The seed of every following pass; dialogs set a new one each time they open.
void NoiseSeed(uint64_t seed);

// In place, from a copy of the image; false, the image untouched, when the copy cannot be made.
bool Noise(const CFilterInfo* info, CImageTile32* image, double amount, int mode);
bool Noise(const CFilterInfo* info, CImageTile8* image, double amount);
bool Noise(const CFilterInfo* info, CImageTile1* image, double amount);
// Reads source, writes destination (the same size) within the info's range.
bool Noise(const CFilterInfo* info, const CImageTile32& source, CImageTile32* destination, double amount,
           int mode);
bool Noise(const CFilterInfo* info, const CImageTile8& source, CImageTile8* destination, double amount);
bool Noise(const CFilterInfo* info, const CImageTile1& source, CImageTile1* destination, double amount);

} // namespace kiln
