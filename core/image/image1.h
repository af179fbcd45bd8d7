#pragma once
// The plain image of 1-bit pixels (ink), eight to a byte: pixel x of a row is bit x & 7 of byte
// x / 8, least significant bit first. A row is ceil(width / 8) bytes; the bits past the last
// pixel are ordinary storage that whole-buffer operations see.
#include "core/image/blt_info.h"
#include "core/image/image_base.h"

namespace kiln {

class CImage1 : public CImagePixels<TBpp1> {
public:
    using PixelType = TBpp1;

    CImage1() = default;
    CImage1(int w, int h) { Resize(w, h); }
    CImage1(const CImage1& src) { Copy(src); }
    CImage1& operator=(const CImage1& src) {
        Copy(src);
        return *this;
    }

    bool Resize(int w, int h);
    void Free() { ReleasePixels(); }
    // Exchanges size and pixels with another image without copying or allocating.
    void Swap(CImage1& other) { SwapPixels(other); }

    // The byte holding pixel (x, y), null outside; the bit form also stores x & 7.
    uint8_t* PixelAddress(int x, int y);
    const uint8_t* PixelAddress(int x, int y) const;
    uint8_t* PixelAddress(int x, int y, int* bit);
    uint8_t* PixelAddressY(int y) { return Inside(0, y) ? Row(y) : nullptr; }
    const uint8_t* PixelAddressY(int y) const { return Inside(0, y) ? Row(y) : nullptr; }

    // Single pixels: only bit 0 of v counts; writes outside do nothing, reads outside give 0.
    void PixelSet(int x, int y, TBpp1 v);
    void PixelSetNC(int x, int y, TBpp1 v);
    void PixelSet(int x, int y, TBpp1 v, uint8_t) { PixelSet(x, y, v); }
    // An opacity of at least 128 counts as full, a lower one as none.
    void PixelSetDA(int x, int y, TBpp1 v, uint8_t opacity) {
        if (opacity >= 128) PixelSet(x, y, v);
    }
    void PixelSetA(int x, int y, TBpp1 v, uint8_t opacity) { PixelSetDA(x, y, v, opacity); }
    // Only sets (Above) or only clears (Below) the bit.
    void PixelSetAbove(int x, int y, TBpp1 v);
    void PixelSetBelow(int x, int y, TBpp1 v);
    // Stores the whole byte holding pixel x: eight pixels at once.
    void PixelSet8(int x, int y, uint8_t byte);
    TBpp1 PixelGet(int x, int y) const;
    TBpp1 PixelGetZF(int x, int y) const { return PixelGet(x, y); }
    TBpp1 PixelGetLoop(int x, int y) const;
    uint8_t PixelGet8(int x, int y) const;
    // Coverage of the 2 x 2 block at (x, y), x meant even: 0, 64, 128, 192 or 255.
    TBpp8 PixelGetAverage2x2(int x, int y) const;
    TBpp8 PixelGetAverage2x2NC(int x, int y) const;

    // Row protocol: a row is passed as a TBpp1 pointer to its first byte.
    TBpp1* CacheMT(int, int y) { return reinterpret_cast<TBpp1*>(PixelAddressY(y)); }
    const TBpp1* CacheMT(int, int y) const { return reinterpret_cast<const TBpp1*>(PixelAddressY(y)); }
    TBpp1* CachePush(int, int y, int) { return CacheMT(0, y); }
    const TBpp1* CachePush(int, int y, int) const { return CacheMT(0, y); }
    void CachePush(const TBpp1*, int, int, int) const {}
    bool CachePop(const void*, int, int, int) const { return true; }
    bool IsLineColored(int, int, int) const { return true; }

    // Fills: the whole buffer (the bits past each row's last pixel included), or a rectangle.
    bool Fill(TBpp1 v);
    bool Fill(bool on) { return Fill(TBpp1{uint8_t(on)}); }
    bool Fill(int x, int y, int w, int h, TBpp1 v);

    bool Copy(const CImage1& src);
    bool Copy(const CImage1* src) { return Copy(*src); }
    bool Blt(const CBltInfo<TBpp1>* info, int x, int y, const CImage1* src, int sx, int sy, int w, int h);
    bool Blt(const CBltInfo<TBpp1>* info, int x, int y, const CImage1* src) {
        return Blt(info, x, y, src, 0, 0, src->width, src->height);
    }
    bool Blt(int x, int y, const CImage1* src, int sx, int sy, int w, int h);
    bool Blt(int x, int y, const CImage1* src) { return Blt(x, y, src, 0, 0, src->width, src->height); }

    // Whole-buffer tests: every byte 0 or 0xFF (IsFlat), every byte 0 (IsNull).
    bool IsFlat(TBpp1 v) const;
    bool IsFlat(TBpp1* out) const;
    bool IsFlat() const {
        TBpp1 first;
        return IsFlat(&first);
    }
    bool IsNull() const { return IsFlat(TBpp1{0}); }
    bool IsSame(const CImage1& other) const;

private:
    bool Inside(int x, int y) const {
        return unsigned(x) < unsigned(width) && unsigned(y) < unsigned(height);
    }
    uint8_t* Row(int y) { return pixels + y * bytesPerLine; }
    const uint8_t* Row(int y) const { return pixels + y * bytesPerLine; }
    uint64_t BufferBytes() const { return uint64_t(height) * uint64_t(bytesPerLine); }
};

} // namespace kiln
