#pragma once
// The geometry of a two-point gradient as the gradient tool and the preview pictures pass it:
// start and end point in destination pixels, shape, what happens beyond the end, and the
// anti-alias and alpha-protect options.

namespace kiln {

enum TGradationType : int { GradLinear = 0, GradCircle = 1, GradCircle2 = 2 };
enum TGradationWrap : int { GradClamp = 0, GradRepeat = 1, GradMirror = 2 };
enum TGradationColor : int {
    GradForeToBack = 0,
    GradForeToTransparent = 1,
    GradTransparentToFore = 2,
    GradCustom = 3
};

struct CGradParam {
    double x0 = 100.0;
    double y0 = 100.0;
    double x1 = 200.0;
    double y1 = 150.0;
    TGradationType type = GradLinear;
    TGradationWrap wrap = GradClamp;
    bool antialias = false;    // read only by the gradient-map fill
    bool protectAlpha = false; // limit to the destination's content and keep its alpha

    void Set(double sx, double sy, double ex, double ey, TGradationType shape, TGradationWrap w) {
        x0 = sx, y0 = sy, x1 = ex, y1 = ey, type = shape, wrap = w;
    }
};

} // namespace kiln
