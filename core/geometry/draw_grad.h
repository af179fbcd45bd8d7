#pragma once
// The two-colour gradient fills: a linear or circular gradient between two points from colour
// A to colour B, or colour A fading out or in, clamped, repeated or mirrored beyond the end,
// limited by an 8-bit mask (mask pixel (x + mx, y + my) over destination pixel (x, y); 0 leaves
// a pixel alone) and, with the alpha-protect flag, by the destination's own content. Colours
// of 8- and 1-bit images are ink densities.
//
// DrawGrad paints on the calling thread, row by row, with progress reports that may cancel it.
// DrawGradTile allocates every destination tile the area touches and paints them whole on the
// parallel runner, one tile per worker, and stops between the runner's batches when asked. DrawGrad1 dithers
// the gradient's grey level into a 1-bit image. All answer false when the points are under a pixel apart or
// the fill was cancelled, and true otherwise, also when the shape or colour mode draws nothing.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/geometry/dither_source.h"
#include "core/geometry/grad_param.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"

namespace kiln {

bool DrawGrad(CImageTile32& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
              const CGradParam* param, TBpp32 colourA, TBpp32 colourB, TGradationColor mode,
              TProgressCallback progress);
bool DrawGrad(CImageTile8& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
              const CGradParam* param, TBpp8 colourA, TBpp8 colourB, TGradationColor mode,
              TProgressCallback progress);
bool DrawGrad(CImage32& dst, const CImage8* mask, const NRECT* rect, int mx, int my, const CGradParam* param,
              TBpp32 colourA, TBpp32 colourB, TGradationColor mode, TProgressCallback progress);
bool DrawGrad(CImage32& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
              const CGradParam* param, TBpp32 colourA, TBpp32 colourB, TGradationColor mode,
              TProgressCallback progress);

// The progress callback goes to the parallel runner, which does not cancel.
bool DrawGradTile(CImageTile32& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                  const CGradParam* param, TBpp32 colourA, TBpp32 colourB, TGradationColor mode,
                  TProgressCallback progress);
bool DrawGradTile(CImageTile8& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                  const CGradParam* param, TBpp8 colourA, TBpp8 colourB, TGradationColor mode,
                  TProgressCallback progress);
bool DrawGradTile(CImageTile64& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                  const CGradParam* param, TBpp64 colourA, TBpp64 colourB, TGradationColor mode,
                  TProgressCallback progress);

// Paints only where the mask is at least 128 and ignores alpha protection. Mode 0 replaces each
// pixel by the dither of the density between A and B; the fades only add ink. False also
// without a dither.
bool DrawGrad1(CImageTile1& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
               const CGradParam* param, uint8_t densityA, uint8_t densityB, TGradationColor mode,
               const CDitherSource* dither, TProgressCallback progress);

} // namespace kiln
