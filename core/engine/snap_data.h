#pragma once
// One saved snap ruler of a page. A page keeps a list of them that its document file stores;
// the ruler state fills a record from the current brush ruler and applies one back (Get and Set
// are defined with the ruler state, in the control library).
#include "core/geometry/vector2.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

class CMangaAlign;

struct CSnapData {
    std::wstring name;
    // 0 parallel, 1 radial, 2 concentric, 3 curve, 4 vanishing point.
    int32_t type = 0;
    // Angle of a parallel ruler in radians.
    double angle = 0.0;
    // Control points of a curve ruler.
    std::vector<CVector2<double>> points;
    // The curve is a closed ellipse.
    bool closed = false;
    // Centre of a radial or concentric ruler.
    int32_t x = 0;
    int32_t y = 0;
    // The four clicks of a vanishing-point ruler and how many of them are set.
    std::array<CVector2<double>, 4> vanishPoints{};
    int32_t vanishCount = 0;

    // Stores the current brush ruler; the horizontal and vertical, 3D and no ruler leave the
    // record as it is.
    void Get(const CMangaAlign* align);
    // Makes the record's ruler the current brush ruler and ends any ruler set-up.
    void Set(CMangaAlign* align) const;
};

} // namespace kiln
