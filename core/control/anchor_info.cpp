/*
 * Puts both drag records back to rest by clearing their flags and the insertion or handle index;
 * values saved at the press stay.
 */
#include "core/control/anchor_info.h"

namespace kiln {

void CAnchorInfo::EndOperation() {
    vertex = addPoint = object = midpoint = false;
    movingVertex = transforming = movingObject = materialDrag = undoPushed = false;
    insertIndex = -1;
    insertPoint = CVector2d();
}

void CTransformInfo::EndOperation() {
    anchorIndex = -1;
    handleDrag = move = rotate = false;
}

} // namespace kiln
