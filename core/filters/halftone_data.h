#pragma once
// The screen-tone cell set: for one tone shape (circular dots, lines along X or along Y), one
// ruling in lines per inch and one resolution, 256 small 1-bit cells, one per ink level 0..255,
// and the lookup that says for any pixel position and level whether the pixel is ink. Levels
// between two cell patterns are mixed cell by cell through an 8 x 8 ordered-dither table. The
// patterns appear in saved images, so construction and lookup are exact. Layers screen their
// tiles through it, the speed lines and the binarisation rule look pixels up.
#include "core/engine/halftone_cells.h"
#include "core/image/image1.h"

#include <vector>

namespace kiln {

class CHalftoneData : public CHalftoneCells {
public:
    // Cells larger than this would take minutes to build and gigabytes to hold; a ruling that
    // coarse (below 5 lines at 3600 dpi) is built at this size.
    static constexpr int kMaxCellSide = 512;

    CHalftoneData() = default;
    CHalftoneData(const CHalftoneData& source) : CHalftoneCells() { Copy(&source); }
    CHalftoneData& operator=(const CHalftoneData& source) {
        Copy(&source);
        return *this;
    }
    ~CHalftoneData() override = default;

    // Rebuilds everything for the tone, the ruling (positive) and the resolution.
    void Create(THalftoneType type, double lines, int dpi) override;
    void Clear() override;
    void Copy(const CHalftoneData* source);
    THalftoneType Type() const override { return type; }
    int CellWidth() const override { return cellWidth; }
    int CellHeight() const override { return cellHeight; }
    void ScreenTile(CImage1& dst, const CImage8* src, TBpp8 flat, int x, int y) const override;

    // Bit 0 is the tone at (x, y) for ink level 0..255: 0 never inks, 255 always.
    TBpp1 DitherPixel(int x, int y, int level) const;
    // The cell of a level, for inspection; an empty image before Create.
    const CImage1& Cell(int level) const;

private:
    void Alloc();
    void CreateCircle(int n);
    // Dots of cells of 16 and more pixels: oversampled circles matched to each level's coverage.
    void CreateCircle_1(int n);
    // Smaller dots: pixels added one at a time, nearest the cell centre first.
    void CreateCircle_2(int n);
    // Lines along X (rows first) or along Y (columns first).
    void CreateLines(int n, bool alongY);
    void InterporateCells();
    // The set pixels of a cell.
    static int InkCount(const CImage1& cell);
    // What every pixel of cell (cx, cy) of the screen shares: for dots its side of the
    // checkerboard, and the order in which it takes the higher of a level's two patterns.
    struct TCellPlace {
        bool odd;
        int threshold;
    };
    TCellPlace Place(int cx, int cy) const;
    // The bit at (px, py) inside a cell so placed, for the level.
    int Lookup(const TCellPlace& place, int px, int py, int level) const;
    int CellBit(int level, int px, int py) const;

    int low[256] = {};
    int high[256] = {};
    int fraction[256] = {};
    // The cell of each level, all cellWidth x cellHeight; empty before Create.
    std::vector<CImage1> cells;
    int cellWidth = 1;
    int cellHeight = 1;
    THalftoneType type = HalftoneNone;
};

} // namespace kiln
