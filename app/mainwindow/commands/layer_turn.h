#pragma once
// The active layer's own quarter and half turns, and the picture the free rotation dialog turns
// while the artist chooses an angle. Both leave the page's other layers alone.
#include "core/base/progress.h"
#include "core/image/image32.h"

namespace kiln {

class CMangaLayer;

// A layer turn: 0 a quarter turn right (clockwise), 1 left, 2 a half turn.
enum TLayerTurn { LayerTurnRight = 0, LayerTurnLeft = 1, LayerTurnHalf = 2 };

// Turns a 1-, 8- or 32-bit layer's pixels and thumbnails in place; its store is then laid on the
// page's grid again at its offset, which rebuilds its mipmaps and its screen tone. Other kinds,
// and kinds of turn outside 0..2, are left as they are (true). False, the layer as it was, when
// memory runs out.
bool TurnLayer(CMangaLayer& layer, int kind, TProgressCallback progress);

// The dialog's source picture: the layer fitted into box, its aspect kept. Ink of 1- and 8-bit
// layers is black on opaque white whatever the layer's colour; 32-bit and vector layers show
// their colours; other kinds leave the picture's pixels as they come.
void LayerRotatePreview(CMangaLayer& layer, int boxWidth, int boxHeight, CImage32& picture);

// The dialog's degrees as the angle the layer turns by: radians, counter-clockwise positive.
double RotateDialogAngle(double degrees, bool clockwise);

} // namespace kiln
