#pragma once
// The scene part of a 3D object's element in the vector-layer XML (the switches, naming
// counters, camera and 3D objects after its box). The 3D library knows the scene and fills this
// hook in when it installs its scenes; until then the vector-layer writer refuses 3D objects and
// the reader fails on a "3d" element, so no scene is ever half read or dropped on a save.
#include <tinyxml2.h>

#include <cstdint>

namespace kiln {

class CMangaVector;

struct TVectorSceneXml {
    // Appends the scene's attributes and children to the object's element, after its box;
    // false when the object holds no scene that can be written.
    bool (*write)(const CMangaVector& object, tinyxml2::XMLElement& element) = nullptr;
    // Reads the element's scene into the object, which the reader has made a 3D object with
    // its name and box; false for a malformed number, with what was read so far kept. Objects
    // past a full scene are counted into passedOver.
    bool (*read)(CMangaVector& object, const tinyxml2::XMLElement& element, int32_t* passedOver) = nullptr;
};

// Installed once at start-up; a hook with null members removes it.
void SetVectorSceneXml(const TVectorSceneXml& hook);
const TVectorSceneXml& VectorSceneXml();

} // namespace kiln
