#include "core/scene3d/vector_scene3d.h"

#include "core/commands/layer_add_command.h"
#include "core/fileio/vector_scene_xml.h"
#include "core/scene3d/scene3d_xml.h"

#include <new>

namespace kiln {

namespace {

// What a new 3D layer starts with: a ground plane as the stage, which can be neither moved nor
// deleted, and a first box standing on it.
void SeedScene(CScene3DBase* base) {
    CVectorScene3D* scene = AsVectorScene3D(base);
    if (!scene) return;
    if (CObject3D* stage = scene->objects.Add()) {
        stage->SetPlaneXZ(364, 273, 1, 1);
        stage->color = CObject3D::ColorStage();
        stage->color.a = 255;
        stage->name = L"Stage";
        stage->divLong = 4;
        stage->divShort = 3;
        stage->SetBottom(0);
        stage->stage = true;
    }
    if (CObject3D* box = scene->objects.Add()) {
        box->SetBox(100, 100, 100);
        box->color = CObject3D::ColorDefault();
        box->color.a = 255;
        box->name = L"Box1";
        box->SetBottom(0);
    }
}

} // namespace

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
    // New 3D layers start with a stage and a box.
    SetScene3DSeed(&SeedScene);
}

} // namespace kiln
