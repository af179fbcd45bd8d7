#pragma once
// The page's colour management in the document tree: the element "ICCProfiles"
// with the switches and the rendering intent, and one "ICCProfile" child per
// stored profile (the RGB one, then the CMYK one), whose bytes go into the
// packer zlib-compressed as "icc_rgb" and "icc_cmyk".
#include "core/base/packer.h"

#include <tinyxml2.h>

namespace kiln {

class CMangaEngine;

void WriteICCProfiles(const CMangaEngine& page, tinyxml2::XMLElement* root, CPackerEncode* packer);

// Takes the switches (colour management and soft proof off, black-point
// compensation on when absent) and the intent (an unknown word leaves it), then
// opens each profile whose record holds bytes; a profile that does not open is
// passed over. Nothing changes when the element is absent.
void ReadICCProfiles(const tinyxml2::XMLElement* root, CMangaEngine& page, CPackerDecode* packer);

} // namespace kiln
