#include "core/view/manga_view_filter.h"

#include "core/engine/tile_count.h"

namespace kiln {

uint64_t CMangaViewFilter::Size() const {
    return AllocatedTileBytes(work32) + AllocatedTileBytes(work8) + AllocatedTileBytes(work1);
}

} // namespace kiln
