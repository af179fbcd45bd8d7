#pragma once
// The sizes of mipmap levels. Every level is computed from level 0 with its own factor
// 0.5^level, never from the level above, and is at least 1.
#include <cmath>

namespace kiln {

constexpr int kMipmapLevels = 7;

// Tiled mipmaps: trunc(size x 0.5^level) rounded up to even.
inline int MipmapTileSize(int size, int level) {
    const int n = int(size * std::pow(0.5, level));
    return n + (n & 1) < 1 ? 1 : n + (n & 1);
}

// Repeating textures: rounded down to even, so a level still tiles seamlessly.
inline int MipmapLoopSize(int size, int level) {
    const int n = int(size * std::pow(0.5, level));
    return n - (n & 1) < 1 ? 1 : n - (n & 1);
}

// Plain images: ceil(size x 0.5^level).
inline int MipmapPlainSize(int size, int level) {
    const int n = int(std::ceil(size * std::pow(0.5, level)));
    return n < 1 ? 1 : n;
}

} // namespace kiln
