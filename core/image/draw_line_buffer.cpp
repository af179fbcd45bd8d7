/*
 * Zeroes the per-axis coverage cells and tests whether their sum has reached coverageNeed.
 */
#include "core/image/draw_line_buffer.h"

#include <cstring>
#include <numeric>

namespace kiln {

namespace {

// Adds up cell values rather than counting touched cells: with a need of 3, one cell holding 3
// suffices. The int sum stays within 20 x 255 = 5100.
bool Covered(const uint8_t (&cells)[CDrawLineBuffer::kCells], int32_t need) {
    return std::accumulate(cells, cells + CDrawLineBuffer::kCells, 0) >= need;
}

} // namespace

void CDrawLineBuffer::Initialize() {
    ClearCoverageX();
    ClearCoverageY();
    x0 = y0 = x1 = y1 = kUnset;
}

void CDrawLineBuffer::ClearCoverageX() {
    std::memset(coverageX, 0, sizeof coverageX);
}

void CDrawLineBuffer::ClearCoverageY() {
    std::memset(coverageY, 0, sizeof coverageY);
}

bool CDrawLineBuffer::IsCoveredX() const {
    return Covered(coverageX, coverageNeed);
}

bool CDrawLineBuffer::IsCoveredY() const {
    return Covered(coverageY, coverageNeed);
}

} // namespace kiln
