/*
 * Keeps two flag bytes per cell, dirty and reported, in one row-major array or, when that cannot
 * be had, in two bytes inside the object. Resize fixes the geometry that the other methods use for
 * indexing and clipping. Set and Add change only dirty flags, the readers turn flagged cells back
 * into pixel rectangles, and GetRectsOnce also sets the reported flags.
 */
#include "core/base/dirty_rect.h"

#include <algorithm>
#include <new>

namespace kiln {

void CDirtyRect::UseFallbackCell() {
    m_cell = m_width = m_height = 128;
    m_columns = m_rows = 1;
    m_fallbackCell = {};
    m_useFallback = true;
}

void CDirtyRect::Resize(int w, int h, int cell) {
    if (cell <= 0) return;
    // Rounds up in 64 bits so a partly filled last cell counts: 130 pixels in cells of 64 give 193
    // / 64 = 3 columns. A negative size gives 0.
    const int64_t columns = std::max<int64_t>(0, (int64_t{w} + cell - 1) / cell);
    const int64_t rows = std::max<int64_t>(0, (int64_t{h} + cell - 1) / cell);
    m_cells = {};
    m_useFallback = false;
    // Chosen limit: more than 2^31 cells (4 GiB of flags, a cell per pixel beyond a 46340-pixel
    // square) counts as an allocation failure rather than being attempted.
    if (columns * rows > INT32_MAX) {
        UseFallbackCell();
        return;
    }
    try {
        m_cells.assign(static_cast<size_t>(columns * rows * 2), 0);
    } catch (const std::bad_alloc&) {
        UseFallbackCell();
        return;
    }
    // The geometry is set only once the flags exist, so the indices never reach past the array.
    m_cell = cell;
    m_width = w;
    m_height = h;
    m_columns = static_cast<int>(columns);
    m_rows = static_cast<int>(rows);
}

void CDirtyRect::SetNull() {
    std::fill_n(Cells(), CellBytes(), 0);
}

void CDirtyRect::Set(int col, int row, bool dirty) {
    if (col < 0 || row < 0 || col >= m_columns || row >= m_rows) return;
    Cell(col, row)[kDirty] = dirty;
}

// Converts pixels to cell indices, then clips them to the grid. With 128-pixel cells, x from 100
// to 200 marks columns 0 and 1.
void CDirtyRect::Add(const NRECT& r) {
    NRECT cells = r;
    cells.Align(m_cell);
    cells.Div(m_cell);
    const int col0 = std::max(cells.x, 0);
    const int row0 = std::max(cells.y, 0);
    const int col1 = static_cast<int>(std::min<int64_t>(cells.Right(), m_columns));
    const int row1 = static_cast<int>(std::min<int64_t>(cells.Bottom(), m_rows));
    for (int row = row0; row < row1; ++row) {
        for (int col = col0; col < col1; ++col) Cell(col, row)[kDirty] = 1;
    }
}

// Edge cells keep their full size: column 2 of a 130-pixel width in cells of 64 spans 128 to 192.
NRECT CDirtyRect::CellRect(int col, int row) const {
    return NRECT(static_cast<int>(int64_t{col} * m_cell), static_cast<int>(int64_t{row} * m_cell), m_cell,
                 m_cell);
}

NRECT CDirtyRect::GetRect() const {
    NRECT all;
    for (int row = 0; row < m_rows; ++row) {
        for (int col = 0; col < m_columns; ++col) {
            if (Cell(col, row)[kDirty]) all.Add(CellRect(col, row));
        }
    }
    return all;
}

void CDirtyRect::GetRects(std::vector<NRECT>& out) const {
    out.clear();
    for (int row = 0; row < m_rows; ++row) {
        for (int col = 0; col < m_columns; ++col) {
            if (Cell(col, row)[kDirty]) out.push_back(CellRect(col, row));
        }
    }
}

void CDirtyRect::GetRectsOnce(std::vector<NRECT>& out) {
    out.clear();
    for (int row = 0; row < m_rows; ++row) {
        for (int col = 0; col < m_columns; ++col) {
            uint8_t* cell = Cell(col, row);
            // A clean cell is passed over without being marked reported, so it can still be
            // returned once it becomes dirty.
            if (!cell[kDirty] || cell[kReported]) continue;
            cell[kReported] = 1;
            out.push_back(CellRect(col, row));
        }
    }
}

bool CDirtyRect::IsNull() const {
    const uint8_t* cells = Cells();
    // Steps by 2 to read dirty flags alone; reported marks do not count.
    for (size_t i = kDirty; i < CellBytes(); i += 2) {
        if (cells[i]) return false;
    }
    return true;
}

} // namespace kiln
