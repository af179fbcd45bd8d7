/*
 * Converts lengths by scaling with the resolution and kCmPerInch; the int forms pass the product
 * through TruncToInt, while the two resolution conversions round. Both row-alignment functions
 * share one helper that differs only in the alignment it is given.
 */
#include "core/base/units.h"

#include "core/base/numeric.h"

#include <cstdint>

namespace kiln {

namespace {

// Row size for rows aligned to `alignBits` (a multiple of 8); wide so that no bit count
// overflows on the way.
void AlignLine(int bits, int alignBits, int* bytes, int* pad) {
    const int64_t b = bits;
    const int64_t rem = b % alignBits;
    *pad = rem == 0 ? 0 : static_cast<int>(alignBits - rem);
    // The row is rounded up to whole bytes, then to whole units: 33 bits aligned to 32 take 5
    // bytes, then 8, with 31 bits of padding.
    const int64_t rowBytes = (b + 7) / 8;
    const int64_t unit = alignBits / 8;
    *bytes = static_cast<int>((rowBytes + unit - 1) / unit * unit);
}

} // namespace

double Inch2Pixel(double x, int dpi) {
    return dpi * x;
}
int Inch2PixelI(double x, int dpi) {
    return TruncToInt(dpi * x);
}
double Cm2Pixel(double x, int dpi) {
    return (dpi * x) / kCmPerInch;
}
int Cm2PixelI(double x, int dpi) {
    return TruncToInt((dpi * x) / kCmPerInch);
}
double Pixel2Inch(double x, int dpi) {
    return dpi == 0 ? 0 : x / dpi;
}
double Pixel2Cm(double x, int dpi) {
    return dpi == 0 ? 0 : (x * kCmPerInch) / dpi;
}
double Inch2Cm(double x) {
    return x * kCmPerInch;
}
double Cm2Inch(double x) {
    return x / kCmPerInch;
}
// 11811 * 2.54 / 100 is 299.9994, so truncating would lose a dot where rounding gives 300.
int PPM2dpi(int ppm) {
    return RoundToInt((ppm * kCmPerInch) / 100);
}
int dpi2PPM(int dpi) {
    return RoundToInt((dpi * 100.0) / kCmPerInch);
}

void AlignLineDWORD(int bits, int* bytes, int* pad) {
    AlignLine(bits, 32, bytes, pad);
}
void AlignLineWORD(int bits, int* bytes, int* pad) {
    AlignLine(bits, 16, bytes, pad);
}

} // namespace kiln
