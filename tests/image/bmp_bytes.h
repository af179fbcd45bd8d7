#pragma once
// Builds small uncompressed 1- and 8-bit BMP files for the reader tests, with the offsets of
// the header fields that the tests then damage.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln::test {

constexpr size_t kBmpPixelOffset = 10;
constexpr size_t kBmpHeaderSize = 14;
constexpr size_t kBmpWidth = 18;
constexpr size_t kBmpHeight = 22;
constexpr size_t kBmpBitCount = 28;
constexpr size_t kBmpCompression = 30;
constexpr size_t kBmpPixelsPerMetre = 38;
constexpr size_t kBmpColorsUsed = 46;

struct TBmpLayout {
    int depth = 8;
    int width = 1;
    int height = 1;                // negative: rows stored top-down
    std::vector<uint32_t> palette; // 0x00RRGGBB
    std::vector<uint8_t> indexes;  // one palette index per pixel, rows top to bottom
    uint32_t gap = 0;              // bytes between the palette and the rows
};

inline void PutLe32(std::vector<unsigned char>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

inline std::vector<unsigned char> BmpBytes(const TBmpLayout& layout) {
    const int rows = layout.height < 0 ? -layout.height : layout.height;
    const size_t rowBytes = layout.depth == 8 ? layout.width : (layout.width + 7) / 8;
    const size_t stride = (rowBytes + 3) & ~size_t{3};
    const size_t pixelStart = 54 + 4 * layout.palette.size() + layout.gap;
    std::vector<unsigned char> b(pixelStart + stride * rows);
    b[0] = 'B';
    b[1] = 'M';
    PutLe32(b, 2, static_cast<uint32_t>(b.size()));
    PutLe32(b, kBmpPixelOffset, static_cast<uint32_t>(pixelStart));
    PutLe32(b, kBmpHeaderSize, 40);
    PutLe32(b, kBmpWidth, static_cast<uint32_t>(layout.width));
    PutLe32(b, kBmpHeight, static_cast<uint32_t>(layout.height));
    b[26] = 1; // planes
    b[kBmpBitCount] = static_cast<unsigned char>(layout.depth);
    PutLe32(b, 34, static_cast<uint32_t>(stride * rows));
    PutLe32(b, kBmpPixelsPerMetre, 3780);
    PutLe32(b, 42, 3780);
    PutLe32(b, kBmpColorsUsed, static_cast<uint32_t>(layout.palette.size()));
    for (size_t i = 0; i < layout.palette.size(); ++i) PutLe32(b, 54 + 4 * i, layout.palette[i]);
    for (int y = 0; y < rows; ++y) {
        // Rows are stored bottom-up unless the height is negative.
        unsigned char* row = &b[pixelStart + stride * (layout.height < 0 ? y : rows - 1 - y)];
        for (int x = 0; x < layout.width; ++x) {
            const uint8_t index = layout.indexes[size_t(y) * layout.width + x];
            if (layout.depth == 8)
                row[x] = index;
            else if (index)
                row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
    }
    return b;
}

} // namespace kiln::test
