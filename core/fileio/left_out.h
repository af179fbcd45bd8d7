#pragma once
// What a reader passed over because one of the page's lists was full. Counted so the artist is
// told: a page that opened short must not be saved over its file unnoticed.
#include <cstdint>

namespace kiln {

struct TLeftOut {
    int32_t vectorObjects = 0; // past a vector layer's or a 3D scene's 1024
    int32_t materials = 0;     // past a layer's 1024 materials
    int32_t snaps = 0;         // past the page's ten snaps
};

} // namespace kiln
