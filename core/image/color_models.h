#pragma once
// Conversions of single colours between RGB and the HSV, HLS and HCL models, used by the
// colour palette, brushes, filters and the hue/saturation/colour/luminosity blends.
// Real-valued forms read channels as channel / 255 and store the integer part of value x 255;
// a hue of -1 means "undefined" (a grey). Hues are degrees, or tenths of a degree in the
// integer forms.
#include "core/image/pixel_types.h"

namespace kiln {

// h 0 <= h < 360 or -1, s and v 0..1.
bool RGB2HSV(TBpp32 c, double* h, double* s, double* v);
// Writes R, G, B of out (alpha kept); false, writing nothing, for s = 0 with a defined hue.
bool HSV2RGB(double h, double s, double v, TBpp32* out);

// h in tenths of a degree 0..3599 or -1, s 0..1000, v 0..255.
bool RGB2HSV_INT(TBpp32 c, int* h, int* s, int* v);
bool HSV2RGB_INT(int h, int s, int v, TBpp32* out);
bool HSV2RGB_INT(int h, int s, int v, int* r, int* g, int* b);

// h degrees or -1, l and s 0..1.
bool RGB2HLS(TBpp32 c, double* h, double* l, double* s);
// One channel of the HLS to RGB conversion.
double HLSValue(double m1, double m2, double hue);
// Writes R, G, B of out (alpha kept); false, writing nothing, for s = 0 with a defined hue.
bool HLS2RGB(double h, double l, double s, TBpp32* out);
// As RGB2HLS with the weighted luma 0.3 R + 0.59 G + 0.11 B as lightness.
bool RGB2HLS_Blend(TBpp32 c, double* h, double* l, double* s);
void HLS2RGB_Blend(double h, double l, double s, int* r, int* g, int* b);

// Hue in degrees or -1, chroma 0..1, weighted luma 0..1.
void RGB2HCL(TBpp32 c, double* h, double* chroma, double* l);
// Back to 0..255 channels keeping the luma l, shrinking the chroma where the colour would
// leave the RGB cube.
void HCL2RGB(double h, double chroma, double l, int* r, int* g, int* b);

} // namespace kiln
