/*
 * Holds the one process-wide factory pointer that every new scene comes from, and yields null
 * while none is installed.
 */
#include "core/engine/scene3d_interface.h"

namespace kiln {

namespace {
TScene3DFactory gScene3DFactory = nullptr;
} // namespace

void SetScene3DFactory(TScene3DFactory factory) {
    gScene3DFactory = factory;
}

std::unique_ptr<CScene3DBase> NewScene3D() {
    return gScene3DFactory ? gScene3DFactory() : nullptr;
}

} // namespace kiln
