/*
 * Rebuilds the pixels of the tiles in range by choosing a source for each channel. FilterChannelOp
 * hands ForRangeTilesMT a function for one tile, which calls ChannelOpValue four times a pixel; no
 * state passes between pixels, so tiles can run in any order.
 */
#include "core/filters/channel_op.h"

#include "core/filters/range_tiles_mt.h"

namespace kiln {

uint8_t ChannelOpValue(int code, const TBpp32& c, uint8_t own) {
    // The sum is made in int and the division truncates: 10, 20 and 31 give 61 / 3 = 20, and the
    // inverse mean is then 235.
    const auto mean = [&c] { return uint8_t((c.r + c.g + c.b) / 3); };
    switch (code) {
    case ChannelA:
        return c.a;
    case ChannelR:
        return c.r;
    case ChannelG:
        return c.g;
    case ChannelB:
        return c.b;
    case ChannelInvA:
        return uint8_t(255 - c.a);
    case ChannelInvR:
        return uint8_t(255 - c.r);
    case ChannelInvG:
        return uint8_t(255 - c.g);
    case ChannelInvB:
        return uint8_t(255 - c.b);
    case ChannelZero:
        return 0;
    case ChannelFull:
        return 255;
    case ChannelMean:
        return mean();
    case ChannelInvMean:
        return uint8_t(255 - mean());
    default:
        return own;
    }
}

bool FilterChannelOp(const CFilterInfo& info, CImageTile32& image, int alpha, int red, int green, int blue) {
    return ForRangeTilesMT(info, image, [=](CImage32& tile, int, int) {
        for (int y = 0; y < CImageTile32::kSide; ++y) {
            TBpp32* row = tile.PixelAddressNC(0, y);
            for (int x = 0; x < CImageTile32::kSide; ++x) {
                // The four calls read this copy, so red and blue can trade places without one
                // overwriting the other.
                const TBpp32 c = row[x];
                row[x] = TBpp32{ChannelOpValue(blue, c, c.b), ChannelOpValue(green, c, c.g),
                                ChannelOpValue(red, c, c.r), ChannelOpValue(alpha, c, c.a)};
            }
        }
    });
}

} // namespace kiln
