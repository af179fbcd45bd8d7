#pragma once
// The texture fill: a pattern image (32-bit colour, 8-bit ink coverage or 1-bit ink) repeated
// over a tiled layer image inside a rectangle and an optional selection mask, turned about a
// pivot, magnified, shifted, hue-shifted and at an opacity. A 1-bit destination turns levels
// into bits through a dither. The brush panel's pattern fills and the Japanese-pattern filter
// lay their tiles with it, through the texture-fill command and directly for their previews.
//
// The mapping is incremental 16.16 fixed point, held in 64 bits so that no position on a layer
// at any zoom or pivot overflows. Work runs one destination tile per item on the parallel
// runner, which stops between its batches when the info's callback asks (false then); every tile
// is allocated before the run, and only pixels inside the rectangle change.
#include "core/commands/texture_fill_hook.h"
#include "core/image/image32.h"

#include <cstdint>

namespace kiln {

class CDitherSource;

bool FilterTexture32(CImageTile32* dest32, CImageTile8* dest8, CImageTile1* dest1, const NRECT& rect,
                     const CImageTile8* mask, const CImageTile32& texture, double w, double h,
                     const CFilterTextureInfo& info, const CDitherSource* dither);
bool FilterTexture8(CImageTile32* dest32, CImageTile8* dest8, CImageTile1* dest1, const NRECT& rect,
                    const CImageTile8* mask, const CImageTile8& texture, double w, double h,
                    const CFilterTextureInfo& info, const CDitherSource* dither);
bool FilterTexture1(CImageTile32* dest32, CImageTile8* dest8, CImageTile1* dest1, const NRECT& rect,
                    const CImageTile8* mask, const CImageTile1& texture, double w, double h,
                    const CFilterTextureInfo& info, const CDitherSource* dither);

// The pattern position of destination pixel (x, y): U = U0 + x dUx + y dUy, V likewise, in
// 16.16 texels, then O1 and O2 whole texels added.
struct TTextureMapping {
    int64_t O1 = 0, O2 = 0;
    int64_t U0 = 0, V0 = 0;
    int64_t dUx = 0, dVx = 0;
    int64_t dUy = 0, dVy = 0;
};
// For a pattern of tw x th texels (each at least 1).
TTextureMapping GetFillTextureVar(const CFilterTextureInfo& info, int tw, int th);

// A hue shift past the copy's size converts every fetched colour instead of reading a shifted
// copy: more than 65,535 pixels.
bool IsFillTextureSlow(const CImageTile32& texture, const CFilterTextureInfo& info);
// The colour with its hue turned by degrees; greys as they are, alpha kept.
TBpp32 HueShifted(TBpp32 colour, double degrees);

} // namespace kiln
