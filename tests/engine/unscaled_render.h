#pragma once
// Vector rendering at one pixel a unit, for the tests that draw vectors and guides.
#include "core/engine/manga_vector_cache.h"

namespace kiln::test {

inline CRenderVectorInfo Unscaled() {
    CRenderVectorInfo info;
    info.m_scaleX = info.m_scaleY = 1.0;
    return info;
}

} // namespace kiln::test
