#pragma once
// Vector forms of the hottest 32-bit row kernels: normal, multiply and screen, each keeping the
// destination's alpha and onto a layer with alpha. Each instruction set has its own table; the
// best one the processor runs is chosen once at start-up. The scalar table is the reference
// every vector table must match bit for bit, and the vector tables finish odd tails with its
// pixel rules.
#include "core/image/blend.h"
#include "core/image/pixel_types.h"
#include "core/image/row_kernel.h"

#include <cstdint>
#include <vector>

namespace kiln {

// Blends n source pixels into n destination pixels at one opacity.
using RowBlend32 = void (*)(TBpp32* dst, const TBpp32* src, int n, uint8_t opacity);

struct RowSimdTable {
    const char* name;
    RowBlend32 normal;     // BltNormal
    RowBlend32 normalDA;   // BltNormalDA
    RowBlend32 multiply;   // BltMul
    RowBlend32 screen;     // BltScreen
    RowBlend32 multiplyDA; // BltMulDA
    RowBlend32 screenDA;   // BltScreenDA
};

// The per-pixel rules of the kernels, as the scalar table runs them.
namespace row_simd {
inline void NormalPixel(TBpp32& d, const TBpp32& s, uint8_t o) {
    row_kernel::NormalOnto(d, s, o);
}
inline void NormalDAPixel(TBpp32& d, const TBpp32& s, uint8_t o) {
    row_kernel::NormalOntoDA(d, s, o);
}
inline void MultiplyPixel(TBpp32& d, const TBpp32& s, uint8_t o) {
    if (s.a > 0) PixelSetMul(&d, &s, o);
}
inline void ScreenPixel(TBpp32& d, const TBpp32& s, uint8_t o) {
    if (s.a > 0) PixelSetScreen(&d, &s, o);
}
inline void MultiplyDAPixel(TBpp32& d, const TBpp32& s, uint8_t o) {
    row_kernel::ModeOntoDA(PixelSetMulDA, d, s, o);
}
inline void ScreenDAPixel(TBpp32& d, const TBpp32& s, uint8_t o) {
    row_kernel::ModeOntoDA(PixelSetScreenDA, d, s, o);
}
} // namespace row_simd

const RowSimdTable& ScalarRowTable();
const RowSimdTable& Sse2RowTable();
const RowSimdTable& Avx2RowTable();
const RowSimdTable& Avx512RowTable();

// Every table this processor can run, the scalar one first and the chosen one last.
std::vector<const RowSimdTable*> RunnableRowTables();

// The table the row kernels use, chosen on first call.
const RowSimdTable& ActiveRowTable();

// The table's kernel for a blit operation; null for operations it has none for.
RowBlend32 RowBlendOf(const RowSimdTable& table, int op);

} // namespace kiln
