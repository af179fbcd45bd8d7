/*
 * Stores and reads single bits of a packed 1-bit image and hands bulk work to shared bit and row
 * helpers. Checked accessors test Inside first and then find the byte through Row and x >> 3.
 * Rectangle fills and blits go through image_ops, while the whole-buffer fill and the comparisons
 * run over raw bytes. Those byte-wide operations also touch the spare bits at the end of a row, so
 * stale spare bits can change their answers.
 */
#include "core/image/image1.h"

#include "core/base/bit_ops.h"
#include "core/base/numeric.h"
#include "core/image/image_ops.h"

#include <algorithm>
#include <cstring>

namespace kiln {

namespace {
inline uint8_t Mask(int x) {
    return uint8_t(BitFlags()[x & 7]);
}
} // namespace

bool CImage1::Resize(int w, int h) {
    // Same-size calls keep the buffer and its old contents; on any other size the old pixels are
    // gone even if the allocation then fails.
    if (w == width && h == height && pixels) return true;
    Free();
    return AllocatePixels(w, h);
}

uint8_t* CImage1::PixelAddress(int x, int y) {
    return Inside(x, y) ? Row(y) + (x >> 3) : nullptr;
}

const uint8_t* CImage1::PixelAddress(int x, int y) const {
    return Inside(x, y) ? Row(y) + (x >> 3) : nullptr;
}

uint8_t* CImage1::PixelAddress(int x, int y, int* bit) {
    *bit = x & 7;
    return PixelAddress(x, y);
}

void CImage1::PixelSet(int x, int y, TBpp1 v) {
    if (Inside(x, y)) PixelSetNC(x, y, v);
}

// No bounds test: the caller must guarantee that (x, y) is inside. Pixel 10, for example, is bit 2
// of byte 1 of its row.
void CImage1::PixelSetNC(int x, int y, TBpp1 v) {
    uint8_t& b = Row(y)[x >> 3];
    b = uint8_t(v.v & 1 ? b | Mask(x) : b & ~Mask(x));
}

void CImage1::PixelSetAbove(int x, int y, TBpp1 v) {
    if (Inside(x, y) && (v.v & 1)) Row(y)[x >> 3] |= Mask(x);
}

void CImage1::PixelSetBelow(int x, int y, TBpp1 v) {
    if (Inside(x, y) && !(v.v & 1)) Row(y)[x >> 3] &= uint8_t(~Mask(x));
}

void CImage1::PixelSet8(int x, int y, uint8_t byte) {
    if (Inside(x, y)) Row(y)[x >> 3] = byte;
}

TBpp1 CImage1::PixelGet(int x, int y) const {
    return TBpp1{uint8_t(Inside(x, y) && (Row(y)[x >> 3] & Mask(x)) ? 1 : 0)};
}

TBpp1 CImage1::PixelGetLoop(int x, int y) const {
    return PixelGet(int(IMod(x, width)), int(IMod(y, height)));
}

uint8_t CImage1::PixelGet8(int x, int y) const {
    return Inside(x, y) ? Row(y)[x >> 3] : 0;
}

TBpp8 CImage1::PixelGetAverage2x2(int x, int y) const {
    const uint8_t top = PixelGet8(x, y), bottom = PixelGet8(x, y + 1);
    if (top == 0 && bottom == 0) return TBpp8{0};
    if (top == 255 && bottom == 255) return TBpp8{255};
    const int* flags = BitFlags();
    // The shift brings pixels x and x + 1 down to bits 0 and 1. An odd x of 7 would lose its
    // neighbour, which lies in the next byte. Three set pixels give 192; four give 256, hence the
    // clamp to 255.
    const int count = flags[304 + ((top >> (x & 7)) & 3)] + flags[304 + ((bottom >> (x & 7)) & 3)];
    return TBpp8{uint8_t(std::min(255, count * 64))};
}

TBpp8 CImage1::PixelGetAverage2x2NC(int x, int y) const {
    return PixelGetAverage2x2(x, y);
}

bool CImage1::Fill(TBpp1 v) {
    std::memset(pixels, v.v & 1 ? 0xFF : 0, size_t(BufferBytes()));
    return true;
}

bool CImage1::Fill(int x, int y, int w, int h, TBpp1 v) {
    return image_ops::ForRowsOf(*this, x, y, w, h, [v](TBpp1* row, int rx, int rw) {
        BitFill(reinterpret_cast<uint8_t*>(row), rx, rw, v.v == 1, RopCopy);
    });
}

bool CImage1::Copy(const CImage1& src) {
    if (!Resize(src.width, src.height)) return false;
    return Blt(0, 0, &src);
}

bool CImage1::Blt(const CBltInfo<TBpp1>* info, int x, int y, const CImage1* src, int sx, int sy, int w,
                  int h) {
    return image_ops::BltRows(info, *this, x, y, *src, sx, sy, w, h);
}

bool CImage1::Blt(int x, int y, const CImage1* src, int sx, int sy, int w, int h) {
    const CBltInfo<TBpp1> info;
    return Blt(&info, x, y, src, sx, sy, w, h);
}

// At width 10 a row has six spare bits, so ten set pixels over cleared spare bits are not flat.
bool CImage1::IsFlat(TBpp1 v) const {
    const uint8_t b = v.v & 1 ? 0xFF : 0;
    return std::all_of(pixels, pixels + BufferBytes(), [b](uint8_t x) { return x == b; });
}

// The candidate value comes from the first pixel and is written to out even when the answer is
// false.
bool CImage1::IsFlat(TBpp1* out) const {
    *out = TBpp1{uint8_t(pixels ? pixels[0] & 1 : 0)};
    return IsFlat(*out);
}

bool CImage1::IsSame(const CImage1& other) const {
    return width == other.width && height == other.height &&
           std::memcmp(pixels, other.pixels, size_t(BufferBytes())) == 0;
}

} // namespace kiln
