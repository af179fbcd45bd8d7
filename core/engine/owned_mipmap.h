#pragma once
// A mipmap that owns its level images: levels 1..7 are created with it over the owner's image
// as level 0, sized from it, and freed with it.
#include "core/image/mipmap_tile.h"

#include <new>

namespace kiln {

template <class Mipmap> class COwnedMipmap : public Mipmap {
public:
    explicit COwnedMipmap(typename Mipmap::BaseTile* level0) {
        this->SetLevel0(level0);
        // A level that cannot be allocated stays null; every mipmap operation passes it over.
        for (int i = 1; i <= kMipmapLevels; ++i)
            this->m_level[i] = new (std::nothrow) typename Mipmap::LevelTile;
        this->Resize();
    }
    ~COwnedMipmap() { this->FreeMipmap(); }
    COwnedMipmap(const COwnedMipmap&) = delete;
    COwnedMipmap& operator=(const COwnedMipmap&) = delete;
};

using CLayerMipmap32 = COwnedMipmap<CMipmapTile<CImageTile32, kMipmapLevels>>;
using CLayerMipmap8 = COwnedMipmap<CMipmapTile<CImageTile8, kMipmapLevels>>;
using CLayerMipmap1 = COwnedMipmap<CMipmapTile2<CImageTile1, CImageTile8, kMipmapLevels>>;

} // namespace kiln
