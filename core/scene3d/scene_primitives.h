#pragma once
// The default solids the 3D editor adds to a scene: each new object is appended as the active
// and only selected entry, given the colour (made opaque) and set on the ground. The caller
// names it. Null, with the list unchanged, when the list is full or memory runs out.
#include "core/image/pixel_types.h"
#include "core/scene3d/objects3d_list.h"

namespace kiln {

// A 100 x 100 x 100 box.
CObject3D* SceneAddBox(CObjects3DList& list, TBpp32 color);
// A 200 x 200 plane of one cell.
CObject3D* SceneAddPlane(CObjects3DList& list, TBpp32 color);
// A roof 100 wide, 20 high and 30 deep with its ridge in the middle.
CObject3D* SceneAddRoof(CObjects3DList& list, TBpp32 color);
// Five steps 100 wide, each 20 high and 20 deep.
CObject3D* SceneAddStairway(CObjects3DList& list, TBpp32 color);

} // namespace kiln
