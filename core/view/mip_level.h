#pragma once
// The image a compositor draws at a mipmap level: the owner's own image at level 0, the
// mipmap's reduced image at levels 1..7 (null where the mipmap has none).
#include <type_traits>

namespace kiln {

template <class Tile, class Level>
std::common_type_t<Tile*, Level*> MipLevel(Tile* level0, Level* const* levels, int level) {
    return level == 0 ? level0 : levels[level];
}

} // namespace kiln
