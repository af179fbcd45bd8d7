#pragma once
// Metasequoia MQO model files (text form): the vertex positions of every object's "vertex"
// chunk and the triangles and quadrilaterals of its "face" chunk; everything else is skipped.
#include "core/scene3d/mesh3d.h"
#include "core/scene3d/vertices3d.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kiln {

// Appends every object's vertices and faces to the two lists, which are empty when called.
// Corner indexes count from 0 within their object; the file's corner order is reversed. False,
// with both lists empty, for an unreadable, empty or oversized file, a corner outside its
// object's vertices, a number that does not convert or is not finite, or too many vertices or
// faces.
bool OpenMqo(const std::filesystem::path& path, CVertices3D& vertices, CMesh3D& faces);

// The digits of s, with "-" in front when a minus sign comes before the first digit:
// V(12 -> 12, V(-1 -> -1, 3) -> 3, V( -> "".
std::string getNumberPart(std::string_view s);
// s without its tabs, line feeds and carriage returns.
std::string removeTab(std::string_view s);

} // namespace kiln
