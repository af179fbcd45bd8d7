/*
 * Times rotation, tile allocation and row drawing on images made for the purpose, and returns the
 * result lines as strings. Setup runs outside the spans; a CBenchSpan is opened just before each
 * timed loop and ended right after it. Within a run the images carry over from one span to the
 * next, so the order of the spans decides whether tiles already exist and what the drawing starts
 * from.
 */
#include "app/devtools/bench_runs.h"

#include "app/devtools/bench_span.h"
#include "core/geometry/blt_rot32.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"
#include "core/image/opaque_colours.h"
#include "core/image/pixel_types.h"

#include <memory>
#include <numbers>

namespace kiln {
namespace {

constexpr int kRepeats = 10;
constexpr TBpp32 kMagenta = Bpp32(0xFFFF00FFu);
constexpr TBpp32 kClear = Bpp32(0u);

using TRotate = void (*)(CImage32*, const CImage32*, double, double, bool, const CVector2<double>*, int, int);

// Turns through a full circle in ten equal steps about the centre: i = 3 gives 0.3 x 2 pi, or 108
// degrees. Passing the function as a pointer lets the single and parallel versions share the same
// loop.
std::string RotSpan(std::string_view label, TRotate rotate, bool smooth, CImage32& a, const CImage32& b,
                    int side) {
    CBenchSpan span;
    for (int i = 0; i < kRepeats; ++i)
        rotate(&a, &b, i / double(kRepeats) * 2.0 * std::numbers::pi, 1.1, smooth, nullptr, side / 2,
               side / 2);
    return span.End(label);
}

// The image type is deduced, so the tiled and the plain image run the same source. With a side of
// 5000, one span draws 10 x 5000 = 50000 rows.
std::string LineSpan(std::string_view label, auto& image, int side, uint8_t opacity) {
    CBenchSpan span;
    for (int i = 0; i < kRepeats; ++i)
        for (int y = 0; y < side; ++y) image.DrawXLine(0, side, y, kRed, opacity);
    return span.End(label);
}

} // namespace

// At a side of 5000 the offsets run 0, 128, ..., 4992, which is 40 per axis and 1600 pixels, the
// partial cells at the right and bottom edges included.
void CellCornerPass(CImageTile32& image) {
    for (int y = 0; y < image.Height(); y += kLayerTileSide)
        for (int x = 0; x < image.Width(); x += kLayerTileSide) image.PixelSet(x, y, kGreen);
}

std::vector<std::string> RunRotBench(int side) {
    CImage32 a;
    CImage32 b;
    a.Resize(side, side);
    b.Resize(side, side);
    a.FillChecker(kWhite, kBlack, 8);
    // The source is filled too, untimed: the blended path's time depends on what it reads.
    b.FillChecker(kMagenta, kGreen, 8);
    // A's checker is a destination only; the rotations of B overwrite it.
    std::vector<std::string> lines;
    lines.push_back(RotSpan("Rot (NA): ", &BltRot32, false, a, b, side));
    lines.push_back(RotSpan("Rot: ", &BltRot32, true, a, b, side));
    lines.push_back(RotSpan("Rot MT: ", &BltRot32MT, true, a, b, side));
    return lines;
}

std::vector<std::string> RunAllocBench(int side) {
    CImageTile32 tiles;
    tiles.Resize(side, side);
    CellCornerPass(tiles);
    std::vector<std::string> lines;
    {
        CBenchSpan span;
        for (int i = 0; i < kRepeats; ++i) {
            tiles.Clear();
            CellCornerPass(tiles);
        }
        lines.push_back(span.End("Alloc T: "));
    }
    {
        CBenchSpan span;
        // No Clear here: the loop above ended with a pass, so the tiles are already in place and
        // only the access is timed.
        for (int i = 0; i < kRepeats; ++i) CellCornerPass(tiles);
        lines.push_back(span.End("Alloc T (NC): "));
    }
    {
        CBenchSpan span;
        for (int i = 0; i < kRepeats; ++i) {
            // The image is made and destroyed within each repetition, so both allocation and
            // release count towards the span.
            auto plain = std::make_unique<CImage32>();
            plain->Resize(side, side);
            for (int y = 0; y < side; y += kLayerTileSide)
                for (int x = 0; x < side; x += kLayerTileSide) plain->PixelSet(x, y, kGreen);
        }
        lines.push_back(span.End("Alloc P (Pixel): "));
    }
    {
        CBenchSpan span;
        for (int i = 0; i < kRepeats; ++i) {
            auto plain = std::make_unique<CImage32>();
            plain->Resize(side, side);
            plain->Fill(kMagenta);
        }
        lines.push_back(span.End("Alloc P (Fill): "));
    }
    tiles.Free();
    return lines;
}

std::vector<std::string> RunLineBench(int side) {
    CImageTile32 tiles;
    CImage32 plain;
    tiles.Resize(side, side);
    plain.Resize(side, side);
    // Filled untimed, so the first span does not pay for the system's first touch of the pages.
    plain.Fill(kClear);
    std::vector<std::string> lines;
    lines.push_back(LineSpan("Line T: ", tiles, side, 255));
    lines.push_back(LineSpan("Line P: ", plain, side, 255));
    // The translucent rows should not start on the opaque red left by the first pass; the plain
    // image is reset below for the same reason.
    tiles.Clear();
    lines.push_back(LineSpan("Line T (A): ", tiles, side, 5));
    plain.Fill(kClear);
    lines.push_back(LineSpan("Line P (A): ", plain, side, 5));
    return lines;
}

} // namespace kiln
