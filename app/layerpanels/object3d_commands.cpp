/*
 * Puts the 3D editor's scene into the page's active vector layer, as a new object or over an
 * existing one. Either way the undo record has to be accepted before the editor writes its scene;
 * the thumbnail, the layer and the page are brought up to date after that, in this order.
 */
#include "app/layerpanels/object3d_commands.h"

#include "app/layerpanels/object_commands.h"
#include "core/base/numeric.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"

namespace kiln {

NRECT New3DObjectBox(CVector2<double> viewCentre) {
    // The corner is the truncated centre less half the size: a centre of (500.7, 300.2) gives left
    // 180 and top 60.
    return NRECT(TruncToInt(viewCentre.x) - 320, TruncToInt(viewCentre.y) - 240, 640, 480);
}

CVectorScene3D* ObjectScene(CMangaEngine& page, int index) {
    CMangaLayer* layer = ActiveVectorLayer(page);
    CMangaVector* object = layer ? layer->vectors.get(index) : nullptr;
    if (!object || object->m_prop.m_type != Vector3D) return nullptr;
    return AsVectorScene3D(object->m_scene.get());
}

bool Add3DObject(CMangaEngine& page, CMangaUndo& undo, const NRECT& box, const CObject3DEditor& editor) {
    CMangaLayer* layer = ActiveVectorLayer(page);
    if (!layer || layer->vectors.full()) return false;
    // Read before the add, so that taking the object back can name the one that was active.
    const int previous = layer->vectors.active();
    const int index = layer->VectorAddIndex();
    CMangaVector* object = page.AddVector(layer, index);
    if (!object) return false;
    object->Set3D(L"3D");
    CVectorScene3D* scene = AsVectorScene3D(object->m_scene.get());
    if (!scene || !undo.PushUndoVectorAdd(page.ActiveIndex(), index, "Vector (3D)")) {
        TakeBackObject(*layer, index, previous);
        return false;
    }
    object->m_box = box;
    editor.SetStyle(*scene);
    object->ResizeThumb();
    object->UpdateThumb();
    layer->OnUpdate();
    page.Edit();
    return true;
}

bool Apply3DObject(CMangaEngine& page, CMangaUndo& undo, int index, const CObject3DEditor& editor) {
    CVectorScene3D* scene = ObjectScene(page, index);
    CMangaVector* object = scene ? ActiveVectorLayer(page)->vectors.get(index) : nullptr;
    if (!object || !undo.PushUndoVector(object, page.ActiveIndex(), index, "Vector(3D)")) return false;
    editor.SetStyle(*scene);
    object->UpdateThumb();
    ActiveVectorLayer(page)->OnUpdate();
    page.Edit();
    return true;
}

} // namespace kiln
