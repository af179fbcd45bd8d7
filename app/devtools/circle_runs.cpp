/*
 * Times fade-table creation and then disc drawing in five pixel formats. Each format function owns
 * one image, hands it to DiscPass with a callable that prepares the record and one that draws, and
 * appends the returned lines. Clearing between passes happens outside the spans. The fast fills
 * share FastTestRows, which works out the row spans and leaves the pixel writing to a callable.
 */
#include "app/devtools/circle_runs.h"

#include "app/devtools/bench_span.h"
#include "core/geometry/distance_table.h"
#include "core/image/dab_box.h"
#include "core/image/fill_circle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kiln {
namespace {

// Cuts the disc into horizontal chords by Pythagoras. For a centre of (10, 10) and radius 5, row 7
// gives d = 25 - 9 = 16 and s = 4, so the span handed on runs from 6 to 14.
template <class TImage, class DrawSpan>
bool FastTestRows(TImage* image, double x, double y, double radius, DrawSpan drawSpan) {
    TClipFillInfo box;
    // The null test must come first, since the image's size is read for the box. On false nothing
    // has been drawn.
    if (!image || !DabBox(x, y, radius, image->Width(), image->Height(), box)) return false;
    const double width = image->Width();
    for (int row = box.y; row < box.y + box.h; ++row) {
        const double d = radius * radius - (row - y) * (row - y);
        // The box may hold rows that only touch the circle or miss it; skipping them also keeps a
        // negative value away from the square root.
        if (d <= 0.0) continue;
        const double s = std::sqrt(d);
        const double right = x + s, left = x - s;
        // Compared as reals: an end in (-1, 0) would truncate to column 0.
        if (right < 0.0 || left >= width) continue;
        // Both ends are clamped to the image before they become integers. After the test above
        // neither is negative, so the conversion rounds down.
        drawSpan(left < 0.0 ? 0 : int(left), int(std::min(right, width)), row);
    }
    return true;
}

// Fields not set here keep the record's defaults, which the callers then change as their pass
// needs.
template <class TPixel> CCircleInfo<TPixel> Disc(TPixel color) {
    CCircleInfo<TPixel> info;
    info.color = color;
    return info;
}

// One pass: a fresh record per disc, prepared inside the timed loop as a brush would.
template <class TImage, class Prepare, class Draw>
std::string DiscPass(std::string_view label, TImage& image, const TCircleBenchSizes& sizes, Prepare prepare,
                     Draw draw) {
    CBenchSpan span;
    for (int i = 0; i < sizes.discs; ++i) {
        CCircleInfo<typename TImage::PixelType> info;
        // The callable receives a default record and has to set everything the pass depends on;
        // nothing carries over from the disc before.
        prepare(info);
        // With the defaults the last disc, i = 49, is centred at 1000 + 50 x 49 = 3450 and reaches
        // 3950, so the whole row of discs stays inside the 5000 image.
        const double c = sizes.first + sizes.step * i;
        draw(&image, c, c, sizes.radius, &info);
    }
    return span.End(label);
}

// The core's dabs take a mask; the passes draw without one.
template <class TDab> auto Unmasked(TDab dab) {
    // Adapts a dab that takes a mask to the five arguments DiscPass supplies. The generic
    // parameters let the same wrapper serve each pixel format, and the function is captured by
    // value so the lambda can outlive this call.
    return [dab](auto* image, double x, double y, double r, const auto* info) {
        dab(image, nullptr, 0, 0, x, y, r, info);
    };
}

template <class TPixel> auto Switches(TPixel color, bool antialias, bool fade) {
    // Captured by copy because the lambda is used after this function has returned. The record is
    // overwritten first, so the switches must be set after it.
    return [=](CCircleInfo<TPixel>& info) {
        info = Disc(color);
        info.antialias = antialias;
        info.fade = fade;
    };
}

std::string FadeTablePass(std::string_view label, double radius) {
    CBenchSpan span;
    // The table is released with free as soon as it is made, so the span covers creation and
    // release together and only one table exists at a time.
    for (int i = 0; i < 50; ++i) std::free(CDistanceTable::CreateFadeTable(radius, 255, 1.0));
    return span.End(label);
}

void Circle64(std::vector<std::string>& lines, const TCircleBenchSizes& sizes) {
    constexpr TBpp64 kBlack = Bpp64(65535, 0, 0, 0);
    CImageTile64 image;
    image.Resize(sizes.side, sizes.side);
    lines.push_back(
        DiscPass("Circle 64 (NA): ", image, sizes, Switches(kBlack, false, false), Unmasked(FillCircleAA64)));
    // Cleared after the span has ended, so the cost is not in the line and the next pass starts
    // without the discs of the last one.
    image.Clear();
    lines.push_back(
        DiscPass("Circle 64 (AA): ", image, sizes, Switches(kBlack, true, false), Unmasked(FillCircleAA64)));
    image.Clear();
    lines.push_back(
        DiscPass("Circle 64 (AB): ", image, sizes, Switches(kBlack, false, true), Unmasked(FillCircleAA64)));
    image.Clear();
    lines.push_back(DiscPass("Circle 64 (AB/MT): ", image, sizes, Switches(kBlack, false, true),
                             Unmasked(FillCircleAA64_MT)));
    image.Clear();
    // The fast fills have no mask parameters, so they are passed directly instead of through
    // Unmasked.
    lines.push_back(DiscPass(
        "Circle 64 (FastTest): ", image, sizes, [&](auto& info) { info = Disc(kBlack); },
        &FillCircle64Fast_Test));
    image.Free();
}

void Circle16(std::vector<std::string>& lines, const TCircleBenchSizes& sizes) {
    constexpr TBpp16 kFull = Bpp16(65535);
    CImageTile16 image;
    image.Resize(sizes.side, sizes.side);
    lines.push_back(
        DiscPass("Circle 16 (NA): ", image, sizes, Switches(kFull, false, false), Unmasked(FillCircleAA16)));
    image.Clear();
    lines.push_back(
        DiscPass("Circle 16 (AA): ", image, sizes, Switches(kFull, true, false), Unmasked(FillCircleAA16)));
    image.Clear();
    lines.push_back(
        DiscPass("Circle 16 (AB): ", image, sizes, Switches(kFull, false, true), Unmasked(FillCircleAA16)));
    image.Clear();
    // Labelled AA although it fades like the pass before: the label is kept so logs compare.
    lines.push_back(DiscPass("Circle 16 (AA/MT): ", image, sizes, Switches(kFull, false, true),
                             Unmasked(FillCircleAA16_MT)));
    image.Free();
}

void Circle32(std::vector<std::string>& lines, const TCircleBenchSizes& sizes) {
    constexpr TBpp32 kBlack = Bpp32(0xFF000000u);
    CImageTile32 image;
    image.Resize(sizes.side, sizes.side);
    lines.push_back(
        DiscPass("Circle 32 (NA): ", image, sizes, Switches(kBlack, false, false), Unmasked(FillCircleAA32)));
    // Drawn over the discs of the pass before.
    lines.push_back(
        DiscPass("Circle 32 (AA): ", image, sizes, Switches(kBlack, true, false), Unmasked(FillCircleAA32)));
    image.Clear();
    lines.push_back(
        DiscPass("Circle 32 (AB): ", image, sizes, Switches(kBlack, false, true), Unmasked(FillCircleAA32)));
    image.Clear();
    lines.push_back(DiscPass("Circle 32 (AB/MT): ", image, sizes, Switches(kBlack, false, true),
                             Unmasked(FillCircleAA32_MT)));
    image.Clear();
    lines.push_back(DiscPass(
        "Circle 32 (FastTest): ", image, sizes, [&](auto& info) { info = Disc(kBlack); },
        &FillCircle32Fast_Test));
    image.Free();
}

void Circle8(std::vector<std::string>& lines, const TCircleBenchSizes& sizes) {
    constexpr TBpp8 kFull = Bpp8(255);
    // Prepares records that raise pixels to a level instead of blending. The inner lambda copies
    // both arguments, as it is called after the outer one has returned.
    auto above = [&](bool antialias, uint8_t opacity) {
        return [=](CCircleInfo<TBpp8>& info) {
            info = Disc(kFull);
            info.antialias = antialias;
            info.maxMode = true;
            info.opacity = opacity;
        };
    };
    // Only maxMode differs between the two fast passes; it selects DrawXLineAbove or DrawXLine in
    // FillCircle8Fast_Test. The opacity stays at the record's default.
    auto fast = [&](bool on) {
        return [=](CCircleInfo<TBpp8>& info) {
            info = Disc(kFull);
            info.maxMode = on;
        };
    };
    CImageTile8 image;
    image.Resize(sizes.side, sizes.side);
    lines.push_back(
        DiscPass("Circle 8 (NA): ", image, sizes, Switches(kFull, false, false), Unmasked(FillCircleAA8)));
    // Drawn over the discs of the pass before.
    lines.push_back(
        DiscPass("Circle 8 (AA): ", image, sizes, Switches(kFull, true, false), Unmasked(FillCircleAA8)));
    image.Clear();
    lines.push_back(
        DiscPass("Circle 8 (MT): ", image, sizes, Switches(kFull, true, false), Unmasked(FillCircleAA8_MT)));
    image.Clear();
    lines.push_back(DiscPass("Circle 8 (Test): ", image, sizes, Switches(kFull, true, false),
                             Unmasked(&FillCircleAA8_Test)));
    image.Clear();
    lines.push_back(DiscPass("Circle 8 (Abo): ", image, sizes, above(true, 32), Unmasked(FillCircleAA8)));
    image.Clear();
    lines.push_back(
        DiscPass("Circle 8 (Test/Abo): ", image, sizes, above(true, 32), Unmasked(&FillCircleAA8_Test)));
    image.Clear();
    lines.push_back(DiscPass("Circle 8 (Test Fade): ", image, sizes, Switches(kFull, true, true),
                             Unmasked(&FillCircleAA8_Test)));
    image.Clear();
    lines.push_back(DiscPass("Circle 8 (FastTest Abo): ", image, sizes, fast(true), &FillCircle8Fast_Test));
    image.Clear();
    lines.push_back(DiscPass("Circle 8 (FastTest): ", image, sizes, fast(false), &FillCircle8Fast_Test));
    image.Free();
}

void Circle1(std::vector<std::string>& lines, const TCircleBenchSizes& sizes) {
    // One preparation serves all three passes, so their times differ by the fill function alone.
    const auto on = Switches(Bpp1(1), true, false);
    CImageTile1 image;
    image.Resize(sizes.side, sizes.side);
    lines.push_back(DiscPass("Circle 1: ", image, sizes, on, Unmasked(FillCircle1)));
    image.Clear();
    // FillCircle1Fast takes no mask, unlike its two neighbours.
    lines.push_back(DiscPass("Circle 1 (Fast): ", image, sizes, on, FillCircle1Fast));
    image.Clear();
    lines.push_back(DiscPass("Circle 1 (MT): ", image, sizes, on, Unmasked(FillCircle1_MT)));
    image.Free();
}

} // namespace

