#include "core/image/dib.h"

#include "core/base/bit_ops.h"
#include "core/image/color_helpers.h"

#include <algorithm>
#include <cstring>

namespace kiln {

namespace {

uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Get16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

} // namespace

bool ReadBitmapInfoHeader(const uint8_t* block, size_t size, TBitmapInfoHeader* header) {
    if (size < size_t(kBitmapInfoHeaderSize)) return false;
    TBitmapInfoHeader h;
    h.size = Get32(block);
    if (h.size < uint32_t(kBitmapInfoHeaderSize) || h.size > size) return false;
    h.width = int32_t(Get32(block + 4));
    h.height = int32_t(Get32(block + 8));
    h.planes = Get16(block + 12);
    h.bitCount = Get16(block + 14);
    h.compression = Get32(block + 16);
    h.sizeImage = Get32(block + 20);
    h.xPelsPerMeter = int32_t(Get32(block + 24));
    h.yPelsPerMeter = int32_t(Get32(block + 28));
    h.clrUsed = Get32(block + 32);
    h.clrImportant = Get32(block + 36);
    *header = h;
    return true;
}

void WriteBitmapInfoHeader(const TBitmapInfoHeader& h, uint8_t* out) {
    Put32(out, h.size);
    Put32(out + 4, uint32_t(h.width));
    Put32(out + 8, uint32_t(h.height));
    Put16(out + 12, h.planes);
    Put16(out + 14, h.bitCount);
    Put32(out + 16, h.compression);
    Put32(out + 20, h.sizeImage);
    Put32(out + 24, uint32_t(h.xPelsPerMeter));
    Put32(out + 28, uint32_t(h.yPelsPerMeter));
    Put32(out + 32, h.clrUsed);
    Put32(out + 36, h.clrImportant);
}

int DibNumPals(const TBitmapInfoHeader& h) {
    const uint64_t n = h.clrUsed != 0 ? h.clrUsed : h.bitCount > 8 ? 0 : uint64_t(1) << h.bitCount;
    return n <= 256 ? int(n) : 0;
}

int64_t DibBits(const TBitmapInfoHeader& h, const uint8_t* block, size_t size, bool* is565) {
    int64_t offset = int64_t(h.size) + 4 * int64_t(DibNumPals(h));
    const bool bitFields = h.compression == kBiBitfields && (h.bitCount == 16 || h.bitCount == 32);
    if (h.bitCount == 16) *is565 = false;
    if (!bitFields) return offset;
    // The masks red, green, blue: behind a 40-byte header, inside the larger ones.
    const int64_t masks = h.size == uint32_t(kBitmapInfoHeaderSize) ? offset : kBitmapInfoHeaderSize;
    if (masks + 12 > int64_t(size)) return -1;
    if (h.bitCount == 16) *is565 = (Get32(block + masks + 4) & 0x07E0) == 0x07E0;
    return h.size == uint32_t(kBitmapInfoHeaderSize) ? offset + 12 : offset;
}

int RGBQUADValue(const TBpp32& entry) {
    return ARGB2Y(entry);
}

CMemoryImage::CMemoryImage() {
    for (int i = 0; i < 256; ++i) palette[i] = TBpp32{uint8_t(i), uint8_t(i), uint8_t(i), 0};
}

void CMemoryImage::Blt(CImage1* image) const {
    if (!pixels || bitCount != 1) return;
    const int w = std::min(width, image->width), h = std::min(height, image->height);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = Row(y);
        for (int x = 0; x < w; x += 8) {
            uint8_t byte = row[x / 8];
            BitUpsideDown8(&byte);
            image->PixelSet8(x, y, uint8_t(~byte));
        }
    }
}

void CMemoryImage::Blt(CImage8* image) const {
    if (!pixels || bitCount != 8) return;
    const int w = std::min(width, image->width), h = std::min(height, image->height);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = Row(y);
        TBpp8* out = image->PixelAddressNC(0, y);
        for (int x = 0; x < w; ++x) out[x] = TBpp8{uint8_t(255 - RGBQUADValue(palette[row[x]]))};
    }
}

void CMemoryImage::Blt(CImage32* image) const {
    if (!pixels || (bitCount != 16 && bitCount != 24 && bitCount != 32)) return;
    const int w = std::min(width, image->width), h = std::min(height, image->height);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = Row(y);
        TBpp32* out = image->PixelAddressNC(0, y);
        for (int x = 0; x < w; ++x) {
            if (bitCount == 32) {
                std::memcpy(&out[x], row + 4 * x, 4);
            } else if (bitCount == 24) {
                out[x] = TBpp32{row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
            } else {
                const uint16_t v = Get16(row + 2 * x);
                const uint8_t red =
                    is565 ? uint8_t(((v >> 11) & 0x1F) << 3) : uint8_t(((v >> 10) & 0x1F) << 3);
                const uint8_t green =
                    is565 ? uint8_t(((v >> 5) & 0x3F) << 2) : uint8_t(((v >> 5) & 0x1F) << 3);
                out[x] = TBpp32{uint8_t((v & 0x1F) << 3), green, red, 255};
            }
        }
    }
}

CDIB::CDIB(const uint8_t* block, size_t size) {
    TBitmapInfoHeader h;
    if (!block || !ReadBitmapInfoHeader(block, size, &h)) return;
    const int bits = h.bitCount;
    if (bits != 1 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return;
    if (h.compression != kBiRgb && !(h.compression == kBiBitfields && (bits == 16 || bits == 32))) return;
    if (h.width < 1 || h.height == 0 || h.height == INT32_MIN) return;

    const int n = DibNumPals(h);
    if (int64_t(h.size) + 4 * int64_t(n) > int64_t(size)) return;
    for (int i = 0; i < n; ++i) std::memcpy(&palette[i], block + h.size + 4 * i, 4);
    bool layout565 = true;
    const int64_t offset = DibBits(h, block, size, &layout565);
    if (offset < 0 || offset > int64_t(size)) return;

    const int64_t rowBytes = (int64_t(h.width) * bits + 31) / 32 * 4;
    const int64_t rows = h.height < 0 ? -int64_t(h.height) : h.height;
    if (rowBytes > (int64_t(size) - offset) / rows) return; // the rows would run past the block

    width = h.width;
    height = int(rows);
    bitCount = bits;
    is565 = layout565;
    paletteCount = n;
    stride = rowBytes;
    topDown = h.height < 0;
    pixels = block + offset;
}

} // namespace kiln
