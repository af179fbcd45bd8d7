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

// The tables a sized tiled image keeps beside its tiles: a tile pointer and a flat value per
// cell, and the slots of its per-thread row buffers.
template <class Tile> uint64_t CellTableBytes(const Tile& image) {
    const uint64_t cells = uint64_t(image.Cols()) * uint64_t(image.Rows());
    return cells * (sizeof(void*) + sizeof(typename Tile::PixelType)) +
           uint64_t(image.ThreadCacheCount()) * sizeof(void*);
}

// The tables of levels 1..N of a mipmap; level 0 is its owner's image.
template <class Mipmap> uint64_t MipmapTableBytes(const Mipmap& mipmap) {
    uint64_t bytes = 0;
    for (int i = 1; i < int(sizeof(mipmap.m_level) / sizeof(mipmap.m_level[0])); ++i)
        if (mipmap.m_level[i]) bytes += CellTableBytes(*mipmap.m_level[i]);
    return bytes;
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
