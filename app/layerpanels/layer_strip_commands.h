#pragma once
// What the layer panel's blend list and its layer-colour commands change in a page, each under
// one record. On a page without layers, or for an index outside the stack, each does nothing
// and pushes nothing.
#include "core/image/pixel_types.h"

namespace kiln {

class CMangaEngine;
class CMangaUndo;

// The active layer takes the mode at the blend list's index (the list filled for a folder or
// not) under "Layer Property (Blend)", also when the mode is the one already set.
bool SetLayerBlend(CMangaEngine& page, CMangaUndo& undo, int listIndex, bool folderList);
// The layer at index takes the colour, made opaque, as its display colour under "LayerColor".
bool SetLayerColor(CMangaEngine& page, CMangaUndo& undo, int index, TBpp32 colour);
// The display colour of the layer at index; false for an index outside the stack.
bool LayerColor(const CMangaEngine& page, int index, TBpp32* colour);

} // namespace kiln
