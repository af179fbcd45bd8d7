#pragma once
// The update bits a filter dialog hands the main window once it has written a layer.

namespace kiln {

// Update bits of a filtered layer: the layer view and the navigator.
inline constexpr int kFilterUpdate = 0x21;

} // namespace kiln
