// Row kernels onto 16-bit and 64-bit rows, and the chunk fills of wide row buffers.
#include "core/image/blend.h"
#include "core/image/row_kernel.h"
#include "core/image/row_kernels.h"

#include <algorithm>
#include <cstring>

namespace kiln {

using namespace row_kernel;

namespace {

// Fills a run of wide pixels; a zero value is a plain byte fill.
template <class Pixel> void FillPixels(Pixel* d, int64_t n, const Pixel& v) {
    // Testing the value byte by byte works for any pixel format without naming its channels. Black
    // with a non-zero alpha is not zero here and takes the element-wise fill.
    bool zero = true;
    for (size_t i = 0; i < sizeof(Pixel); ++i) zero = zero && reinterpret_cast<const uint8_t*>(&v)[i] == 0;
    if (zero)
        std::memset(static_cast<void*>(d), 0, size_t(n) * sizeof(Pixel));
    else
        std::fill(d, d + n, v);
}

// Only whole pixels are written: 20 bytes of 64-bit pixels make 2, and the last 4 bytes keep their
// old content.
template <class Pixel> void FillTileLineWide(unsigned char* buffer, int byteCount, const Pixel& v) {
    if (buffer && byteCount > 0)
        FillPixels(reinterpret_cast<Pixel*>(buffer), byteCount / int(sizeof(Pixel)), v);
}

} // namespace

void Blt(const CBltInfo<TBpp16>* info, const TBpp16* src, int sx, TBpp16* dst, int dx, int n) {
    if (!src || !dst || n <= 0 || info->op != BltCopy) return;
    // The offsets count pixels, the length bytes. memmove allows the two runs to overlap, as when
    // a row is shifted within itself.
    std::memmove(dst + dx, src + sx, size_t(n) * sizeof(TBpp16));
}

void Blt(const CBltInfo<TBpp16>* info, const TBpp8* src, int sx, TBpp16* dst, int dx, int n) {
    if (!src || !dst || n <= 0 || info->op != BltCopy) return;
    // The value becomes the high byte and the low byte is 0, so 255 gives 0xff00, not 0xffff.
    Run(src, sx, dst, dx, n, [](TBpp16& d, TBpp8 s) { d.v = uint16_t(s.v << 8); });
}

void Blt(const CBltInfo<TBpp64>* info, const TBpp64* src, int sx, TBpp64* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const uint16_t o = info->opacity;
    // The operation is chosen once per run, and each rule gets its own instance of the loop.
    auto run = [&](auto f) { Run(src, sx, dst, dx, n, f); };
    switch (info->op) {
    case BltCopy:
        std::memmove(dst + dx, src + sx, size_t(n) * sizeof(TBpp64));
        break;
    case BltNormal:
        run([o](TBpp64& d, TBpp64 s) { NormalOnto(d, s, o); });
        break;
    case BltNormalDA:
        run([o](TBpp64& d, TBpp64 s) { NormalOntoDA(d, s, o); });
        break;
    default:
        break;
    }
}

void Blt(const CBltInfo<TBpp64>* info, const TBpp32* src, int sx, TBpp64* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const uint16_t o = info->opacity;
    if (info->op == BltCopy) Run(src, sx, dst, dx, n, [](TBpp64& d, TBpp32 s) { d = Bpp64(s); });
    if (info->op == BltNormalDA)
        Run(src, sx, dst, dx, n, [o](TBpp64& d, TBpp32 s) {
            if (s.a == 0) return;
            const TBpp64 wide = Bpp64(s);
            // An empty destination takes the source colour unmixed, so its leftover colour has no
            // effect. An 8-bit alpha times a 16-bit opacity, shifted by 8, fits 16 bits: 128 at
            // 65535 gives 32767.
            if (d.a == 0)
                d = WithAlpha(wide, int((uint64_t(s.a) * o) >> 8));
            else
                PixelSetDA(&d, &wide, o);
        });
}

void Blt(const CBltInfo<TBpp64>* info, const TBpp8* src, int sx, TBpp64* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const uint16_t o = info->opacity;
    const TBpp64 c = info->paintColor;
    auto run = [&](auto f) { Run(src, sx, dst, dx, n, f); };
    switch (info->op) {
    case BltNormalDA:
        run([o, c](TBpp64& d, TBpp8 s) {
            if (s.v == 0) return;
            const uint32_t x = uint32_t(s.v) * o;
            // Shift form of s.v x o / 255, the paint's strength in 16 bits. Its largest result,
            // from 255 and 65535, is 65534, so the full-strength case below has to test s.v and o:
            // f never reaches 65535.
            const uint16_t f = uint16_t((x + (x >> 8) + 1) >> 8);
            if (d.a == 0)
                d = WithAlpha(c, f);
            else if (s.v == 255 && o == 65535)
                d = c;
            else if (d.a == 65535)
                PixelSet(&d, &c, f);
            else
                PixelSetDA(&d, &c, f);
        });
        break;
    case BltEraseOutside:
        run([](TBpp64& d, TBpp8 s) {
            // Lowers alpha by the missing coverage: 200 takes 55 << 8 = 14080 off, so 65535
            // becomes 51455. The max stops a smaller alpha from wrapping round in 16 bits. Zero
            // needs its own case, since 65535 - (255 << 8) would leave 255.
            if (s.v < 255) d.a = uint16_t(s.v == 0 ? 0 : std::max(0, d.a - ((255 - s.v) << 8)));
        });
        break;
    case BltAlphaMin:
        run([](TBpp64& d, TBpp8 s) {
            // The mask caps alpha and never raises it. 255 is skipped because its cap, 255 << 8 =
            // 65280, would lower a full 65535.
            if (s.v < 255) d.a = uint16_t(s.v == 0 ? 0 : std::min(int(d.a), s.v << 8));
        });
        break;
    default:
        break;
    }
}

void Fill(const CFillInfo<TBpp16>* info, TBpp16* row, int x, int n) {
    if (row && n > 0 && info->op == FillCopy) FillPixels(row + x, n, info->color);
}

void Fill(const CFillInfo<TBpp64>* info, TBpp64* row, int x, int n) {
    if (!row || n <= 0) return;
    const TBpp64 c = info->color;
    const uint16_t o = info->opacity;
    TBpp64* d = row + x;
    switch (info->op) {
    case FillCopy:
        // The copy writes the colour with its own alpha and ignores the opacity.
        FillPixels(d, n, c);
        break;
    case FillNormal:
        for (int i = 0; i < n; ++i) PixelSet(d + i, &c, o);
        break;
    case FillNormalDA:
        for (int i = 0; i < n; ++i) PixelSetDA(d + i, &c, o);
        break;
    default:
        break;
    }
}

void FillTileLine(unsigned char* buffer, int byteCount, TBpp16 value) {
    FillTileLineWide(buffer, byteCount, value);
}
void FillTileLine(unsigned char* buffer, int byteCount, TBpp32 value) {
    FillTileLineWide(buffer, byteCount, value);
}
void FillTileLine(unsigned char* buffer, int byteCount, TBpp64 value) {
    FillTileLineWide(buffer, byteCount, value);
}

} // namespace kiln
