// The five tiled image formats, instantiated once here for the whole program.
#include "core/image/image_tile.h"

#include "core/image/image_tile_copy.h"
#include "core/image/image_tile_draw.h"
#include "core/image/image_tile_storage.h"

namespace kiln {

template class CImageTile<CImage1, kLayerTileSide, TBpp1, TBpp8>;
template class CImageTile<CImage8, kLayerTileSide, TBpp8, TBpp8>;
template class CImageTile<CImage16, kLayerTileSide, TBpp16, TBpp16>;
template class CImageTile<CImage32, kLayerTileSide, TBpp32, TBpp32>;
template class CImageTile<CImage64, kLayerTileSide, TBpp64, TBpp64>;

} // namespace kiln
