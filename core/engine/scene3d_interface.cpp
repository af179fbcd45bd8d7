#include "core/engine/scene3d_interface.h"

namespace kiln {

namespace {
TScene3DFactory gFactory = nullptr;
} // namespace

void SetScene3DFactory(TScene3DFactory factory) {
    gFactory = factory;
}

std::unique_ptr<CScene3DBase> NewScene3D() {
    return gFactory ? gFactory() : nullptr;
}

} // namespace kiln
