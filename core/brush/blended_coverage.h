#pragma once
// The coverage each tile of a stroke's coverage buffer held when the layer under the whole tile
// was last blended from the pre-stroke copy. A pen's blend is a function of the copy and the
// coverage pixel by pixel, so a tile whose coverage is still what it was needs no new blend: a
// step of a wide brush then blends the few tiles its new dabs reached rather than the whole box.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

// Everything a blend reads besides the pixels of the copy and the coverage.
struct TCoverageBlend {
    const void* layer = nullptr;
    const void* saved = nullptr;
    const CImageTile8* coverage = nullptr;
    int offsetX = 0, offsetY = 0;
    int op = 0;
    uint32_t paint = 0;
    bool operator==(const TCoverageBlend&) const = default;
};

class CBlendedCoverage {
public:
    // Nothing kept: every tile is blended again. For each new stroke and whenever the layer was
    // put back from the copy.
    void Forget();
    // The parts of area (coverage pixels) that need the blend: area cut by the coverage tiles,
    // leaving out the rows of tiles whose coverage equals what was kept for them under the same
    // blend. The caller blends every part it gets; a tile that then follows the coverage whole
    // is kept as it is now.
    std::vector<NRECT> Changed(const TCoverageBlend& blend, const NRECT& area);

private:
    struct TKept {
        bool valid = false;
        // A tile that was not allocated keeps its flat value.
        bool flat = false;
        uint8_t flatValue = 0;
        std::unique_ptr<uint8_t[]> pixels;
    };

    void Keep(const CImageTile8& coverage, int col, int row, TKept& kept);
    // Whether row y of a tile's coverage differs from what was kept of it.
    bool RowChanged(const CImageTile8& coverage, int col, int row, int y, const TKept& kept) const;
    // Adds to parts (when given) what part of the tile needs the blend, and keeps the tile's
    // coverage when the blend leaves the whole tile following it.
    void TileParts(const CImageTile8& coverage, int col, int row, const NRECT& tile, const NRECT& part,
                   std::vector<NRECT>* parts);

    TCoverageBlend m_blend;
    int m_cols = 0;
    int m_rows = 0;
    std::vector<TKept> m_kept;
};

} // namespace kiln
