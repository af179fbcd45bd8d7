#pragma once
// The parameters of one blit and of one span fill, one record type per destination pixel type.
// Plain values, copied by value; callers set the operation, opacity and colours after
// construction.
#include "core/image/blt_type.h"
#include "core/base/nrect.h"
#include "core/image/pixel_types.h"

#include <cstdint>

namespace kiln {

template <class Pixel> struct CBltInfo {
    TBltType op = BltCopy;
    typename Pixel::Channel opacity = typename Pixel::Channel(ChannelMax(Pixel{}));
    // Source pixels equal to it in every byte are passed over by BltColorKey.
    Pixel keyColor{};
    // The colour painted where the source is a coverage (1-, 8- or 16-bit source).
    Pixel paintColor{};
    // Read by no kernel; kept so that the fields stay in their usual order.
    Pixel spareColor{};
    // BltMismatchMask compares the source against this colour, whatever the destination type;
    // a tolerance of 1 or less asks for an exact match of all four bytes.
    TBpp32 matchColor{};
    int32_t tolerance = 1;
    // Which per-thread row buffer of the two images the rectangle blit uses: -1 selects buffer
    // 0, workers of a parallel run pass their own slot 0..11. A slot an image does not have
    // makes its rows unavailable, so nothing is written.
    int32_t cacheIndex = -1;
    // Grown by every row a rectangle blit writes, never cleared by it.
    NRECT updated{0, 0, 0, 0};
};

// Span fill operations; a fill kernel that does not list an operation writes nothing.
enum TFillOp : int32_t {
    FillCopy = 0,
    FillNormal = 1,
    FillNormalDA = 2,
    FillAnd = 3,
    FillOr = 4,
    FillXor = 5,
    FillMax = 6,
};

template <class Pixel> struct CFillInfo {
    TFillOp op = FillCopy;
    typename Pixel::Channel opacity = typename Pixel::Channel(ChannelMax(Pixel{}));
    // For 1-bit fills only bit 0 counts.
    Pixel color{};
};

} // namespace kiln
