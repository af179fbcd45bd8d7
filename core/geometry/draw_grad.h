#pragma once
// The two-colour gradient fills: a linear or circular gradient between two points from colour
// A to colour B, or colour A fading out or in, clamped, repeated or mirrored beyond the end,
// limited by an 8-bit mask (mask pixel (x + mx, y + my) over destination pixel (x, y); 0 leaves
// a pixel alone) and, with the alpha-protect flag, by the destination's own content.
//
// DrawGrad paints on the calling thread with progress reports that may cancel it. Each answers
// false when the points are under a pixel apart or the fill was cancelled, and true otherwise,
// also when the shape or colour mode draws nothing.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/geometry/grad_param.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

namespace kiln {

bool DrawGrad(CImage32& dst, const CImage8* mask, const NRECT* rect, int mx, int my, const CGradParam* param,
              TBpp32 colourA, TBpp32 colourB, TGradationColor mode, TProgressCallback progress);

} // namespace kiln
