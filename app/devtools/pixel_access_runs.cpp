/*
 * Runs the same whole-image writes and reads over a tiled and a plain 32-bit image by several
 * access paths and times each path. RunSetGetBench owns both images and hands each pass to Span,
 * which repeats it and returns the labelled line. The writing passes run first, so the reading
 * passes go over pixels already turned green. Each reading pass folds its pixels into one word,
 * which ends in g_readSink.
 */
#include "app/devtools/pixel_access_runs.h"

#include "app/devtools/bench_span.h"
#include "app/devtools/tile_pixel_walk.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"
#include "core/image/opaque_colours.h"

namespace kiln {
namespace {

constexpr int kPixelAccessRepeats = 5;

// The reads' folds land here, so the compiler cannot drop them as unused.
volatile uint32_t g_readSink = 0;

// One figure covers all the repetitions. Nothing is reset between them, so work only a first pass
// has to do, such as making tiles, is counted once within it.
template <class Pass> std::string Span(const char* label, Pass pass) {
    CBenchSpan span;
    for (int i = 0; i < kPixelAccessRepeats; ++i) pass();
    return span.End(label);
}

} // namespace

void SetTiledPixels(CImageTile32& tiles) {
    // The walk hands over x and y already reduced to the tile. The same green serves as its skip
    // value, so a cell that reads green without a tile stays without one.
    EachPixelThroughTiles(tiles, kGreen, [](CImage32& tile, int x, int y) { tile.PixelSetNC(x, y, kGreen); });
}

void SetTiledRows(CImageTile32& tiles) {
    const int w = tiles.Width();
    for (int y = 0; y < tiles.Height(); ++y) {
        // The row is changed in the buffer and handed back by CachePop with the position and width
        // of the push. GetTiledRows changes nothing and leaves the pop out.
        TBpp32* row = tiles.CachePush(tiles.MainCache(), 0, y, w);
        if (!row) continue;
        for (int x = 0; x < w; ++x) row[x] = kGreen;
        tiles.CachePop(reinterpret_cast<unsigned char*>(row), 0, y, w);
    }
}

void DrawTiledRows(CImageTile32& tiles) {
    for (int y = 0; y < tiles.Height(); ++y) tiles.DrawXLine(0, tiles.Width() - 1, y, kGreen, 255);
}

void SetPlainPixels(CImage32& plain) {
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) plain.PixelSet(x, y, kGreen);
}

void SetPlainRows(CImage32& plain) {
    for (int y = 0; y < plain.height; ++y) {
        TBpp32* row = plain.PixelAddress(0, y);
        for (int x = 0; x < plain.width; ++x) row[x] = kGreen;
    }
}

uint32_t GetTiledPixels(const CImageTile32& tiles) {
    uint32_t sum = 0;
    // The division picks the cell and the remainder the pixel in it. A cell without a tile adds
    // nothing to the fold, even if it reads as a flat colour.
    for (int y = 0; y < tiles.Height(); ++y)
        for (int x = 0; x < tiles.Width(); ++x)
            if (const CImage32* tile = tiles.Tile(x / kLayerTileSide, y / kLayerTileSide))
                sum ^= tile->PixelGet(x % kLayerTileSide, y % kLayerTileSide).Word();
    return sum;
}

uint32_t GetTiledRows(CImageTile32& tiles) {
    uint32_t sum = 0;
    const int w = tiles.Width();
    for (int y = 0; y < tiles.Height(); ++y) {
        const TBpp32* row = tiles.CachePush(tiles.MainCache(), 0, y, w);
        if (!row) continue;
        for (int x = 0; x < w; ++x) sum ^= row[x].Word();
    }
    return sum;
}

uint32_t GetPlainPixels(const CImage32& plain) {
    // Equal pixels cancel in pairs: an even number of green ones folds to 0, an odd number to
    // green's own word. A result of 0 therefore does not mean that nothing was read.
    uint32_t sum = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) sum ^= plain.PixelGet(x, y).Word();
    return sum;
}

uint32_t GetPlainRows(const CImage32& plain) {
    uint32_t sum = 0;
    for (int y = 0; y < plain.height; ++y) {
        const TBpp32* row = plain.PixelAddress(0, y);
        for (int x = 0; x < plain.width; ++x) sum ^= row[x].Word();
    }
    return sum;
}

void RunSetGetBench(const std::function<void(const std::string&)>& addLine, int side) {
    // A size that cannot be had leaves the tiled image empty and the plain one 1 x 1: the spans
    // still run and print.
    CImageTile32 tiles;
    tiles.Resize(side, side);
    CImage32 plain;
    plain.Resize(side, side);
    // This pass meets the freshly sized image, so any tile it has to make falls within its span,
    // and the later tiled passes find the tiles it left.
    addLine(Span("Set (Tiled): ", [&] { SetTiledPixels(tiles); }));
    addLine(Span("Set (Tiled/Cache): ", [&] { SetTiledRows(tiles); }));
    addLine(Span("Set (Tiled/DL): ", [&] { DrawTiledRows(tiles); }));
    addLine(Span("Set (Plain): ", [&] { SetPlainPixels(plain); }));
    addLine(Span("Set (Plain/Ptr): ", [&] { SetPlainRows(plain); }));
    addLine("");
    addLine(Span("Get (Tiled): ", [&] { g_readSink = GetTiledPixels(tiles); }));
    addLine(Span("Get (Tiled/Cache): ", [&] { g_readSink = GetTiledRows(tiles); }));
    addLine(Span("Get (Plain): ", [&] { g_readSink = GetPlainPixels(plain); }));
    addLine(Span("Get (Plain/Ptr): ", [&] { g_readSink = GetPlainRows(plain); }));
}

} // namespace kiln
