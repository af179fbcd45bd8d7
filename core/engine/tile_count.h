#pragma once
// Memory accounting of tiled images: only allocated tiles hold memory, flat cells cost nothing.
#include <cstdint>

namespace kiln {

template <class Tile> uint64_t AllocatedTileCount(const Tile& image) {
    uint64_t tiles = 0;
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col)
            if (image.Tile(col, row)) ++tiles;
    return tiles;
}

template <class Tile> uint64_t AllocatedTileBytes(const Tile& image) {
    return AllocatedTileCount(image) * uint64_t(Tile::kTileBytes);
}

// The allocated tiles of levels 1..N of a mipmap; level 0 is its owner's image.
template <class Mipmap> uint64_t MipmapTileCount(const Mipmap& mipmap) {
    uint64_t tiles = 0;
    for (int i = 1; i < int(sizeof(mipmap.m_level) / sizeof(mipmap.m_level[0])); ++i)
        if (mipmap.m_level[i]) tiles += AllocatedTileCount(*mipmap.m_level[i]);
    return tiles;
}

template <class Mipmap> uint64_t MipmapTileBytes(const Mipmap& mipmap) {
    return MipmapTileCount(mipmap) * uint64_t(Mipmap::LevelTile::kTileBytes);
}

} // namespace kiln
