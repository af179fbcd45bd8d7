#pragma once
// The size record every plain image starts with, and the pixel storage shared by the five
// plain image formats: one buffer from the pixel allocator, or the inline pixel on which an
// empty or failed image lives as 1 x 1, so that no image is ever without storage.
#include "core/image/image_malloc.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace kiln {

class CImageBase {
public:
    int width = 1;
    int height = 1;
    // Row stride in bytes; 64-bit so that width x pixel size can never wrap.
    int64_t bytesPerLine = 1;

    // Stores the size; the stride is ceil(w x bytesPerPixel) (0.125 for 1-bit rows).
    void SetWidthHeight(int w, int h, double bytesPerPixel);
    // True when the rectangle overlaps the image.
    bool FillTest(int x, int y, int w, int h) const;
};

// Bytes one pixel of the format takes in a row (1-bit pixels pack eight to a byte).
template <class Pixel> constexpr double BytesPerPixel() {
    return std::is_same_v<Pixel, TBpp1> ? 0.125 : double(sizeof(Pixel));
}

template <class Pixel> class CImagePixels : public CImageBase {
public:
    // Rows top to bottom, bytesPerLine bytes each. Null only between Free and Resize.
    uint8_t* pixels;

    bool OwnsPixels() const { return pixels && pixels != inlinePixel; }

protected:
    CImagePixels() : pixels(inlinePixel) { SetWidthHeight(1, 1, BytesPerPixel<Pixel>()); }
    ~CImagePixels() { ReleasePixels(); }
    CImagePixels(const CImagePixels&) = delete;
    CImagePixels& operator=(const CImagePixels&) = delete;

    void ReleasePixels() {
        if (OwnsPixels()) std::free(pixels);
        pixels = nullptr;
        m_capacity = 0;
    }

    // Exchanges size and buffer with another image of the format, allocating nothing; an image
    // on its inline pixel hands over that pixel's value.
    void SwapPixels(CImagePixels& other) {
        const bool mineInline = pixels == inlinePixel, theirsInline = other.pixels == other.inlinePixel;
        std::swap(width, other.width);
        std::swap(height, other.height);
        std::swap(bytesPerLine, other.bytesPerLine);
        std::swap(pixels, other.pixels);
        std::swap(m_capacity, other.m_capacity);
        std::swap(inlinePixel, other.inlinePixel);
        if (theirsInline) pixels = inlinePixel;
        if (mineInline) other.pixels = other.inlinePixel;
    }

    // The allocating half of Resize, after the old buffer is gone: sizes below 1 become 1; on
    // failure the image falls back to 1 x 1 on its inline pixel.
    bool AllocatePixels(int w, int h) {
        w = w < 1 ? 1 : w;
        h = h < 1 ? 1 : h;
        SetWidthHeight(w, h, BytesPerPixel<Pixel>());
        const uint64_t bytes = BufferBytes();
        pixels = static_cast<uint8_t*>(NImageMalloc(bytes));
        if (pixels) {
            m_capacity = bytes;
            return true;
        }
        pixels = inlinePixel;
        SetWidthHeight(1, 1, BytesPerPixel<Pixel>());
        return false;
    }

    // Takes the size w x h in the buffer already owned when it is large enough, leaving its bytes
    // as they are; false, and nothing changed, when it is not.
    bool ReusePixels(int w, int h) {
        if (!OwnsPixels() || w < 1 || h < 1) return false;
        const int oldWidth = width, oldHeight = height;
        const int64_t oldStride = bytesPerLine;
        SetWidthHeight(w, h, BytesPerPixel<Pixel>());
        if (BufferBytes() <= m_capacity) return true;
        width = oldWidth;
        height = oldHeight;
        bytesPerLine = oldStride;
        return false;
    }

private:
    // Up to 2^31 rows of up to 2^34 bytes can pass 64 bits: such a size is refused, not wrapped.
    uint64_t BufferBytes() const {
        uint64_t bytes;
        if (__builtin_mul_overflow(uint64_t(height), uint64_t(bytesPerLine), &bytes)) bytes = UINT64_MAX;
        return bytes;
    }

    // Bytes of the owned buffer, which an image given a smaller size in it may not use whole.
    uint64_t m_capacity = 0;
    alignas(8) uint8_t inlinePixel[sizeof(Pixel)];
};

} // namespace kiln
