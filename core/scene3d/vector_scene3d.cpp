#include "core/scene3d/vector_scene3d.h"

#include "core/fileio/vector_scene_xml.h"
#include "core/scene3d/scene3d_xml.h"

#include <new>

namespace kiln {

std::unique_ptr<CScene3DBase> CVectorScene3D::Clone() const {
    std::unique_ptr<CVectorScene3D> copy(new (std::nothrow) CVectorScene3D());
    if (!copy || !copy->objects.Copy(&objects)) return nullptr;
    copy->scene.Copy(&scene);
    return copy;
}

CVectorScene3D* AsVectorScene3D(CScene3DBase* scene) {
    return dynamic_cast<CVectorScene3D*>(scene);
}

void InstallScene3D() {
    SetScene3DFactory([]() -> std::unique_ptr<CScene3DBase> {
        return std::unique_ptr<CScene3DBase>(new (std::nothrow) CVectorScene3D());
    });
    // Documents and ".vov" files keep scenes once there are scenes to keep.
    SetVectorSceneXml({WriteScene3DXml, ReadScene3DXml});
}

} // namespace kiln
