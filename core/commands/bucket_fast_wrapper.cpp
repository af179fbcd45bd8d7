/*
 * Copies rows of a tiled image into flat buffers, one band at a time, and frees them on
 * destruction, so a returned pointer lasts as long as the wrapper.
 */
#include "core/commands/bucket_fast_wrapper.h"

#include "core/image/image_malloc.h"

#include <algorithm>
#include <cstdlib>

namespace kiln {

CBucketFastWrapper::CBucketFastWrapper(const CImageTile8& image)
    : m_image(image), m_rowCount(image.Height()), m_rows(size_t(std::max(0, image.Height())), nullptr) {}

CBucketFastWrapper::~CBucketFastWrapper() {
    for (TBpp8* row : m_rows) std::free(row);
}

const TBpp8* CBucketFastWrapper::CacheLine(int row, bool) {
    if (row < 0 || row >= m_rowCount) return nullptr;
    if (m_rows[size_t(row)]) return m_rows[size_t(row)];
    // The buffers span whole tile columns: a tile row is pushed whole into them.
    const uint64_t bytes = uint64_t(m_image.Cols()) * CImageTile8::kSide;
    // In an image of 150 rows, row 130 gives the band 128 to 149.
    const int top = row / kBandRows * kBandRows, bottom = std::min(m_rowCount, top + kBandRows);
    for (int r = top; r < bottom; ++r) {
        if (m_rows[size_t(r)]) continue;
        auto* buffer = static_cast<TBpp8*>(NImageMalloc(bytes));
        // A row without a buffer stays null and is tried again on a later call; only the requested
        // row sets m_failed.
        if (!buffer) continue;
        m_image.CachePush(buffer, 0, r, m_image.Width());
        m_rows[size_t(r)] = buffer;
    }
    if (!m_rows[size_t(row)]) m_failed = true;
    return m_rows[size_t(row)];
}

} // namespace kiln
