/*
 * Finds the rectangles of a coverage buffer that need a new blend by comparing its tiles with
 * copies kept from earlier calls. Changed drops the copies when the blend record or the tile grid
 * differs, then passes each tile the area touches to TileParts, which lists the differing rows and
 * either renews the tile's copy or marks it invalid. The copies are renewed before the caller has
 * blended, so leaving out a returned rectangle would make later calls skip pixels that are out of
 * date.
 */
#include "core/brush/blended_coverage.h"

#include <algorithm>
#include <cstring>

namespace kiln {

namespace {

constexpr int kSide = CImageTile8::kSide;
constexpr size_t kTileBytes = size_t(kSide) * kSide;

} // namespace

void CBlendedCoverage::Forget() {
    m_kept.clear();
    m_cols = m_rows = 0;
    m_blend = {};
}

void CBlendedCoverage::Keep(const CImageTile8& coverage, int col, int row, TKept& kept) {
    kept.valid = true;
    kept.flat = !coverage.Tile(col, row);
    if (kept.flat) {
        kept.flatValue = coverage.Flat(col, row).v;
        kept.pixels.reset();
        return;
    }
    if (!kept.pixels) kept.pixels = std::make_unique<uint8_t[]>(kTileBytes);
    // A single copy takes the whole tile, which relies on its rows lying one after another, kSide
    // bytes each.
    std::memcpy(kept.pixels.get(), coverage.TileRowNC(col, row * kSide), kTileBytes);
}

bool CBlendedCoverage::RowChanged(const CImageTile8& coverage, int col, int row, int y,
                                  const TKept& kept) const {
    const bool flat = !coverage.Tile(col, row);
    if (flat && kept.flat) return coverage.Flat(col, row).v != kept.flatValue;
    uint8_t flatRow[kSide];
    const uint8_t* now = coverage.TileRowNC(col, row * kSide + y);
    const uint8_t* then = kept.flat ? nullptr : kept.pixels.get() + size_t(y) * kSide;
    // At most one side is flat here, so one row buffer is enough. An allocated row filled with the
    // kept flat value counts as unchanged.
    if (flat || kept.flat) {
        std::memset(flatRow, flat ? coverage.Flat(col, row).v : kept.flatValue, kSide);
        (flat ? now : then) = flatRow;
    }
    return std::memcmp(now, then, kSide) != 0;
}

void CBlendedCoverage::TileParts(const CImageTile8& coverage, int col, int row, const NRECT& tile,
                                 const NRECT& part, std::vector<NRECT>* parts) {
    TKept& kept = m_kept[size_t(row) * size_t(m_cols) + size_t(col)];
    const bool covered = part == tile;
    if (!kept.valid) {
        if (parts) parts->push_back(part);
        // A tile blended only in part may hold pixels of an older coverage elsewhere.
        if (covered) Keep(coverage, col, row, kept);
        return;
    }
    // The tile was blended whole from what was kept: only its rows whose coverage changed since
    // need the blend, and it stays known while every such row lies wholly in the part.
    const bool fullRows = part.x == tile.x && part.width == tile.width;
    bool changedOutside = false;
    int runStart = -1;
    const auto endRun = [&](int end) {
        // Run rows count from the tile's top and are cut to the part. With tile.y 0, a part of
        // rows 2 to 11 and changed rows 0 to 4, endRun(5) adds rows 2 to 4; rows 0 and 1 set
        // changedOutside.
        const int from = std::max(tile.y + runStart, part.y),
                  to = std::min<int64_t>(tile.y + end, part.Bottom());
        if (parts && from < to) parts->push_back(NRECT(part.x, from, part.width, to - from));
        runStart = -1;
    };
    for (int y = 0; y < tile.height; ++y) {
        if (!RowChanged(coverage, col, row, y, kept)) {
            if (runStart >= 0) endRun(y);
            continue;
        }
        if (runStart < 0) runStart = y;
        if (!fullRows || tile.y + y < part.y || tile.y + y >= part.Bottom()) changedOutside = true;
    }
    if (runStart >= 0) endRun(tile.height);
    // A changed row the part does not fully cover still shows the old coverage in the layer, so no
    // copy describes the tile any more. Otherwise the rows outside the part equal the copy
    // already, and even a small part lets the tile be kept.
    if (changedOutside)
        kept.valid = false;
    else
        Keep(coverage, col, row, kept);
}

std::vector<NRECT> CBlendedCoverage::Changed(const TCoverageBlend& blend, const NRECT& area) {
    if (!blend.coverage) return {area};
    const CImageTile8& coverage = *blend.coverage;
    // The grid is compared too, since a buffer at the same address may have changed its size.
    if (!(blend == m_blend) || coverage.Cols() != m_cols || coverage.Rows() != m_rows) {
        Forget();
        m_blend = blend;
        m_cols = coverage.Cols();
        m_rows = coverage.Rows();
        // Forget emptied the list, so all entries are new and invalid, and each tile is blended at
        // its first visit.
        m_kept.resize(size_t(m_cols) * size_t(m_rows));
    }
    const NRECT bounds(0, 0, coverage.Width(), coverage.Height());
    NRECT inside;
    inside.GetAnd(area, bounds);
    // An area reaching past the buffer is blended whole, as it always was; what is kept of the
    // tiles in it follows the blend all the same.
    const bool whole = !(inside == area);
    std::vector<NRECT> parts;
    if (whole) parts.push_back(area);
    if (inside.IsNull()) return parts;
    for (int row = inside.y / kSide; row <= int((inside.Bottom() - 1) / kSide); ++row)
        for (int col = inside.x / kSide; col <= int((inside.Right() - 1) / kSide); ++col) {
            NRECT tile, part;
            // Cut at the buffer's edge, so that a part can cover a border tile whole and make it
            // known.
            tile.GetAnd(NRECT(col * kSide, row * kSide, kSide, kSide), bounds);
            part.GetAnd(tile, inside);
            TileParts(coverage, col, row, tile, part, whole ? nullptr : &parts);
        }
    return parts;
}

} // namespace kiln
