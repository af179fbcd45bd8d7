#pragma once
// What the OBJ and MQO fuzzers do with a file: read it, and when it reads, make a mesh object of
// it, turn it and set it on the ground, as the 3D editor's import does.
#include "core/scene3d/object3d.h"

#include <filesystem>

namespace kiln::fuzz {

using ModelReader = bool (*)(const std::filesystem::path&, CVertices3D&, CMesh3D&);

inline void ExerciseModel(const std::filesystem::path& path, ModelReader read) {
    CVertices3D vertices;
    CMesh3D faces;
    if (!read(path, vertices, faces)) return;
    faces.SetFaceNormal(vertices);
    CObject3D object;
    if (!object.SetObj(vertices, faces, 10, 30, 10)) return;
    object.rx = 0.5;
    object.SetBottom(0);
}

} // namespace kiln::fuzz
