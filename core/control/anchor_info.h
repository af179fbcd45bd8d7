#pragma once
// The two small records of an edit a drag performs on the canvas, kept by the input dispatcher:
// CAnchorInfo for the anchors of vector objects and materials (the hit tests fill its hover
// flags, the tool state machine its operation flags) and CTransformInfo for the handles of a
// floating transform. EndOperation returns either to rest when the drag ends.
#include "core/geometry/vector2.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kiln {

class CAnchorInfo {
public:
    void EndOperation();
    // A vertex moves, a stroke or line is bent, or the objects follow the pointer.
    bool Operating() const { return movingVertex || transforming || movingObject; }
    // A material handle drag on a side handle (3, 7), a top or bottom handle (1, 5) or a corner
    // (0, 2, 4, 6); the forms with an index test that index without looking at the drag flag.
    bool MaterialAnchorX() const { return materialDrag && MaterialAnchorX(materialAnchor); }
    bool MaterialAnchorY() const { return materialDrag && MaterialAnchorY(materialAnchor); }
    bool MaterialAnchorXY() const { return materialDrag && MaterialAnchorXY(materialAnchor); }
    static bool MaterialAnchorX(int index) { return index >= 0 && (index | 4) == 7; }
    static bool MaterialAnchorY(int index) { return index >= 0 && (index | 4) == 5; }
    static bool MaterialAnchorXY(int index) { return index >= 0 && index < 8 && index % 2 == 0; }

    // The hit: layer and object index, the anchor (box handle, vertex, stroke point or edge
    // middle) and the active material's handle (-1 none).
    int32_t layerIndex = -1;
    int32_t objectIndex = -1;
    int32_t anchorIndex = -1;
    int32_t materialAnchor = -1;
    // The stroke points or line vertices as they were at the press.
    std::vector<CVector2d> points;
    // Hover: on an anchor, on an edge where a vertex can be inserted, inside a selected object,
    // on the middle of a panel edge.
    bool vertex = false;
    bool addPoint = false;
    bool object = false;
    bool midpoint = false;
    // Operations.
    bool movingVertex = false;
    bool transforming = false;
    bool movingObject = false;
    bool materialDrag = false;
    bool undoPushed = false;
    // Where a vertex would be inserted, after vertex insertIndex (-1 none).
    int32_t insertIndex = -1;
    CVector2d insertPoint;
    // The object's box at the press: x0, y0, x1, y1.
    std::array<double, 4> box{};
    // The hit vertex, or both ends of the edge whose middle was hit, at the press.
    std::array<int32_t, 2> vertexA{};
    std::array<int32_t, 2> vertexB{};
};

class CTransformInfo {
public:
    void EndOperation();
    bool Operating() const { return handleDrag || move || rotate; }
    // The handle under the pointer is a side handle (3, 7), or a top or bottom handle (1, 5).
    bool AnchorIndexX() const { return anchorIndex == 3 || anchorIndex == 7; }
    bool AnchorIndexY() const { return anchorIndex == 1 || anchorIndex == 5; }

    // The handle under the pointer (box handles 0..7, free corners 0..3 and edges 4..7, or a
    // mesh point), -1 none.
    int32_t anchorIndex = -1;
    // Window point of a press on a rotate-and-zoom handle.
    int32_t pressX = 0;
    int32_t pressY = 0;
    bool handleDrag = false;
    bool move = false;
    bool rotate = false;
    // The last hover result: -1 not allowed, 0 on a handle, 1 inside (move), 2 outside (rotate).
    int32_t hit = -1;
};

} // namespace kiln
