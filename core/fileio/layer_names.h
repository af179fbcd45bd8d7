#pragma once
// The words a document stores a layer's blend mode ("mode") and a vector layer's anti-alias
// setting ("aa") as. Reading matches a word exactly, byte for byte; any other text gives the
// default, so a damaged or foreign value never yields an enumeration outside its range.
#include "core/engine/layer_types.h"

#include <string>
#include <string_view>

namespace kiln {

// "normal" for a value outside the modes.
std::string ModeString(TLayerMode mode);
// ModeNormal for any text that is not one of the words.
TLayerMode StringMode(std::string_view text);
// "each" for a value outside the settings.
std::string AAString(TLayerAA aa);
// AAEach for any text that is not one of the words.
TLayerAA StringAA(std::string_view text);

} // namespace kiln
