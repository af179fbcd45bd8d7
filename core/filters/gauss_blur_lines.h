#pragma once
// The arithmetic of one line of the Gaussian blur's passes: the terms a pixel adds to a sum and
// the rounded means of the sums. The 32-bit colour lines have a vector form for processors with
// AVX2, chosen at run time, which gives the same bytes as the portable one.
#include "core/image/pixel_types.h"

#include <cstdint>

namespace kiln::gauss_lines {

// What a pixel adds to a sum: colour weighted by alpha, so transparent pixels pull the alpha
// mean down without darkening the colour. The weights count every pixel, transparent or not.
template <class Pixel> struct TTerm;

template <> struct TTerm<TBpp32> {
    int32_t a, r, g, b;
    static TTerm Of(TBpp32 p) { return {p.a, p.a * p.r, p.a * p.g, p.a * p.b}; }
    TTerm operator+(const TTerm& o) const { return {a + o.a, r + o.r, g + o.g, b + o.b}; }
};

template <> struct TTerm<TBpp8> {
    int32_t v;
    static TTerm Of(TBpp8 p) { return {p.v}; }
    TTerm operator+(const TTerm& o) const { return {v + o.v}; }
};

// 1 / count, for the means of one count.
inline double Inverse(int64_t count) {
    return 1.0 / double(count);
}

// sum / count rounded to the nearest integer, for a non-negative sum and a positive count below
// 2^39, with inverse = Inverse(count): a multiplication in place of a division, with the same
// result. The product is within 2^-44 of the true quotient (under 256), and a quotient that is
// not whole lies at least 1 / count below the next integer, so adding 2^-40 lifts an exact
// quotient computed a little low without carrying any other one across.
template <class Int> uint8_t RoundedMean(Int sum, Int count, double inverse) {
    return uint8_t(int(double(sum + count / 2) * inverse + 0x1p-40));
}

// True when the vector form runs: the processor has AVX2 and it has not been turned off.
bool VectorLines();
// Turns the vector form off (false) or back on where the processor has it, so that tests can
// compare the two forms on one machine.
void AllowVectorLines(bool allow);

// The vector form, only where VectorLines() holds; sums in 32 bits, kept in sums[] (as long as
// the line) between the sliding or weighted sums and the means.
// t[lo .. hi - 1] of pixels in[lo .. hi - 1].
void TermsAvx2(const TBpp32* in, TTerm<TBpp32>* t, int lo, int hi);
// out[p] for p in from .. to - 1, where the whole kernel w[0 .. h] (mirrored, weights summing to
// total) lies within the terms.
void ExactInteriorAvx2(const TTerm<TBpp32>* t, TTerm<TBpp32>* sums, TBpp32* out, int from, int to,
                       const int* w, int h, int32_t total);
// out[p] for p in lo .. hi - 1: the mean of the window p - n .. p + n within lo .. hi - 1.
void BoxLineAvx2(const TTerm<TBpp32>* t, TTerm<TBpp32>* sums, TBpp32* out, int lo, int hi, int n);
// sums[i] plus (add) or minus t[i], for i in from .. to - 1: windows sliding across lines.
void SlideAvx2(TTerm<TBpp32>* sums, const TTerm<TBpp32>* t, int from, int to, bool add);
// sums[i] for i in 0 .. count - 1: the mirrored weights w[0 .. h] of rows[0 .. 2h] (the middle one
// weighs w[0]), each a line of count terms.
void WeightedRowsAvx2(const TTerm<TBpp32>* const* rows, const int* w, int h, TTerm<TBpp32>* sums, int count);
// out[i], for i in from .. to - 1, the mean of sums[i] over weights.
void MeansAvx2(const TTerm<TBpp32>* sums, TBpp32* out, int from, int to, int32_t weights);

} // namespace kiln::gauss_lines
