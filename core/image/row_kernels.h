#pragma once
// The row kernels: the innermost loops of every blit and span fill. Each combines one run of
// a source row into one run of a destination row under a CBltInfo of the destination's pixel
// type, or fills a run under a CFillInfo. Rows are row buffers addressed by image x: the
// source pixel of destination pixel dx + i is source pixel sx + i. 1-bit rows are passed as
// TBpp1 pointers to their first byte (pixel x is bit x & 7 of byte x >> 3). Operations a
// kernel does not implement write nothing; every kernel does nothing for a null row or n <= 0.
#include "core/image/blt_info.h"
#include "core/image/pixel_types.h"

namespace kiln {

// Onto 32-bit rows.
void Blt(const CBltInfo<TBpp32>* info, const TBpp32* src, int sx, TBpp32* dst, int dx, int n);
void Blt(const CBltInfo<TBpp32>* info, const TBpp8* src, int sx, TBpp32* dst, int dx, int n);
void Blt(const CBltInfo<TBpp32>* info, const TBpp1* src, int sx, TBpp32* dst, int dx, int n);
void Blt(const CBltInfo<TBpp32>* info, const TBpp16* src, int sx, TBpp32* dst, int dx, int n);
void Blt(const CBltInfo<TBpp32>* info, const TBpp64* src, int sx, TBpp32* dst, int dx, int n);
// Stretched: destination pixel dx + i takes the source pixel at the 16.16 position
// sx16 + i x step16. sw (the source width) is not read.
void BltStr(const CBltInfo<TBpp32>* info, const TBpp32* src, TBpp32* dst, int dx, int n, int sx16, int sw,
            int step16);
void BltStr(const CBltInfo<TBpp32>* info, const TBpp8* src, TBpp32* dst, int dx, int n, int sx16, int sw,
            int step16);
void BltStr(const CBltInfo<TBpp32>* info, const TBpp1* src, TBpp32* dst, int dx, int n, int sx16, int sw,
            int step16);
// Masked: like the 8-bit Blt, the mask read at the source positions.
void BltMask(const CBltInfo<TBpp32>* info, const TBpp8* src, int sx, TBpp32* dst, int dx, int n,
             const TBpp8* mask);

// Onto 8-bit rows.
void Blt(const CBltInfo<TBpp8>* info, const TBpp8* src, int sx, TBpp8* dst, int dx, int n);
void Blt(const CBltInfo<TBpp8>* info, const TBpp32* src, int sx, TBpp8* dst, int dx, int n);
void Blt(const CBltInfo<TBpp8>* info, const TBpp1* src, int sx, TBpp8* dst, int dx, int n);
void Blt(const CBltInfo<TBpp8>* info, const TBpp16* src, int sx, TBpp8* dst, int dx, int n);
void BltMask(const CBltInfo<TBpp8>* info, const TBpp8* src, int sx, TBpp8* dst, int dx, int n,
             const TBpp8* mask);

// Onto 1-bit rows.
void Blt(const CBltInfo<TBpp1>* info, const TBpp1* src, int sx, TBpp1* dst, int dx, int n);
void Blt(const CBltInfo<TBpp1>* info, const TBpp8* src, int sx, TBpp1* dst, int dx, int n);
void Blt(const CBltInfo<TBpp1>* info, const TBpp32* src, int sx, TBpp1* dst, int dx, int n);
void BltMask(const CBltInfo<TBpp1>* info, const TBpp8* src, int sx, TBpp1* dst, int dx, int n,
             const TBpp8* mask);

// Onto 16- and 64-bit rows.
void Blt(const CBltInfo<TBpp16>* info, const TBpp16* src, int sx, TBpp16* dst, int dx, int n);
void Blt(const CBltInfo<TBpp16>* info, const TBpp8* src, int sx, TBpp16* dst, int dx, int n);
void Blt(const CBltInfo<TBpp64>* info, const TBpp64* src, int sx, TBpp64* dst, int dx, int n);
void Blt(const CBltInfo<TBpp64>* info, const TBpp32* src, int sx, TBpp64* dst, int dx, int n);
void Blt(const CBltInfo<TBpp64>* info, const TBpp8* src, int sx, TBpp64* dst, int dx, int n);

// Span fills of pixels x .. x + n - 1.
void Fill(const CFillInfo<TBpp32>* info, TBpp32* row, int x, int n);
void Fill(const CFillInfo<TBpp8>* info, TBpp8* row, int x, int n);
void Fill(const CFillInfo<TBpp1>* info, TBpp1* row, int x, int n);
void Fill(const CFillInfo<TBpp16>* info, TBpp16* row, int x, int n);
void Fill(const CFillInfo<TBpp64>* info, TBpp64* row, int x, int n);

// The span between two real x positions on a row of the given width, the end pixels covered by
// their fractional parts (1-bit rows: whole pixels, the span clamped to the row).
void FillAA(const CFillInfo<TBpp32>* info, TBpp32* row, int width, double x0, double x1);
void FillAA(const CFillInfo<TBpp8>* info, TBpp8* row, int width, double x0, double x1);
void FillAA(const CFillInfo<TBpp1>* info, TBpp1* row, int width, double x0, double x1);

// Fills the first byteCount bytes of a row buffer with the value repeated (1-bit: bytes of all
// set or all clear bits).
void FillTileLine(unsigned char* buffer, int byteCount, TBpp1 value);
void FillTileLine(unsigned char* buffer, int byteCount, TBpp8 value);
void FillTileLine(unsigned char* buffer, int byteCount, TBpp16 value);
void FillTileLine(unsigned char* buffer, int byteCount, TBpp32 value);
void FillTileLine(unsigned char* buffer, int byteCount, TBpp64 value);

} // namespace kiln
