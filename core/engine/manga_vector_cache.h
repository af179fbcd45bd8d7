#pragma once
// What drawing a vector object needs besides the object: the mapping of page pixels to the
// output image with the drawing options of the caller (CRenderVectorInfo), and the outlines
// built from the object's geometry for one output (CMangaVectorCache). Building the outlines
// and filling them are separate steps so that every band worker of the compositor can keep a
// cache of its own while the object itself is only read.
#include "core/engine/layer_types.h"
#include "core/geometry/vector2.h"

#include <cstdint>
#include <vector>

namespace kiln {

struct CRenderVectorInfo {
    // Output position of the page origin and output pixels per page pixel.
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    // A TLayerAA: AAEach follows each object's own setting.
    int32_t m_aaMode = AAEach;
    // Collect the editing anchors into the cache.
    bool m_anchors = false;
    // Page pixels added before scaling: objects being dragged draw displaced, unchanged.
    double m_moveX = 0.0;
    double m_moveY = 0.0;
    // Simplified drawing: comic guides without their screen frames, no 3D scenes.
    bool m_simple = false;
    bool m_skipText = false;
    // Show the panel-cut guides of a frame, with margins in output pixels, and the cross lines
    // through one vertex of its inner edge (-1 for none).
    bool m_cutGuide = false;
    int32_t m_cutMarginX = 0;
    int32_t m_cutMarginY = 0;
    int32_t m_cutVertex = -1;

    CVector2<double> Map(double x, double y) const {
        return {(x + m_moveX) * m_scaleX + m_offsetX, (y + m_moveY) * m_scaleY + m_offsetY};
    }
};

struct CMangaVectorCache {
    // Editing anchors in page pixels, displacement added, not scaled.
    std::vector<CVector2<double>> m_anchor;
    // One outline in output pixels; for pictures the box of the first copy.
    std::vector<CVector2<double>> m_outline;
    // Closed contours in output pixels filled together (a frame's outer and inner edge).
    std::vector<std::vector<CVector2<double>>> m_contours;
};

} // namespace kiln
