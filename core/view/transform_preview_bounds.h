#pragma once
// Where an open transform shows on the page: the box around the transformed picture and the
// handles and outline drawn over it, in page pixels. A transform drag repaints the box the
// picture left and the one it entered, and nothing else of the window.
#include "core/base/nrect.h"

namespace kiln {

class CMangaViewFloating;

// The page rectangle, rounded outward to whole pixels, that holds every point of the
// transformed picture and of its handle outline (for a mesh, the curved surface and grid lines
// as the preview draws them); null when no transform is open or nothing was lifted.
NRECT TransformPreviewBounds(const CMangaViewFloating& floating);

} // namespace kiln
