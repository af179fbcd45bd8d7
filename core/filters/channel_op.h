#pragma once
// The ARGB channel operation: each of the four channels of a 32-bit image rebuilt from one of
// twelve sources computed from the pixel as it was (a channel, its inverse, a constant or the
// grey mean). Whole tiles change, transparent pixels included: the selection mask is not read,
// only the info's range picks the tiles. The tiles run on the worker pool.
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

// The sources, in the order of the dialog's choice boxes.
enum TChannelCode : int {
    ChannelA,
    ChannelR,
    ChannelG,
    ChannelB,
    ChannelInvA,
    ChannelInvR,
    ChannelInvG,
    ChannelInvB,
    ChannelZero,
    ChannelFull,
    ChannelMean,
    ChannelInvMean,
    kChannelCodeCount
};

// The value of source code for pixel c; own is returned for a code outside the twelve.
uint8_t ChannelOpValue(int code, const TBpp32& c, uint8_t own);

// Alpha, red, green and blue from the sources named by their codes. False, no pixel changed,
// when a tile of the range could not be allocated.
bool FilterChannelOp(const CFilterInfo& info, CImageTile32& image, int alpha, int red, int green, int blue);

} // namespace kiln
