#pragma once
// Adding a model file to a scene as a mesh object, as the 3D editor's "Add From File" does:
// the object stands on the ground, 30 units high in the model's proportions.
#include "core/image/pixel_types.h"
#include "core/scene3d/objects3d_list.h"

#include <filesystem>

namespace kiln {

// Reads an ".obj" or ".mqo" file (the extension in any case) into a new mesh object at the end
// of list, made the active and only selected entry, in colour (made opaque) and named after the
// file. A model of zero height is sized so that its largest extent is 30. Null, with the list
// unchanged, for another extension, a failed read, a model without faces or without any
// extent, a full list or a lack of memory.
CObject3D* AddModelFromFile(CObjects3DList& list, const std::filesystem::path& path, TBpp32 colour);

} // namespace kiln
