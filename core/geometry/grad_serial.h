#pragma once
// The serial driver of the two-colour gradient fills: row by row over the area on the calling
// thread, with a progress report after each row that may cancel the fill.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/geometry/grad_row.h"

namespace kiln {

// Paints area with the job. maskAt(x, y) gives the mask value, target(x, y, colour) the pixel
// to blend into or null. False when the progress callback asks to stop (rows drawn so far
// stay).
template <class T, class MaskAt, class Target>
bool DrawGradRows(const CGradJob<T>& job, const NRECT& area, MaskAt maskAt, Target target,
                  TProgressCallback progress) {
    for (int y = area.y; y < area.Bottom(); y++) {
        auto rowMask = [&](int x) { return maskAt(x, y); };
        auto rowTarget = [&](int x, const T& colour) { return target(x, y, colour); };
        if (job.level.type == GradLinear)
            PaintGradRow<GradLinear>(job, area.x, int(area.Right()), y, rowMask, rowTarget);
        else
            PaintGradRow<GradCircle>(job, area.x, int(area.Right()), y, rowMask, rowTarget);
        if (!CallbackPercent(progress, y - area.y, area.height)) return false;
    }
    return true;
}

// Shapes and colour modes the two-colour fills do not draw (the third circle shape, the
// custom colours of the gradient maps): such a fill answers true with nothing drawn.
inline bool GradDrawsNothing(const CGradParam& param, TGradationColor mode) {
    return (param.type != GradLinear && param.type != GradCircle) || mode < GradForeToBack ||
           mode > GradTransparentToFore;
}

} // namespace kiln
