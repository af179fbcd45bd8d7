// CMangaProjectView: the page thumbnails, read from the page documents without their pixels,
// and the pictures the project window draws for pages and slots.
#include "core/project/manga_project_view.h"

#include "core/base/numeric.h"
#include "core/base/parallel.h"
#include "core/base/path_text.h"
#include "core/base/rect_fit.h"
#include "core/fileio/wqd_document_info.h"
#include "core/fileio/wqd_thumb.h"
#include "core/image/stretch.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace kiln {

namespace {

// The side of the square a thumbnail is fitted into: a little smaller than the view's cell.
int ThumbBox(int thumbSize) {
    return TruncToInt(thumbSize * 0.92);
}

} // namespace

void CMangaProjectView::SetThumbnail(CMangaPage* page, const CImage32* image) {
    page->thumbSource.Copy(*image);
    const int box = ThumbBox(thumbSize);
    const NRECT fit = FitRect(box, box, image->width, image->height);
    if (page->thumb.Resize(fit.width, fit.height))
        Stretch32(&page->thumb, image, 0, 0, page->thumb.width, page->thumb.height, StretchAverage, nullptr);
}

void CMangaProjectView::UpdateThumbnail(int i, bool* missing) {
    CMangaPage* page = Page(i);
    if (!page || !page->Exists()) return;
    const std::filesystem::path path = WidePath(PagePath(i));
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        page->filename.clear();
        *missing = true;
        return;
    }
    CImage32 thumb;
    thumb.Free();
    int width = 1, height = 1;
    if (OpenWQMThumb(&thumb, path, &width, &height)) {
        // A document saved without a thumbnail keeps the picture the page had.
        if (thumb.OwnsPixels()) SetThumbnail(page, &thumb);
        page->pageWidth = width;
        page->pageHeight = height;
    }
    CWQDDocumentInfo info;
    if (OpenWQMDocumentInfo(path, &info)) {
        page->hasComicGuide = info.comicGuideCount == 1;
        if (info.comicGuideCount > 0) page->comicGuide = info.comicTemplate;
        page->pageDpi = info.dpi;
    }
}

void CMangaProjectView::UpdateThumbnail(bool* missing) {
    // The pages read their documents side by side on the worker pool: each item touches only
    // its own page and its own flag, and the caller waits for all of them.
    struct TItem {
        CMangaProjectView* view;
        int index;
        bool missing;
    };
    std::vector<TItem> items;
    items.reserve(size_t(Count()));
    std::vector<void*> work;
    work.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i) {
        items.push_back({this, i, false});
        work.push_back(&items.back());
    }
    NRun(
        [](void* param) {
            int slot = 0, batch = 0, sequence = 0;
            auto* item = static_cast<TItem*>(GetParallelFuncParam(param, slot, batch, sequence));
            item->view->UpdateThumbnail(item->index, &item->missing);
        },
        work, nullptr);
    for (const TItem& item : items)
        if (item.missing) *missing = true;
}

void CMangaProjectView::UpdateThumb() {
    for (CMangaPage& page : pages) {
        if (!page.thumbSource.OwnsPixels()) continue;
        const CImage32 source(page.thumbSource);
        SetThumbnail(&page, &source);
    }
}

bool CMangaProjectView::GetPageThumb(int i, CImage32* out) const {
    if (i < 0 || i >= Count()) return false;
    const CMangaPage& page = pages[size_t(i)];
    // A page whose document gave no thumbnail shows a blank page, still something to click.
    const bool hasThumb = page.thumb.width > 2 && page.thumb.height > 2;
    if (page.Exists() && hasThumb) {
        out->Copy(page.thumb);
    } else {
        const int box = std::max(ThumbBox(thumbSize), 3);
        const double pw = std::max(PixelWidth(), 1), ph = std::max(PixelHeight(), 1);
        if (pw > ph)
            out->Resize(box, std::max(TruncToInt(box * ph / pw), 3));
        else
            out->Resize(std::max(TruncToInt(box * pw / ph), 3), box);
        if (page.Exists())
            out->Fill(Bpp32(0xFFFFFFFFu));
        else
            out->FillChecker(Bpp32(0xFFFFFFFFu), Bpp32(0xFFE8E8E8u), 8);
    }
    const TBpp32 black = Bpp32(0xFF000000u);
    out->Fill(0, 0, out->width, 1, black);
    out->Fill(0, out->height - 1, out->width, 1, black);
    out->Fill(0, 1, 1, out->height - 2, black);
    out->Fill(out->width - 1, 1, 1, out->height - 2, black);
    return true;
}

} // namespace kiln
