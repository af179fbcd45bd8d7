#include "core/image/blt_str_p.h"

#include "core/image/blt_str_rows.h"

namespace kiln {

bool BltStrP(const CBltInfo<TBpp32>* info, CImage32* dst, double dx, double dy, double dw, double dh,
             CImageTile32& src, double sx, double sy, double sw, double sh) {
    TBpp32* buffer = info->cacheIndex == -1 ? src.MainCache() : src.CacheMT(info->cacheIndex, 0);
    const bool skipable = SkipableOp(info->op);
    const TClipBltStrInfo r{sx, sy, sw, sh, dx, dy, dw, dh, 0, 0};
    return BltStrRows(info, dst, TClipSize{src.Width(), src.Height()}, r, [&](int y, int x, int w) {
        if (skipable && !src.IsLineColored(x, y, w)) return static_cast<const TBpp32*>(nullptr);
        return static_cast<const TBpp32*>(src.CachePush(buffer, x, y, w));
    });
}

} // namespace kiln
