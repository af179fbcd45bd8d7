#pragma once
// The screen-tone cell set a toned 8-bit layer is shown through. The engine keeps one per layer
// and asks it to build or drop its cells and to screen its tiles; the filters library, which
// knows how to draw the cells, installs the factory that makes them. Without a factory a layer
// keeps its tone settings and no cells.
#include "core/image/pixel_types.h"

#include <cstdint>
#include <memory>

namespace kiln {

class CImage1;
class CImage8;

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
    virtual THalftoneType Type() const = 0;
    // The size in pixels of one cell.
    virtual int CellWidth() const = 0;
    virtual int CellHeight() const = 0;
    // Screens one 128 x 128 tile: bit (i, j) of dst becomes the tone of ink density src (i, j),
    // or of flat where src is null, at pattern position (x + i, y + j); x and y are not
    // negative. Only reads the cells, so workers may screen their own tiles at once.
    virtual void ScreenTile(CImage1& dst, const CImage8* src, TBpp8 flat, int x, int y) const = 0;
};

using THalftoneCellsFactory = std::unique_ptr<CHalftoneCells> (*)();

// Installed once at start-up, before any layer exists; null removes it.
void SetHalftoneCellsFactory(THalftoneCellsFactory factory);
// A new empty cell set from the installed factory; null when none is installed.
std::unique_ptr<CHalftoneCells> NewHalftoneCells();

} // namespace kiln
