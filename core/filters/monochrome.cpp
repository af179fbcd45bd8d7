/*
 * Turns a tiled image grey in place, with the grey formula passed as a function pointer.
 * FilterMono converts the info's rectangle into a range of tiles, skips cells with nothing to grey
 * and hands the others to GreyTile. Whole tiles are processed, so within them only the mask limits
 * which pixels change.
 */
#include "core/filters/monochrome.h"

#include "core/geometry/grad_mask.h"
#include "core/image/color_helpers.h"
#include "core/image/pixel_math.h"

namespace kiln {

namespace {

using TGrey = int (*)(const TBpp32&);

void GreyTile(const CFilterInfo& info, CImage32& tile, int left, int top, TGrey grey) {
    for (int y = 0; y < CImageTile32::kSide; ++y) {
        TBpp32* row = tile.PixelAddressNC(0, y);
        for (int x = 0; x < CImageTile32::kSide; ++x) {
            TBpp32& p = row[x];
            if (p.a == 0) continue;
            const int m = GradMaskAt(info.mask, left + x + info.ofsX, top + y + info.ofsY);
            if (m == 0) continue;
            const int g = grey(p);
            if (m == 255) {
                p.r = p.g = p.b = uint8_t(g);
                continue;
            }
            // Grey 100, channel 200 and m = 51 give (5100 + 40800) / 255 = 180.
            auto mix = [g, m](uint8_t c) { return uint8_t(Div255(g * m + c * (255 - m))); };
            p = TBpp32{mix(p.b), mix(p.g), mix(p.r), p.a};
        }
    }
}

bool FilterMono(const CFilterInfo* info, CImageTile32* image, TGrey grey) {
    if (!info || !image) return true;
    int tileX = 0, tileY = 0, columns = 0, rows = 0;
    GetFilterRange(info->rect, &tileX, &tileY, &columns, &rows);
    if (columns <= 0 || rows <= 0) return true;
    int count = 0;
    for (int row = tileY; row < tileY + rows; ++row)
        for (int col = tileX; col < tileX + columns; ++col) {
            // Counted before the skips, so the percentage follows the position in the range.
            ++count;
            if (!image->CellInGrid(col, row)) continue;
            // Tested before the allocation, so empty cells stay without a tile.
            if (!image->Tile(col, row) && image->Flat(col, row) == TBpp32{}) continue;
            CImage32* tile = image->TileAllocNC(col, row);
            if (!tile) continue;
            // Asked before the tile is greyed, so a stop leaves this tile's pixels unchanged.
            if (!CallbackPercent(info->callback, double(count) / (double(columns) * rows) * 100.0))
                return false;
            GreyTile(*info, *tile, col * CImageTile32::kSide, row * CImageTile32::kSide, grey);
        }
    return true;
}

int Luma(const TBpp32& c) {
    // Capped because GreyTile casts to a byte, where 256 would become 0.
    return std::min(ARGB2Y(c), 255);
}

int Mean(const TBpp32& c) {
    return ARGB2Y2(c);
}

} // namespace

bool FilterMonoY(const CFilterInfo* info, CImageTile32* image) {
    return FilterMono(info, image, Luma);
}

bool FilterMonoRGB(const CFilterInfo* info, CImageTile32* image) {
    return FilterMono(info, image, Mean);
}

} // namespace kiln
