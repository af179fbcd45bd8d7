#pragma once
// The screen-tone cell set a toned 8-bit layer is shown through. The engine keeps one per layer
// and only asks it to build or drop its cells; the filters library, which knows how to draw
// the cells, installs the factory that makes them. Without a factory a layer keeps its tone
// settings and no cells.
#include <cstdint>
#include <memory>

namespace kiln {

enum THalftoneType : int32_t {
    HalftoneNone = 0,
    HalftoneCircle = 1,
    HalftoneXLine = 2,
    HalftoneYLine = 3,
};

class CHalftoneCells {
public:
    virtual ~CHalftoneCells() = default;
    // Builds the cells of the tone for the ruling in lines per inch at the page resolution.
    virtual void Create(THalftoneType type, double lines, int dpi) = 0;
    // Drops every cell.
    virtual void Clear() = 0;
    // The size in pixels of one cell.
    virtual int CellWidth() const = 0;
    virtual int CellHeight() const = 0;
};

using THalftoneCellsFactory = std::unique_ptr<CHalftoneCells> (*)();

// Installed once at start-up, before any layer exists; null removes it.
void SetHalftoneCellsFactory(THalftoneCellsFactory factory);
// A new empty cell set from the installed factory; null when none is installed.
std::unique_ptr<CHalftoneCells> NewHalftoneCells();

} // namespace kiln
