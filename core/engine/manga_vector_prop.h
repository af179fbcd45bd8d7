#pragma once
// The property record of a vector object: its kind and how it is shown. A plain value that
// undo records store whole and dialogs edit as a copy.
#include "core/image/pixel_types.h"

#include <cstdint>

namespace kiln {

enum TVectorType : int32_t {
    VectorRect = 1,
    VectorPolygon = 2,
    VectorEllipse = 3,
    VectorFrame = 5,
    VectorFrameRect = 6,
    VectorImage = 11,
    VectorText = 12,
    VectorStroke = 20,
    VectorLine = 21,
    VectorComic = 30,
    Vector3D = 31,
};

struct TMangaVectorProp {
    // 0 until a builder gives the object its kind.
    TVectorType m_type = TVectorType(0);
    // The layer's renderers skip hidden objects.
    bool m_visible = true;
    TBpp32 m_color = Bpp32(0xFF000000);
    // Cut to the object clipboard and waiting there for a paste; the page clears it.
    bool m_cut = false;
};

} // namespace kiln
