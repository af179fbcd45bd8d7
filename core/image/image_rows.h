#pragma once
// The members shared by the plain images whose pixels are whole bytes (8, 16, 32 and 64 bits):
// addressing, single pixels, the row protocol, fills, copies, blits and flatness, written once
// over the pixel type. Self is the class whose PixelAddress, Free and Resize these members go
// through: virtual in the colour formats, so a derived image that keeps its pixels elsewhere
// inherits every member unchanged.
#include "core/base/nrect.h"
#include "core/base/numeric.h"
#include "core/image/blend.h"
#include "core/image/image_base.h"
#include "core/image/image_ops.h"
#include "core/image/pixel_average.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace kiln {

template <class Pixel, class Self> class CImageRows : public CImagePixels<Pixel> {
public:
    using PixelType = Pixel;
    using Channel = typename Pixel::Channel;
    using CImagePixels<Pixel>::width;
    using CImagePixels<Pixel>::height;
    using CImagePixels<Pixel>::pixels;

    // Storage. Resize to the current size keeps everything; otherwise the old pixels are released
    // and sizes below 1 become 1; false (and a 1 x 1 image) when the allocation fails.
    bool Resize(int w, int h) {
        if (w == width && h == height && pixels) return true;
        self().Free();
        return this->AllocatePixels(w, h);
    }
    // Resize for a work image asked for at a slightly different size at every step (a repaint's
    // pieces during a drag): a buffer large enough is kept rather than given back and faulted in
    // again. The pixels are unspecified afterwards, as after Resize.
    bool ResizeKeepingBuffer(int w, int h) {
        if (w == width && h == height && pixels) return true;
        return this->ReusePixels(w, h) || self().Resize(w, h);
    }
    // Exchanges size and pixels with another image without copying or allocating. Only for
    // images that keep their pixels in their own buffer (not one that overrides the storage).
    void Swap(Self& other) { this->SwapPixels(other); }
    // Releases the buffer; only Resize and destruction may follow.
    void Free() { this->ReleasePixels(); }

    // Addressing: null outside the image (negative coordinates included).
    Pixel* PixelAddress(int x, int y) { return Inside(x, y) ? PixelAddressNC(x, y) : nullptr; }
    const Pixel* PixelAddress(int x, int y) const { return Inside(x, y) ? PixelAddressNC(x, y) : nullptr; }
    Pixel* PixelAddressNC(int x, int y) { return Data() + (int64_t(y) * width + x); }
    const Pixel* PixelAddressNC(int x, int y) const { return Data() + (int64_t(y) * width + x); }

    // Single pixels: writes outside do nothing, reads outside give 0.
    void PixelSet(int x, int y, Pixel v) {
        if (Pixel* p = self().PixelAddress(x, y)) *p = v;
    }
    void PixelSetNC(int x, int y, Pixel v) { *self().PixelAddressNC(x, y) = v; }
    // The format's normal blend, destination alpha kept.
    void PixelSet(int x, int y, Pixel v, Channel opacity) {
        if (Pixel* p = self().PixelAddress(x, y)) kiln::PixelSet(p, &v, opacity);
    }
    Pixel PixelGet(int x, int y) const {
        const Pixel* p = cself().PixelAddress(x, y);
        return p ? *p : Pixel{};
    }
    // The pixel at (x, y) wrapped into the image, for tiled patterns and textures.
    Pixel PixelGetLoop(int x, int y) const {
        return *PixelAddressNC(int(IMod(x, width)), int(IMod(y, height)));
    }
    // The 2 x 2 average of the block whose top-left pixel is (x, y); 0 unless the block is inside.
    Pixel PixelGetAverage2x2(int x, int y) const {
        if (x < 0 || y < 0 || int64_t(x) + 1 >= width || int64_t(y) + 1 >= height) return Pixel{};
        return kiln::PixelGetAverage2x2(cself().PixelAddress(x, y), width);
    }
    Pixel PixelGetAverage2x2NC(int x, int y) const {
        return kiln::PixelGetAverage2x2(PixelAddressNC(x, y), width);
    }
    // As PixelGetAverage2x2, but on the last row or column the single pixel (a half-size level of an
    // odd-sized image takes them as they are); 0 for negative coordinates.
    Pixel PixelGetAverage2x2Clamp(int x, int y) const {
        if (x < 0 || y < 0) return Pixel{};
        if (int64_t(x) + 1 < width && int64_t(y) + 1 < height) return PixelGetAverage2x2(x, y);
        return PixelGet(std::min(x, width - 1), std::min(y, height - 1));
    }

    // Row protocol: a plain image answers with its own rows and copies nothing.
    Pixel* CacheMT(int, int y) { return RowOrNull(y); }
    const Pixel* CacheMT(int, int y) const { return RowOrNull(y); }
    Pixel* CachePush(int, int y, int) { return RowOrNull(y); }
    const Pixel* CachePush(int, int y, int) const { return RowOrNull(y); }
    void CachePush(const Pixel*, int, int, int) const {}
    bool CachePop(const void*, int, int, int) const { return true; }
    bool IsLineColored(int, int, int) const { return true; }
    bool IsLineAllocated(int, int, int) const { return true; }

    // Fills.
    bool Fill(Pixel v) {
        for (int y = 0; y < height; ++y) std::fill_n(self().PixelAddress(0, y), width, v);
        return true;
    }
    bool Fill(const CFillInfo<Pixel>* info, int x, int y, int w, int h) {
        return image_ops::ForRowsOf(self(), x, y, w, h,
                                    [info](Pixel* row, int rx, int rw) { kiln::Fill(info, row, rx, rw); });
    }
    bool Fill(const CFillInfo<Pixel>* info) { return Fill(info, 0, 0, width, height); }
    bool Fill(int x, int y, int w, int h, Pixel v) {
        const CFillInfo<Pixel> info{FillCopy, Channel(ChannelMax(Pixel{})), v};
        return Fill(&info, x, y, w, h);
    }
    // 16- and 64-bit images take the 8-bit opacity unchanged on their 16-bit scale.
    bool Fill(int x, int y, int w, int h, Pixel v, uint8_t opacity) {
        const CFillInfo<Pixel> info{FillNormal, Channel(opacity), v};
        return Fill(&info, x, y, w, h);
    }
    bool Fill(Pixel v, uint8_t opacity) { return Fill(0, 0, width, height, v, opacity); }

    // Copies: the size of the source, then every pixel through the copy blit.
    bool Copy(const Self& src) {
        if (!self().Resize(src.width, src.height)) return false;
        return Blt(0, 0, &src);
    }
    bool Copy(const Self* src) { return Copy(*src); }

    // Blits from an image of the same format; (x, y) receives the source rectangle's top-left.
    bool Blt(const CBltInfo<Pixel>* info, int x, int y, const Self* src, int sx, int sy, int w, int h) {
        return image_ops::BltRows(info, self(), x, y, *src, sx, sy, w, h);
    }
    bool Blt(const CBltInfo<Pixel>* info, int x, int y, const Self* src) {
        return Blt(info, x, y, src, 0, 0, src->width, src->height);
    }
    bool Blt(int x, int y, const Self* src, int sx, int sy, int w, int h) {
        const CBltInfo<Pixel> info;
        return Blt(&info, x, y, src, sx, sy, w, h);
    }
    bool Blt(int x, int y, const Self* src) { return Blt(x, y, src, 0, 0, src->width, src->height); }
    // BltNormal at an opacity (16- and 64-bit: the 8-bit value on their 16-bit scale).
    bool Blt(int x, int y, const Self* src, int sx, int sy, int w, int h, uint8_t opacity) {
        CBltInfo<Pixel> info;
        info.op = BltNormal;
        info.opacity = Channel(opacity);
        return Blt(&info, x, y, src, sx, sy, w, h);
    }
    bool Blt(int x, int y, const Self* src, uint8_t opacity) {
        return Blt(x, y, src, 0, 0, src->width, src->height, opacity);
    }
    // Copies the rectangle r of the source to the same place.
    bool Blt(const NRECT* r, const Self* src) {
        return Blt(r->x, r->y, src, r->x, r->y, r->width, r->height);
    }

    // True when every pixel equals v. The first row is compared pixel by pixel, the others byte
    // for byte with it: a brush's pen-up searches every tile it covered, and a tile that is
    // flat must be read whole.
    bool IsFlat(Pixel v) const {
        static_assert(std::has_unique_object_representations_v<Pixel>, "pixels equal byte for byte");
        if (height <= 0 || width <= 0) return true;
        const Pixel* first = cself().PixelAddress(0, 0);
        if (!std::all_of(first, first + width, [v](const Pixel& p) { return p == v; })) return false;
        const size_t rowBytes = size_t(width) * sizeof(Pixel);
        for (int y = 1; y < height; ++y)
            if (std::memcmp(cself().PixelAddress(0, y), first, rowBytes) != 0) return false;
        return true;
    }
    // Stores the first pixel through out, then tests against it.
    bool IsFlat(Pixel* out) const {
        *out = PixelGet(0, 0);
        return IsFlat(*out);
    }

protected:
    CImageRows() = default;

    Self& self() { return static_cast<Self&>(*this); }
    const Self& cself() const { return static_cast<const Self&>(*this); }

private:
    bool Inside(int x, int y) const {
        return unsigned(x) < unsigned(width) && unsigned(y) < unsigned(height);
    }
    Pixel* Data() { return reinterpret_cast<Pixel*>(pixels); }
    const Pixel* Data() const { return reinterpret_cast<const Pixel*>(pixels); }
    Pixel* RowOrNull(int y) { return width > 0 ? self().PixelAddress(0, y) : nullptr; }
    const Pixel* RowOrNull(int y) const { return width > 0 ? cself().PixelAddress(0, y) : nullptr; }
};

} // namespace kiln
