#pragma once
// One row of a mask's cell as bytes, 0 empty to 255 full, for the disc passes that compute in
// bytes whatever the mask: loading a row (a 1-bit row spread one byte a pixel) and storing a
// computed row into the tiles of a result (a 1-bit row packed back into bits).
#include "core/geometry/mask_tile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace kiln {

namespace detail {

// The bytes a 1-bit mask's byte spreads into: bit j set makes byte j 255.
inline constexpr auto kSpreadBits = [] {
    std::array<std::array<uint8_t, 8>, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int j = 0; j < 8; ++j) table[size_t(b)][size_t(j)] = (b >> j) & 1 ? 255 : 0;
    return table;
}();

} // namespace detail

// A flat value of a mask cell on the byte scale.
template <MaskTile T> inline uint8_t MaskByte(typename T::PixelType v) {
    if constexpr (T::kOneBit)
        return v.v & 1 ? 255 : 0;
    else
        return v.v;
}

// Row y of cell (col, y / kSide): null for a flat cell, whose value *flat then holds, else its
// kSide pixels as bytes, the tile's own row for an 8-bit mask or the bits spread into spare.
template <MaskTile T>
const uint8_t* LoadMaskRow(const T& img, int col, int y, uint8_t* spare, uint8_t* flat) {
    const uint8_t* row = img.TileRowNC(col, y);
    if (!row) {
        *flat = MaskByte<T>(img.Flat(col, y / T::kSide));
        return nullptr;
    }
    if constexpr (T::kOneBit) {
        for (size_t i = 0; i < T::kChunkBytes; ++i)
            std::memcpy(spare + 8 * i, detail::kSpreadBits[row[i]].data(), 8);
        return spare;
    } else {
        return row;
    }
}

// Stores values (width bytes; for a 1-bit mask any non-zero byte sets its bit) as row y of out,
// which lies in tile row y / kSide. Chunks that are all 0 leave their cell untouched, so empty
// cells stay flat; false when a tile cannot be allocated (the other chunks are still written).
template <MaskTile T> bool StoreMaskRow(T* out, int y, const uint8_t* values, int width) {
    constexpr int kSide = T::kSide;
    bool ok = true;
    for (int col = 0; col < out->Cols(); ++col) {
        const int x0 = col * kSide, n = std::min(kSide, width - x0);
        const uint8_t* chunk = values + x0;
        if (std::all_of(chunk, chunk + n, [](uint8_t v) { return v == 0; })) continue;
        if (!out->TileAllocNC(col, y / kSide)) {
            ok = false;
            continue;
        }
        uint8_t* row = out->TileRowNC(col, y);
        if constexpr (T::kOneBit) {
            // Bits past the image's last pixel are stored 0, as a new empty tile holds them.
            for (int i = 0; i < n; i += 8) {
                uint8_t bits = 0;
                for (int j = 0; j < std::min(8, n - i); ++j) bits |= uint8_t(chunk[i + j] != 0) << j;
                row[i / 8] = bits;
            }
        } else {
            std::memcpy(row, chunk, size_t(n));
        }
    }
    return ok;
}

} // namespace kiln