bool FillCircle64Fast_Test(CImageTile64* image, double x, double y, double radius,
                           const CCircleInfo<TBpp64>* info) {
    // A null record ends the call here, before the lambda can read its colour. A null image is
    // caught in FastTestRows, before the lambda is ever called.
    return info && FastTestRows(image, x, y, radius, [&](int l, int r, int row) {
               image->DrawXLine(l, r, row, info->color, 65535);
           });
}

bool FillCircle32Fast_Test(CImageTile32* image, double x, double y, double radius,
                           const CCircleInfo<TBpp32>* info) {
    return info && FastTestRows(image, x, y, radius, [&](int l, int r, int row) {
               image->DrawXLine(l, r, row, info->color, 255);
           });
}

bool FillCircle8Fast_Test(CImageTile8* image, double x, double y, double radius,
                          const CCircleInfo<TBpp8>* info) {
    // The mode is tested once per row, not per pixel.
    return info && FastTestRows(image, x, y, radius, [&](int l, int r, int row) {
               if (info->maxMode)
                   image->DrawXLineAbove(l, r, row, info->color, info->opacity);
               else
                   image->DrawXLine(l, r, row, info->color, info->opacity);
           });
}

bool FillCircleAA8_Test(CImageTile8* image, CImageTile8* mask, int maskX, int maskY, double x, double y,
                        double radius, const CCircleInfo<TBpp8>* info) {
    TClipFillInfo box;
    if (!image || !info || !DabBox(x, y, radius, image->Width(), image->Height(), box)) return false;
    // A record of its own, so its fade table is freed when the dab ends.
    CFillLineInfo<TBpp8> line;
    // The box must be filled by DabBox before it is passed on. It is also declared ahead of the
    // record, so it outlives it.
    line.Init(info, &box, x, y, radius);
    // The whole height of the box goes through in one call on this thread.
    FillCircleRows<true>(image, mask, maskX, maskY, line, box.y, box.y + box.h);
    return true;
}

std::vector<std::string> RunCircleBench(const TCircleBenchSizes& sizes) {
    std::vector<std::string> lines;
    // Only the labels use whole numbers; the tables get the real radius. A radius of 7.5 prints 7
    // and 30, while the tables are made for 7.5 and 30.
    const int small = int(sizes.radius), large = int(sizes.radius * 4);
    lines.push_back(FadeTablePass("AB Tbl " + std::to_string(small) + ": ", sizes.radius));
    lines.push_back(FadeTablePass("AB Tbl " + std::to_string(large) + ": ", sizes.radius * 4));
    lines.push_back("");
    Circle64(lines, sizes);
    // Each format is preceded by an empty line, the 64-bit one by the push above. In all 33 lines
    // come back: 2 for tables, 26 for passes and 5 empty.
    for (auto* pass : {&Circle16, &Circle32, &Circle8, &Circle1}) {
        lines.push_back("");
        pass(lines, sizes);
    }
    return lines;
}

} // namespace kiln
