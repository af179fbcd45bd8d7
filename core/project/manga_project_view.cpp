/*
 * Keeps the page list in order and works out how pages pair into openings of the bound book.
 * Pairing rests on LayerPos: NeighborIndex compares its rows, and SpreadLayer and UpdateSpreadPage
 * ask NeighborIndex. A row depends on index and begin, so reordering can give a page another
 * partner, and MovePage therefore settles the spread marks last. Pointers returned by Page point
 * into the vector and do not survive a change of the list.
 */
#include "core/project/manga_project_view.h"

#include "core/base/file_path.h"
#include "core/base/numeric.h"
#include "core/base/path_text.h"
#include "core/base/units.h"

#include <algorithm>

namespace kiln {

std::wstring ProjectPagePath(const std::wstring& projectPath, const std::wstring& filename) {
    // No separator is added here, so the join relies on the folder text ending in one.
    return PathText(GetFileFolder(WidePath(projectPath))) + filename;
}

void CMangaProjectView::InitProject() {
    width = height = 1024.0;
    unitx = unity = 0;
    layerKind = 0;
    dpi = 600;
    type = -1;
    begin = 1;
    dir = 0;
    nombre = true;
    pages.clear();
    InitNombre();
}

void CMangaProjectView::SetPageNum(int n) {
    pages.assign(size_t(std::clamp(n, 0, kMaxPages)), CMangaPage());
}

namespace {

int ToPixels(double value, int unit, int dpi) {
    switch (unit) {
    case 1:
        return TruncToInt(Cm2Pixel(value, dpi));
    case 2:
        return TruncToInt(Inch2Pixel(value, dpi));
    default:
        return TruncToInt(value);
    }
}

} // namespace

int CMangaProjectView::PixelWidth() const {
    return ToPixels(width, unitx, dpi);
}

int CMangaProjectView::PixelHeight() const {
    return ToPixels(height, unity, dpi);
}

CMangaPage* CMangaProjectView::Page(int i) {
    return i >= 0 && i < Count() ? &pages[size_t(i)] : nullptr;
}

CMangaPage* CMangaProjectView::Page() {
    return Page(currentPage);
}

// Compares the text exactly, without normalising case or separators, so callers should pass a path
// built by PagePath or ProjectPagePath.
CMangaPage* CMangaProjectView::Page(const std::wstring& path, int* index) {
    for (int i = 0; i < Count(); ++i)
        if (PagePath(i) == path) {
            if (index) *index = i;
            return &pages[size_t(i)];
        }
    return nullptr;
}

std::wstring CMangaProjectView::PagePath(int i) const {
    if (i < 0 || i >= Count()) return {};
    return ProjectPagePath(projectPath, pages[size_t(i)].filename);
}

bool CMangaProjectView::PageIncluded(const std::wstring& path) const {
    for (int i = 0; i < Count(); ++i)
        if (PagePath(i) == path) return true;
    return false;
}

void CMangaProjectView::Insert(int at, int n) {
    // std::clamp needs its upper bound not below the lower, so the list must not already exceed
    // kMaxPages.
    n = std::clamp(n, 0, kMaxPages - Count());
    at = std::clamp(at, 0, Count());
    pages.insert(pages.begin() + at, size_t(n), CMangaPage());
}

void CMangaProjectView::Insert(int n) {
    const int at = std::clamp(currentPage, 0, Count());
    Insert(at, n);
    currentPage = at;
}

void CMangaProjectView::Remove(int at, int n) {
    // The index stays put because the following pages close up after each erase; once at is past
    // the end, the remaining rounds do nothing.
    for (int k = 0; k < n && Count() > 1; ++k)
        if (at >= 0 && at < Count()) pages.erase(pages.begin() + at);
    currentPage = std::min(currentPage, Count() - 1);
}

void CMangaProjectView::MovePage(int from, int to) {
    if (from < 0 || from >= Count()) return;
    const CMangaPage moved = pages[size_t(from)];
    pages.erase(pages.begin() + from);
    // Clamped after the erase, against the shorter list: moving page 1 of five to 3 gives the
    // order 0, 2, 3, 1, 4.
    to = std::clamp(to, 0, Count());
    pages.insert(pages.begin() + to, moved);
    currentPage = to;
    UpdateSpreadPage();
}

void CMangaProjectView::ResetAllNombre() {
    for (CMangaPage& page : pages) {
        page.nombrePos = CMangaPage::kProjectNombrePos;
        page.ResetNombreAdjust();
    }
}

int CMangaProjectView::LayerPos(int i) const {
    if (i < 0 || i >= Count()) return -1;
    // With begin 1 the first page sits alone: indexes 0, 1, 2 give rows 0, 1, 1. With begin 2 they
    // give 0, 0, 1.
    return (i + (begin & 1)) / 2;
}

int CMangaProjectView::NeighborIndex(int i) const {
    const int row = LayerPos(i);
    if (i - 1 >= 0 && i - 1 < Count() && LayerPos(i - 1) == row) return i - 1;
    if (i + 1 >= 0 && i + 1 < Count() && LayerPos(i + 1) == row) return i + 1;
    return -1;
}

int CMangaProjectView::LayerNum() const {
    const int count = Count();
    if (count == 0) return 0;
    // An odd begin or an odd count adds one row: four pages from number 1 fill rows 0, 1, 1, 2, so
    // 4 / 2 + 1 = 3.
    return count / 2 + (begin % 2 == 1 || count % 2 == 1 ? 1 : 0);
}

int CMangaProjectView::Side(int i) const {
    return ((dir != 0) != ((i + begin) % 2 == 1)) ? 1 : 0;
}

bool CMangaProjectView::SpreadLayer(int i) const {
    if (i < 0 || i >= Count()) return false;
    const int neighbour = NeighborIndex(i);
    return pages[size_t(i)].spread || (neighbour >= 0 && pages[size_t(neighbour)].spread);
}

void CMangaProjectView::UpdateSpreadPage() {
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        if (!pages[size_t(i)].spread) continue;
        const int neighbour = NeighborIndex(i);
        // Going upwards, the earlier page clears its partner's mark before the loop reaches that
        // partner, so the earlier one wins.
        if (neighbour < 0)
            pages[size_t(i)].spread = false;
        else
            pages[size_t(neighbour)].spread = false;
    }
}

} // namespace kiln
