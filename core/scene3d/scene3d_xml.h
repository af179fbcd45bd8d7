#pragma once
// The scene of a 3D vector object in the vector-layer XML, after the object's box: the culling
// and shadowing switches, the editor's naming counters ("ObjectCount"), the scene camera
// ("Camera") and one "Object" per 3D object ("Objects"), a mesh with its "Vertices" and "Mesh".
// InstallScene3D installs these as the vector-layer files' scene hook.
#include "core/engine/manga_vector.h"

#include <tinyxml2.h>

namespace kiln {

// False when the object holds no scene of the 3D library.
bool WriteScene3DXml(const CMangaVector& object, tinyxml2::XMLElement& element);
// Reads into the scene the object was given by Set3D. A missing attribute gives 0 or keeps the
// value, as each one's rule says; faces naming a vertex outside their mesh are dropped, and
// division and step counts are held to 1024, as the editor holds them. False for a malformed
// number (the scene keeps what it received) or when memory runs out.
bool ReadScene3DXml(CMangaVector& object, const tinyxml2::XMLElement& element, int32_t* passedOver);

} // namespace kiln
