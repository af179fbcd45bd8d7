#pragma once
// What the undo history reads of a layer's materials: their number, the active one, and the
// kind, placement, frame colour and picture of one of them as records store them.
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo_data.h"

namespace kiln {

int MaterialCount(const CMangaLayer& layer);
// The active material's index, -1 when the layer has none.
int ActiveMaterial(const CMangaLayer& layer);
// Material index of the layer: m_value[2] := its kind, its placement into m_real (or
// m_polygon) read as the kind `kind` (its own kind when kind is -1), m_frameColor := its frame
// colour, and with picture its picture into m_image32. False when there is no such material
// or the picture cannot be copied.
bool StoreMaterial(const CMangaLayer& layer, int index, int kind, bool picture, TUndoData* data);

} // namespace kiln
