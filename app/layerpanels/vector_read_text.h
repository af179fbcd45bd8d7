#pragma once
// What the artist is told of a vector layer file read: why it failed, and how many objects a full
// layer left out.
#include "core/fileio/vector_layer_open.h"

#include <string>

namespace kiln {

// The reason of a failed read in the interface language, a number's with its line where the read
// knows it; empty for VectorReadOk.
std::wstring VectorReadReason(const TVectorLayerRead& read);
// The line that says how many objects a full layer left out; empty when none were.
std::wstring ObjectsLeftOutText(int32_t count);

} // namespace kiln
