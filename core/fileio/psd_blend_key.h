#pragma once
// The four-character blend keys of PSD layer records and the layer modes they stand for, one
// table for both directions.
#include "core/engine/layer_types.h"

#include <string_view>

namespace kiln {

class CMangaLayer;

// The key written for a mode; modes without a PSD counterpart (inverse) write "norm".
std::string_view LayerModeToKey(TLayerMode mode);
// Sets the layer's mode for a known key (compared case-sensitively); any other key, "norm"
// among them, leaves the mode as it is.
void KeyToLayerMode(std::string_view key, CMangaLayer* layer);

} // namespace kiln
