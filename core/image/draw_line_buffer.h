#pragma once
// A small coverage record the brush renderer keeps, one per renderer: which of 20 cells along
// each axis a dotted line has touched, and the last positions it recorded. What the cells and
// positions mean is the brush renderer's business.
#include <cstdint>

namespace kiln {

class CDrawLineBuffer {
public:
    static constexpr int kCells = 20;
    static constexpr int32_t kUnset = -99999;

    uint8_t coverageX[kCells];
    uint8_t coverageY[kCells];
    int32_t x0, y0;
    // The sum of cells at which an axis counts as covered; Initialize keeps it.
    int32_t coverageNeed = 1;
    int32_t x1, y1;

    CDrawLineBuffer() { Initialize(); }
    void Initialize();
    void ClearCoverageX();
    void ClearCoverageY();
    bool IsCoveredX() const;
    bool IsCoveredY() const;
};

} // namespace kiln
