#pragma once
// The rows of an 8-bit tiled image as the row-cached scan-line fill reads them: each row is
// copied out of its tiles once, in bands of 64 rows on first use, and kept until the wrapper
// goes. The gap-closing search fills its closed line-art mask through it, so every row is
// taken out of the tiles once however often the fill passes over it. The image must not change
// while the wrapper lives.
#include "core/image/image_tile.h"

#include <cstdint>
#include <vector>

namespace kiln {

class CBucketFastWrapper {
public:
    static constexpr int kBandRows = 64;

    explicit CBucketFastWrapper(const CImageTile8& image);
    ~CBucketFastWrapper();
    CBucketFastWrapper(const CBucketFastWrapper&) = delete;
    CBucketFastWrapper& operator=(const CBucketFastWrapper&) = delete;

    int Width() const { return m_image.Width(); }
    int Height() const { return m_rowCount; }
    // Row y's values at their own positions; null outside the image, and null (with Failed
    // set) for a row whose buffer could not be allocated. The flag is not used.
    const TBpp8* CacheLine(int row, bool flag);
    bool Failed() const { return m_failed; }

private:
    const CImageTile8& m_image;
    int m_rowCount;
    // One buffer per image row, null until its band is read.
    std::vector<TBpp8*> m_rows;
    bool m_failed = false;
};

} // namespace kiln
