#include "core/scene3d/model_import.h"

#include "core/base/file_path.h"
#include "core/base/text_convert.h"
#include "core/scene3d/mqo_file.h"
#include "core/scene3d/obj_file.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

namespace kiln {
namespace {

using ModelReader = bool (*)(const std::filesystem::path&, CVertices3D&, CMesh3D&);

ModelReader ReaderFor(const std::filesystem::path& path) {
    std::wstring ext = utf8_to_unicode(GetFileExt(path).string());
    ToLower(ext);
    if (ext == L".obj") return OpenObj;
    if (ext == L".mqo") return OpenMqo;
    return nullptr;
}

} // namespace

CObject3D* AddModelFromFile(CObjects3DList& list, const std::filesystem::path& path, TBpp32 colour) {
    const ModelReader read = ReaderFor(path);
    if (!read || list.full()) return nullptr;
    CVertices3D vertices;
    CMesh3D faces;
    if (!read(path, vertices, faces) || faces.Count() == 0) return nullptr;

    std::unique_ptr<CObject3D> object(new (std::nothrow) CObject3D());
    if (!object || !object->SetObj(vertices, faces, 10, 30, 10)) return nullptr;
    const double ex = object->objMaxX - object->objMinX, ey = object->objMaxY - object->objMinY,
                 ez = object->objMaxZ - object->objMinZ;
    // 30 high in the model's proportions; a flat model 30 across its largest extent instead.
    const double across = ey > 0.0 ? ey : std::max(ex, ez);
    if (!(across > 0.0) || !std::isfinite(ex + ey + ez)) return nullptr;
    object->SetObj(30 * ex / across, 30 * ey / across, 30 * ez / across);
    colour.a = 255;
    object->color = colour;
    object->SetBottom(0.0);
    try {
        object->name = utf8_to_unicode(GetFileName(path).string());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return list.adopt(object.release());
}

} // namespace kiln
