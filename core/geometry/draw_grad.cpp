#include "core/geometry/draw_grad.h"

#include "core/geometry/grad_mask.h"
#include "core/geometry/grad_serial.h"

namespace kiln {

bool DrawGrad(CImage32& dst, const CImage8* mask, const NRECT* rect, int mx, int my, const CGradParam* param,
              TBpp32 colourA, TBpp32 colourB, TGradationColor mode, TProgressCallback progress) {
    CGradJob<TBpp32> job;
    if (!job.Set(*param, colourA, colourB, mode)) return false;
    if (GradDrawsNothing(*param, mode)) return true;
    // Pixels outside the image are skipped, so the area is clipped to it; alpha protection
    // limits a plain image to itself, which the clip already does.
    NRECT area;
    area.GetAnd(*rect, NRECT(0, 0, dst.width, dst.height));
    return DrawGradRows(
        job, area, [&](int x, int y) { return GradMaskAt(mask, int64_t{x} + mx, int64_t{y} + my); },
        [&](int x, int y, const TBpp32&) { return dst.PixelAddressNC(x, y); }, progress);
}

} // namespace kiln
