/*
 * Answers ink or no ink for one pixel from its position and level. SetType prepares what Exists
 * reads: halftone dots or a 4 x 4 matrix, while the threshold kind needs neither. Matrix entries
 * are ranks that Exists scales by the cell count, so m_side and m_matrix have to change together,
 * as SetSize does.
 */
#include "core/filters/dither.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr int kBayer4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// The non-negative remainder, so that positions left of or above the origin continue the
// pattern.
int Mod(int a, int n) {
    // In C++ the remainder takes the sign of a: -1 % 4 is -1, which becomes 3 here.
    const int r = a % n;
    return r < 0 ? r + n : r;
}

} // namespace

CDither::CDither() {
    SetType(DitherHalftone);
}

void CDither::SetType(TDither type) {
    m_type = type;
    switch (type) {
    case DitherHalftone:
        m_halftone.Create(HalftoneCircle, m_lines, m_dpi);
        break;
    case DitherOrder4:
    case DitherHorizontal4:
    case DitherVertical4:
        SetSize(4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                m_matrix[size_t(y * 4 + x)] = type == DitherOrder4        ? kBayer4[y * 4 + x]
                                              : type == DitherHorizontal4 ? 4 * y + x
                                                                          : 4 * x + y;
        break;
    default:
        break;
    }
}

void CDither::SetHalftoneInfo(int lines, int dpi) {
    m_lines = lines;
    m_dpi = dpi;
}

bool CDither::Exists(int x, int y, int level) const {
    switch (m_type) {
    case DitherThreshold:
        return level >= 128;
    case DitherHalftone:
        return (m_halftone.DitherPixel(x, y, std::clamp(level, 0, 255)).v & 1) != 0;
    default:
        // Without a matrix nothing is ink, and Mod must not divide by zero.
        if (m_side <= 0) return false;
        const int m = m_matrix[size_t(Mod(y, m_side) * m_side + Mod(x, m_side))];
        // At side 4, entry 8 gives threshold 128, so levels from 129 are ink. Entry 0 gives 0, so
        // level 0 stays blank everywhere. A threshold capped at 255 is not passed even by full
        // ink.
        return level > std::min(m_side * m_side * m, 255);
    }
}

void CDither::SetSize(int n) {
    // Past 16 every threshold but the first is already above the top level.
    n = std::clamp(n, 0, kMaxSide);
    m_side = n;
    m_matrix.assign(size_t(n) * size_t(n), 0);
}

void CDither::Set(int x, int y, uint8_t value) {
    if (x >= 0 && y >= 0 && x < m_side && y < m_side) m_matrix[size_t(y * m_side + x)] = value;
}

void CDither::Clear() {
    std::fill(m_matrix.begin(), m_matrix.end(), 0);
}

} // namespace kiln
