#pragma once
// Applying the view's floating transform to the page. While a transform is edited, only the
// lifted copy in the view's floating part moves; EventLayerTransform puts the lifted pixels back,
// records the layer as it was, takes the lifted part away and maps the lifted copy into the layer
// at its new shape (rotate and zoom, four free corners, or a mesh), as one "Layer Transform"
// step. A folder does the same for each visible, unlocked 1-, 8- and 32-bit layer inside it
// under one record. A picture scaled down by more than half is mapped from a reduced level of
// its mipmap; a 1-bit layer of its own is always mapped by nearest pixel.
#include "core/base/progress.h"
#include "core/geometry/mesh_transform.h"
#include "core/image/texmap_records.h"

namespace kiln {

class CMangaEvent;
class CMangaViewFloating;

// 0x123 (muCanvasView | muNaviResize | muObjectView | muLayerView) when applied. 0 when there
// is no transform to apply or it is the identity (the transform ends, the layer as it was),
// for a hidden or locked layer (the transform stays open), or when the record could not be
// kept (the transform ends, the layer as it was). Interpolation: 0 nearest pixel, 1 bilinear,
// 2 bicubic. progress gets the mapping's reports; where TransformApplyStoppable, an answer of
// false stops it and leaves the layer, the history and the open transform as they were (0).
int EventLayerTransform(CMangaEvent* event, int interpolation, TProgressCallback progress = nullptr);
// Whether the apply can be stopped midway: a single raster layer at the page's origin and size.
bool TransformApplyStoppable(CMangaEvent* event);

// The four corners of the free transform over a source picture of w x h: destinations the
// floating corners, sources its corners, mirrored left to right when the transform flips.
void _EventGetFreeVertex(CTexMapVertex& quad, const CMangaViewFloating* floating, int w, int h);
// The mesh's points row by row, each with its source position on a regular grid over w x h.
void _EventGetMeshVertex(TTexMapMesh& rows, const CMangaViewFloating* floating, int w, int h);

// The picture a transform scaled by zoom is mapped from: the full picture (level 0) down to
// 0.5, below that the mipmap level j (1..6) with 0.5^(j+1) < zoom <= 0.5^j, whose scales are
// divided by divisor = 0.5^j; the full picture again, scales undivided, at 1/128 and below.
struct TTransformLevel {
    int level = 0;
    double divisor = 1.0;
};
TTransformLevel TransformLevel(double zoom);

} // namespace kiln
