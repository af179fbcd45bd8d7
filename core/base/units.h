#pragma once
// Conversions between pixels, inches and centimetres at a resolution in dots per inch, between
// dots per inch and the pixels per metre of bitmap headers, and the row sizes of word- and
// double-word-aligned bitmap rows.

namespace kiln {

constexpr double kCmPerInch = 2.54;

double Inch2Pixel(double x, int dpi);
int Inch2PixelI(double x, int dpi);
double Cm2Pixel(double x, int dpi);
int Cm2PixelI(double x, int dpi);
// 0 when dpi is 0.
double Pixel2Inch(double x, int dpi);
double Pixel2Cm(double x, int dpi);
double Inch2Cm(double x);
double Cm2Inch(double x);
// Rounded half away from zero: 11811 ppm <-> 300 dpi, 72 dpi -> 2835 ppm.
int PPM2dpi(int ppm);
int dpi2PPM(int dpi);

// For a row of `bits` bits: *pad = bits to the next multiple of 32 and *bytes = the row's bytes
// rounded up to a multiple of 4 (DWORD rows); the WORD form uses 16 bits and an even count.
void AlignLineDWORD(int bits, int* bytes, int* pad);
void AlignLineWORD(int bits, int* bytes, int* pad);

} // namespace kiln
