#pragma once
// The panels to refresh after a change of the layer stack: layers, canvas, objects and navigator.
#include "core/engine/manga_undo_apply.h"

namespace kiln {

inline constexpr int kLayerStackChanged = muLayerResize | muCanvasResize | muObjectResize | muNaviResize;

} // namespace kiln
