// BltRect between two tiled images goes from tile row to tile row; BltRectRows runs the same
// blit through the row buffers. Every operation, pixel pair, placement and mix of cells must
// leave the same pixels, the same tiles and the same updated rectangle on both paths.
#include "core/image/blt_rect.h"

#include "base/nrect_printer.h"
#include "core/base/random.h"
#include "core/image/image_tile.h"
#include "image/tile_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kiln {
namespace {

using test::PixelOf;
using test::TiledCells;
using test::ValueOf;

static_assert(TileRowsPair<CImageTile32, CImageTile1>);
static_assert(!TileRowsPair<CImageTile32, CImage32> && !TileRowsPair<CImage32, CImageTile32>);

enum TCellMix { kRandomTile, kZeroTile, kFlatDefault, kFlatOther };

// Makes the 3 x 3 cells of img as mix says, row by row. Random tiles are random in every byte,
// past the image's edge too.
template <class Tiled> void MixCells(Tiled& img, const TCellMix (&mix)[9]) {
    using P = typename Tiled::PixelType;
    ASSERT_EQ(img.Cols() * img.Rows(), 9);
    for (int cell = 0; cell < 9; ++cell) {
        const int col = cell % 3, row = cell / 3;
        img.SetFlat(col, row, mix[cell] == kFlatOther ? PixelOf<P>(0x80c0a0e0906050f1ull) : P{});
        if (mix[cell] == kFlatDefault || mix[cell] == kFlatOther) continue;
        ASSERT_TRUE(img.TileAlloc(col, row));
        for (int y = row * Tiled::kSide; mix[cell] == kRandomTile && y < (row + 1) * Tiled::kSide; ++y) {
            unsigned char* bytes = img.TileRowNC(col, y);
            for (size_t i = 0; i < Tiled::kChunkBytes; ++i) bytes[i] = uint8_t(NRand());
        }
    }
}

template <class Tiled> void ExpectSameCells(const Tiled& got, const Tiled& want) {
    ASSERT_EQ(TiledCells(got), TiledCells(want));
    for (int row = 0; row < want.Rows(); ++row)
        for (int col = 0; col < want.Cols(); ++col) {
            SCOPED_TRACE("cell " + std::to_string(col) + ", " + std::to_string(row));
            if (!want.Tile(col, row)) {
                EXPECT_EQ(ValueOf(got.Flat(col, row)), ValueOf(want.Flat(col, row)));
                continue;
            }
            for (int y = row * Tiled::kSide; y < (row + 1) * Tiled::kSide; ++y)
                ASSERT_EQ(std::memcmp(got.TileRowNC(col, y), want.TileRowNC(col, y), Tiled::kChunkBytes), 0)
                    << "row " << y;
        }
}

struct TPlacement {
    const char* name;
    int sx, sy, dx, dy, w, h;
};

// The source is 350 x 300 and the destination 340 x 290, both 3 x 3 cells; every placement
// crosses a cell row on at least one side.
constexpr TPlacement kPlacements[] = {
    {"aligned, cut on the right", 0, 120, 0, 120, 400, 16},
    {"unaligned in x and y", 37, 120, 91, 248, 300, 16},
    {"negative source start", -50, 250, 10, 5, 200, 16},
    {"negative destination start", 20, 5, -70, -10, 300, 30},
    {"span ending on a cell edge", 5, 250, 100, 140, 156, 16},
    {"cut on the right and bottom", 200, 280, 250, 270, 500, 100},
    {"inside one destination chunk, two source chunks", 120, 10, 200, 20, 20, 10},
};

// Source cell row 1 holds nothing, so skipable operations pass over its rows; the destination
// has flat cells of another value where spans end on a cell edge.
constexpr TCellMix kSourceMix[9] = {kRandomTile,  kFlatOther, kRandomTile, kFlatDefault, kFlatDefault,
                                    kFlatDefault, kZeroTile,  kRandomTile, kFlatDefault};
constexpr TCellMix kDestinationMix[9] = {kFlatOther, kRandomTile,  kFlatDefault, kRandomTile, kZeroTile,
                                         kFlatOther, kFlatDefault, kFlatOther,   kRandomTile};

template <class Dst, class Src> void ExpectBothPathsAgree(uint32_t seed) {
    using DP = typename Dst::PixelType;
    NSrand(seed);
    Src src;
    Dst start;
    ASSERT_TRUE(src.Resize(350, 300));
    ASSERT_TRUE(start.Resize(340, 290));
    MixCells(src, kSourceMix);
    MixCells(start, kDestinationMix);
    CBltInfo<DP> info;
    info.opacity = typename DP::Channel(ChannelMax(DP{}) * 3 / 4);
    info.paintColor = PixelOf<DP>(0x8000c0a0906050f0ull);
    info.keyColor = PixelOf<DP>(0);
    info.matchColor = Bpp32(0x80402010);
    info.tolerance = 40;
    // Restored cell by cell before each blit, so that their tiles are reused.
    Dst direct, rows;
    ASSERT_TRUE(direct.Copy(start));
    ASSERT_TRUE(rows.Copy(start));
    const NRECT all(0, 0, start.Width(), start.Height());
    for (int op = BltCopy; op <= BltLuminosityDA; ++op)
        for (const TPlacement& p : kPlacements) {
            SCOPED_TRACE("op " + std::to_string(op) + ", " + p.name);
            info.op = TBltType(op);
            direct.Sync(start, &all);
            rows.Sync(start, &all);
            CBltInfo<DP> directInfo = info, rowsInfo = info;
            EXPECT_EQ(BltRect(&directInfo, direct, p.dx, p.dy, src, p.sx, p.sy, p.w, p.h),
                      BltRectRows(&rowsInfo, rows, p.dx, p.dy, src, p.sx, p.sy, p.w, p.h));
            EXPECT_EQ(directInfo.updated, rowsInfo.updated);
            ExpectSameCells(direct, rows);
            if (::testing::Test::HasFatalFailure()) return;
        }
}

TEST(BltTileRows, EveryOperationPairPlacementAndCellMixMatchesTheRowBufferPath) {
    struct TCase {
        const char* name;
        void (*run)(uint32_t);
    };
    const TCase pairs[] = {
        {"32 <- 32", ExpectBothPathsAgree<CImageTile32, CImageTile32>},
        {"32 <- 8", ExpectBothPathsAgree<CImageTile32, CImageTile8>},
        {"32 <- 1", ExpectBothPathsAgree<CImageTile32, CImageTile1>},
        {"32 <- 16", ExpectBothPathsAgree<CImageTile32, CImageTile16>},
        {"32 <- 64", ExpectBothPathsAgree<CImageTile32, CImageTile64>},
        {"8 <- 8", ExpectBothPathsAgree<CImageTile8, CImageTile8>},
        {"8 <- 32", ExpectBothPathsAgree<CImageTile8, CImageTile32>},
        {"8 <- 1", ExpectBothPathsAgree<CImageTile8, CImageTile1>},
        {"8 <- 16", ExpectBothPathsAgree<CImageTile8, CImageTile16>},
        {"1 <- 1", ExpectBothPathsAgree<CImageTile1, CImageTile1>},
        {"1 <- 8", ExpectBothPathsAgree<CImageTile1, CImageTile8>},
        {"1 <- 32", ExpectBothPathsAgree<CImageTile1, CImageTile32>},
        {"16 <- 16", ExpectBothPathsAgree<CImageTile16, CImageTile16>},
        {"16 <- 8", ExpectBothPathsAgree<CImageTile16, CImageTile8>},
        {"64 <- 64", ExpectBothPathsAgree<CImageTile64, CImageTile64>},
        {"64 <- 32", ExpectBothPathsAgree<CImageTile64, CImageTile32>},
        {"64 <- 8", ExpectBothPathsAgree<CImageTile64, CImageTile8>},
    };
    uint32_t seed = 1;
    for (const TCase& pair : pairs) {
        SCOPED_TRACE(pair.name);
        pair.run(seed++);
    }
}

} // namespace
} // namespace kiln
