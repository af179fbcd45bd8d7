/*
 * Turns a model file into a scaled, coloured and named scene object and hands it to the scene's
 * list. The extension picks the reader, which fills local vertex and face lists; the object is
 * then built from them and sized by its measured extents. The list is not touched until the object
 * is complete, so a failure along the way leaves it as it was.
 */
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

// Builds the mesh object of the model file; null when the file cannot be one.
std::unique_ptr<CObject3D> ModelObject(const std::filesystem::path& path, TBpp32 colour) {
    const ModelReader read = ReaderFor(path);
    CVertices3D vertices;
    CMesh3D faces;
    if (!read || !read(path, vertices, faces) || faces.Count() == 0) return nullptr;

    auto object = std::make_unique<CObject3D>();
    if (!object->SetObj(vertices, faces, 10, 30, 10)) return nullptr;
    const double ex = object->objMaxX - object->objMinX, ey = object->objMaxY - object->objMinY,
                 ez = object->objMaxZ - object->objMinZ;
    // 30 high in the model's proportions; a flat model 30 across its largest extent instead.
    const double across = ey > 0.0 ? ey : std::max(ex, ez);
    // Written as a negation so that a NaN extent is refused too, along with a model that is a
    // single point.
    if (!(across > 0.0) || !std::isfinite(ex + ey + ez)) return nullptr;
    // Example: extents of 2 x 4 x 1 become 15 x 30 x 7.5, and a flat 8 x 0 x 2 becomes 30 x 0 x
    // 7.5.
    object->SetObj(30 * ex / across, 30 * ey / across, 30 * ez / across);
    colour.a = 255;
    object->color = colour;
    object->SetBottom(0.0);
    object->name = utf8_to_unicode(GetFileName(path).string());
    return object;
}

} // namespace

CObject3D* AddModelFromFile(CObjects3DList& list, const std::filesystem::path& path, TBpp32 colour) {
    // Tested first so that no file is parsed for a list that has no room.
    if (list.full()) return nullptr;
    try {
        std::unique_ptr<CObject3D> object = ModelObject(path, colour);
        return object ? list.adopt(object.release()) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace kiln
