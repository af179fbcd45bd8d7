// Construction of the cells of CHalftoneData.
#include "core/filters/halftone_data.h"

#include "core/image/circle_info.h"

#include <cmath>
#include <cstdint>

namespace kiln {

namespace {

// The oversampled circle of the large dot cells on a plain 1-bit image. Pixels well inside are
// ink and pixels with no corner inside are left alone; rim pixels count S x S samples and are
// ink from half coverage. False, drawing nothing, for a radius outside (0, 2000] or a circle off
// the image.
bool FillCellCircle(CImage1* image, double cx, double cy, double r, const CCircleInfo<TBpp1>* info) {
    if (!(r > 0) || r > 2000) return false;
    int x0 = int(std::trunc(cx - r)), y0 = int(std::trunc(cy - r));
    int x1 = x0 + int(std::trunc(2 * r + 2)), y1 = y0 + int(std::trunc(2 * r + 2));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image->width);
    y1 = std::min(y1, image->height);
    if (x0 >= x1 || y0 >= y1) return false;
    const int64_t S = info->subSamples;
    const int64_t inner = int64_t(std::trunc(8 * (r - 2))), outer = int64_t(std::trunc(8 * r));
    const int64_t rim = int64_t(std::trunc(double(S) * r));
    const int64_t cx8 = int64_t(std::trunc(8 * cx)), cy8 = int64_t(std::trunc(8 * cy));
    const int64_t cxS = int64_t(std::trunc(double(S) * cx)), cyS = int64_t(std::trunc(double(S) * cy));
    auto sampled = [&](int x, int y) {
        int64_t inside = 0, samples = 0;
        for (int64_t sy = 0; sy < S; sy += info->subStepY) {
            for (int64_t sx = 0; sx < S; sx += info->subStepX) {
                const int64_t X = S * x - cxS + sx, Y = S * y - cyS + sy;
                inside += X * X + Y * Y < rim * rim;
                ++samples;
            }
        }
        return samples > 0 && inside * 255 / samples >= 128;
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            bool ink;
            if (r <= 3) {
                ink = sampled(x, y);
            } else {
                const int64_t X8 = 8 * int64_t{x} - cx8, Y8 = 8 * int64_t{y} - cy8;
                if (X8 * X8 + Y8 * Y8 < inner * inner) {
                    ink = true;
                } else {
                    int corners = 0;
                    for (const int64_t X : {X8, X8 + 8})
                        for (const int64_t Y : {Y8, Y8 + 8}) corners += X * X + Y * Y < outer * outer;
                    if (corners == 0) continue;
                    ink = corners == 4 || sampled(x, y);
                }
            }
            if (ink) image->PixelSet(x, y, info->color);
        }
    }
    return true;
}

// Work images 0 .. n x n - 1 of n x n pixels, image k holding k ink pixels: each adds the unset
// pixel nearest the cell centre (farthest with fromCorners, never the centre pixel itself),
// the first in row order on ties.
std::vector<CImage1> GrowCells(int n, bool fromCorners) {
    std::vector<CImage1> images(size_t(n) * size_t(n));
    CImage1 current(n, n);
    current.Fill(false);
    const double centre = n / 2.0;
    for (CImage1& image : images) {
        image.Copy(current);
        int bestX = -1, bestY = -1;
        double best = fromCorners ? 0.0 : INFINITY;
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                if (current.PixelGet(col, row).v) continue;
                const double dx = col + 0.5 - centre, dy = row + 0.5 - centre, d = dx * dx + dy * dy;
                if (fromCorners ? d > best : d < best) {
                    best = d;
                    bestX = col;
                    bestY = row;
                }
            }
        }
        if (bestX >= 0) current.PixelSet(bestX, bestY, TBpp1{1});
    }
    return images;
}

} // namespace

void CHalftoneData::CreateCircle(int n) {
    if (n * n < 256)
        CreateCircle_2(n);
    else
        CreateCircle_1(n);
    InterporateCells();
}

void CHalftoneData::CreateCircle_2(int n) {
    const int area = n * n;
    // Levels 0..127 grow a dot from the centre, 128..255 grow ink in from the corners.
    const std::vector<CImage1> dots = GrowCells(n, false);
    for (int j = 0; j < 128; ++j) cells[size_t(j)].Copy(dots[size_t(j * area / 128)]);
    const std::vector<CImage1> holes = GrowCells(n, true);
    for (int j = 0; j < 128; ++j) cells[size_t(128 + j)].Copy(holes[size_t(j * area / 128)]);
}

void CHalftoneData::CreateCircle_1(int n) {
    CCircleInfo<TBpp1> info;
    info.color = TBpp1{1};
    info.subSamples = 20;
    info.subStepX = info.subStepY = 1;
    const double area = double(n) * double(n);
    // The circle whose coverage is nearest to each of 128 steps; ties keep the smaller circle.
    double nearest[128];
    for (double& d : nearest) d = INFINITY;
    CImage1 circle(n, n);
    for (int i = 0; i < 1024; ++i) {
        circle.Fill(false);
        FillCellCircle(&circle, n / 2.0 + 0.25, n / 2.0 + 1.0 / 6.0,
                       (i / 1023.0) * 0.5 * std::sqrt(2.0) * 1.1 * n, &info);
        const double coverage = InkCount(circle) / area;
        for (int j = 0; j < 128; ++j) {
            const double d = std::fabs(coverage - j / 127.0);
            if (d < nearest[j]) {
                nearest[j] = d;
                cells[size_t(j)].Copy(circle);
            }
        }
    }
    // The upper half is the lower half inverted: a white dot shrinking in a solid cell.
    for (int i = 128; i < 256; ++i) {
        CImage1& cell = cells[size_t(i)];
        cell.Copy(cells[size_t(255 - i)]);
        for (int y = 0; y < n; ++y) {
            uint8_t* row = cell.PixelAddressY(y);
            for (int64_t i = 0; i < cell.bytesPerLine; ++i) row[i] = uint8_t(~row[i]);
        }
    }
}

void CHalftoneData::CreateLines(int n, bool alongY) {
    n = std::max(n, 2);
    const int area = n * n;
    for (int i = 0; i < 256; ++i) {
        CImage1& cell = cells[size_t(i)];
        cell.Resize(n, n);
        cell.Fill(false);
        if (i == 0) continue;
        // The first pixels in visiting order while fewer than (level's hundredth + 1) of the
        // cell are set: whole lines, then the start of the next one.
        const int target = i * 100 / 256;
        int count = 0;
        while (count < area && count * 100 / area <= target) ++count;
        const int whole = count / n, rest = count % n;
        if (alongY) {
            cell.Fill(0, 0, whole, n, TBpp1{1});
            cell.Fill(whole, 0, 1, rest, TBpp1{1});
        } else {
            cell.Fill(0, 0, n, whole, TBpp1{1});
            cell.Fill(0, whole, rest, 1, TBpp1{1});
        }
    }
    cells[255].Fill(true);
    InterporateCells();
}

} // namespace kiln
