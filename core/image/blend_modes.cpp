/*
 * Each mode converts both colours to hue, chroma and luma, picks each of the three from source or
 * destination, and converts the mixture back to RGB.
 */
#include "core/image/blend_modes.h"

#include "core/image/color_models.h"

namespace kiln::blend_mode {

namespace {

struct Hcl {
    double h, c, l;
};

Hcl ToHcl(const TBpp32& p) {
    Hcl x;
    RGB2HCL(p, &x.h, &x.c, &x.l);
    return x;
}

} // namespace

void HslHue(const TBpp32& s, const TBpp32& d, int& r, int& g, int& b) {
    const Hcl src = ToHcl(s), dst = ToHcl(d);
    HCL2RGB(src.h, dst.c, dst.l, &r, &g, &b);
}

void HslSaturation(const TBpp32& s, const TBpp32& d, int& r, int& g, int& b) {
    const Hcl src = ToHcl(s), dst = ToHcl(d);
    HCL2RGB(dst.h, src.c, dst.l, &r, &g, &b);
}

void HslColor(const TBpp32& s, const TBpp32& d, int& r, int& g, int& b) {
    const Hcl src = ToHcl(s), dst = ToHcl(d);
    HCL2RGB(src.h, src.c, dst.l, &r, &g, &b);
}

// The mirror of HslColor: swapping source and destination there gives the same HCL2RGB call.
void HslLuminosity(const TBpp32& s, const TBpp32& d, int& r, int& g, int& b) {
    const Hcl src = ToHcl(s), dst = ToHcl(d);
    HCL2RGB(dst.h, dst.c, src.l, &r, &g, &b);
}

} // namespace kiln::blend_mode
