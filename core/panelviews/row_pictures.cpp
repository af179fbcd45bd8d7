/*
 * Tracks which horizontal bands of a list surface need recomposing and presents just those. A
 * paint sets the geometry, collects marks, merges them into bands, rebuilds these row by row and
 * presents them. The bands are kept from merging to presenting, and the whole-surface flag stays
 * set until a paint has been presented.
 */
#include "core/panelviews/row_pictures.h"

#include "core/panelviews/panel_surface.h"

#include <algorithm>
#include <cstring>

namespace kiln {

void CRowBands::Clear() {
    m_whole = true;
    m_marked.clear();
}

// Ranges may reach outside the surface, as a half-scrolled row does; they are clipped when merged.
// Empty ones are dropped.
void CRowBands::MarkRows(int y0, int y1) {
    if (y0 < y1) m_marked.emplace_back(y0, y1);
}

void CRowBands::BeginBands(int width, int height, int rowHeight, int count, int scroll) {
    // Rebuilding divides by the row height, so it must not be 0.
    rowHeight = std::max(rowHeight, 1);
    if (width != m_width || height != m_height || rowHeight != m_rowHeight || count != m_count ||
        scroll != m_scroll)
        m_whole = true;
    m_width = width;
    m_height = height;
    m_rowHeight = rowHeight;
    m_count = count;
    m_scroll = scroll;
    m_shown = ShownRows(scroll, rowHeight, count, height);
}

std::vector<std::pair<int, int>> CRowBands::MergedBands(const CImage32& surface) {
    std::vector<std::pair<int, int>> bands;
    if (m_whole) {
        bands.emplace_back(0, surface.height);
    } else {
        for (auto [y0, y1] : m_marked) {
            y0 = std::max(y0, 0);
            y1 = std::min(y1, surface.height);
            if (y0 < y1) bands.emplace_back(y0, y1);
        }
        std::sort(bands.begin(), bands.end());
        std::vector<std::pair<int, int>> merged;
        for (const auto& band : bands) {
            // Sorted by start, a band needs comparing with the last merged one only. Touching
            // bands join as well: [0, 20) and [20, 40) become [0, 40).
            if (!merged.empty() && band.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, band.second);
            else
                merged.push_back(band);
        }
        bands.swap(merged);
    }
    // Marks last for one paint, and a whole repaint uses them up too.
    m_marked.clear();
    m_bands = bands;
    return bands;
}

void CRowBands::CopyRow(CImage32& surface, int yy, const CImage32* picture, int pictureRow,
                        TBpp32 background) {
    TBpp32* row = surface.PixelAddressNC(0, yy);
    // The picture is tested first because pictureRow can be negative when there is none, as above
    // the first row with a negative scroll. A picture of another width is not copied, since memcpy
    // takes a full surface row.
    if (picture && picture->width == surface.width && pictureRow < picture->height)
        std::memcpy(row, picture->PixelAddressNC(0, pictureRow), size_t(surface.width) * sizeof(TBpp32));
    else
        std::fill_n(row, surface.width, background);
}

void CRowBands::PresentBands(const CImage32& surface, CViewWindow* window, int x, int y) {
    if (window != m_window || x != m_windowX || y != m_windowY) {
        // The window holds nothing of this surface there yet.
        m_bands.assign(1, {0, surface.height});
        m_window = window;
        m_windowX = x;
        m_windowY = y;
    }
    for (const auto& [y0, y1] : m_bands) {
        const NRECT area(0, y0, surface.width, y1 - y0);
        DisplaySurface(window, surface, x, y, area);
    }
    m_whole = false;
}

} // namespace kiln
