#pragma once
// A grid of dirty cells over an image: the brush renderer marks what a stroke touches and
// reads it back as one union, one rectangle per dirty cell, or only the cells it has not
// reported before.
#include "core/base/nrect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

class CDirtyRect {
public:
    // One 128-pixel cell.
    CDirtyRect() { Resize(128, 128, 128); }

    // Releases the cells and returns to the single 128-pixel cell of a new grid, so the object
    // stays usable.
    void Free() { Resize(128, 128, 128); }
    // A grid of cell x cell pixel cells over w x h, all clean. A cell size of 0 or less changes
    // nothing. When the cells cannot be allocated the grid becomes one 128-pixel cell, and marks
    // outside it are dropped.
    void Resize(int w, int h, int cell);
    // Clears every cell, including the reported marks.
    void SetNull();
    // Sets the dirty flag of one cell; indices outside the grid are ignored.
    void Set(int col, int row, bool dirty);
    // Marks every cell the rectangle touches; parts outside the grid are skipped.
    void Add(const NRECT& r);
    void Add(int x, int y, int w, int h) { Add(NRECT(x, y, w, h)); }
    // The union of the dirty cells' rectangles (not clipped to the area), or the null rectangle.
    NRECT GetRect() const;
    // Replaces out with one cell rectangle per dirty cell, row by row, left to right.
    void GetRects(std::vector<NRECT>& out) const;
    // Like GetRects, but only the cells not reported before, which it then marks reported: a
    // cell is reported once until SetNull or Resize, however often it is dirtied again.
    void GetRectsOnce(std::vector<NRECT>& out);
    bool IsNull() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int CellSize() const { return m_cell; }

private:
    // Two bytes per cell, row-major: the dirty flag, then the reported flag.
    static constexpr int kDirty = 0;
    static constexpr int kReported = 1;

    void UseFallbackCell();
    NRECT CellRect(int col, int row) const;
    uint8_t* Cells() { return m_useFallback ? m_fallbackCell.data() : m_cells.data(); }
    const uint8_t* Cells() const { return m_useFallback ? m_fallbackCell.data() : m_cells.data(); }
    size_t CellBytes() const { return 2 * size_t(m_columns) * size_t(m_rows); }
    uint8_t* Cell(int col, int row) { return Cells() + 2 * (size_t(row) * m_columns + col); }
    const uint8_t* Cell(int col, int row) const { return Cells() + 2 * (size_t(row) * m_columns + col); }

    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_cell = 128;
    std::vector<uint8_t> m_cells;
    // Held in the object so that a failed allocation still leaves a usable grid.
    std::array<uint8_t, 2> m_fallbackCell{};
    bool m_useFallback = false;
};

} // namespace kiln
