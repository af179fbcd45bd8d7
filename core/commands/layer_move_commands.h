#pragma once
// The commits of the move tool and of the object panel's moves: a drag of the active layer, of
// several layers (selected ones, a folder's contents, a link group) or of the selected vector
// objects; a drag of the selected pixels, moved or copied; a turn of the selected vector
// objects about a centre; and the selected objects put on the page centre. While a drag runs
// the tool only keeps a pending distance per layer, the view's floating part or the objects'
// turn; each commit makes it part of the page with one record and answers its bits (0x123:
// muCanvasView | muNaviResize | muObjectView | muLayerView). A commit that cannot keep its
// record puts everything back as it was before the drag: a move is never half done. Where the
// objects are snapped to the rulers and grid afterwards (a snapped move, every turn), the
// layer is recorded whole, since the rounding cannot be taken back from a distance or angle.
namespace kiln {

class CMangaEvent;

// Commits the pending distances made whole (floor(d + 0.5)); afterwards every pending
// distance is 0, 0. 0x100 when the active layer's distance is under half a pixel (nothing
// moves), 0 when refused (hidden or locked layer, objects that may not move), else 0x123.
// snap puts moved objects onto the rulers and grid.
int EventLayerMove(CMangaEvent* event, bool snap);
int EventLayerMoveMove(CMangaEvent* event, bool snap);
// The view's floating part pasted at its distance (the selection moving along with a moved
// part); 0x123. 0 when refused (a hidden or locked layer, or a vector layer), and the part is
// then put back where it was lifted.
int EventLayerMovePart(CMangaEvent* event);
// The turn the drag gave the selected objects about (cx, cy), page pixels; 0 when refused or
// when nothing turned, else 0x123.
int EventLayerRotate(CMangaEvent* event, double cx, double cy);
// The selected objects' common centre to the page centre; 0 when refused, else 0x123.
int EventLayerCenter(CMangaEvent* event);
// Drops every pending distance.
void EventLayerMoveReset(CMangaEvent* event);

} // namespace kiln
