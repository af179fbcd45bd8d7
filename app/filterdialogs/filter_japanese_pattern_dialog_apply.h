#pragma once
// The Japanese pattern laid over the active layer, without Qt: on OK as two undo steps (the
// filter's record, then the texture fill's, which fills inside the selection or over the page),
// and live on the view's work images from the tile's mipmap at the level the canvas shows.
namespace kiln {

class CFilterTarget;
class CWagaraDialogModel;

// A hidden or locked layer gets the filter's record
// only and keeps its pixels; a layer without pixels of its own gets nothing.
void WagaraFilter(const CFilterTarget& target, const CWagaraDialogModel& model);
// The work image copied again from the layer and the pattern laid over it within the visible
// part of the selection, then the window repainted. Only 32- and 8-bit layers show the pattern.
void WagaraPreview(const CFilterTarget& target, const CWagaraDialogModel& model);

} // namespace kiln
