/*
 * Paints a checker, settles a shape and wrap, places the gradient's line to suit them, then draws
 * over the checker. In map mode the shape and wrap come from the maker and are written back to the
 * control, so drawing the preview changes the control's state.
 */
#include "core/panelviews/grad_preview.h"

#include "core/base/numeric.h"
#include "core/control/manga_control.h"
#include "core/geometry/draw_grad.h"
#include "core/geometry/draw_grad_map.h"

namespace kiln {

void DrawGradPreview(CImage32* picture, CMangaControl& control, const CGradMapMaker32* maker) {
    const int w = picture->width, h = picture->height;
    picture->FillChecker(Bpp32(0xFFFFFFFF), Bpp32(0xFFD0D0D0), 8);
    const auto mode = TGradationColor(control.gradColor);
    const bool map = mode == GradCustom;
    if (map && !maker) return;
    auto type = TGradationType(control.gradType);
    auto wrap = TGradationWrap(control.gradWrap);
    if (map) {
        type = maker->GetType(), wrap = maker->GetWrap();
        // Set before Make is tried, so the pair changes even if no map results.
        control.gradCustomType = type;
        control.gradCustomWrap = wrap;
    }
    CGradParam param;
    // A width of 33 at 0.2 gives 6.6, cut to 6.
    const auto at = [](int side, double f) { return double(TruncToInt(side * f)); };
    if (type == GradCircle)
        param.Set(at(w, 0.2), at(h, 0.2), at(w, 0.6), at(h, 0.8), type, wrap);
    else if (wrap == GradClamp)
        param.Set(0, at(h, 0.5), w, at(h, 0.5), type, wrap);
    else // the continuation beyond the end shows
        param.Set(at(w, 0.2), at(h, 0.5), at(w, 0.8), at(h, 0.5), type, wrap);

    const NRECT whole(0, 0, w, h);
    const TBpp32 fore = control.Color(), back = control.ColorBG();
    if (map) {
        // A failed Make leaves the bare checker.
        if (maker->Make(&control.gradCustom, fore, back))
            DrawGradMap(*picture, nullptr, &whole, 0, 0, &param, &control.gradCustom);
    } else {
        DrawGrad(*picture, static_cast<const CImage8*>(nullptr), &whole, 0, 0, &param, fore, back, mode,
                 nullptr);
    }
}

} // namespace kiln
