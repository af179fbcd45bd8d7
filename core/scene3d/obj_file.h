#pragma once
// Wavefront OBJ model files: the reader takes the vertex positions ("v") and the faces of
// three or four corners ("f") and skips everything else; the writer stores a vertex and face
// list as an OBJ text with a normal per vertex.
#include "core/scene3d/mesh3d.h"
#include "core/scene3d/vertices3d.h"

#include <filesystem>

namespace kiln {

// Appends the file's vertices and faces (in the file's corner order) to the two lists, which
// are empty when called. Words are separated by spaces, tabs and carriage returns; a corner
// counts from 1, or back from the last vertex read when negative, and a face naming a vertex
// not read yet is skipped; missing coordinates of a "v" line are 0. False, with both lists
// empty, for an unreadable, empty or oversized file, a coordinate or corner that is not a
// finite number, or too many vertices or faces.
bool OpenObj(const std::filesystem::path& path, CVertices3D& vertices, CMesh3D& faces);

// Writes the lists with CRLF line ends; faces that do not fit the vertices are left out. The
// old file is replaced only once the new one is complete; false when writing fails.
bool SaveObj(const std::filesystem::path& path, const CVertices3D& vertices, const CMesh3D& faces);

} // namespace kiln
