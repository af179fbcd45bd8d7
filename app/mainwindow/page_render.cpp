/*
 * Composites a page into a 32-bit or an 8-bit tile image and answers the depth it filled, or 0
 * when it made no picture. RenderPage picks the image by depth, and Render turns the choice into
 * rasterizer options and takes either the bounds of the active selection or the whole page. A
 * requested resize comes last, on the finished picture. The tile type is a template parameter, so
 * both depths share one path and part only where the operation or the rasterizer call differs.
 */
#include "app/mainwindow/page_render.h"

#include "app/document/debug_log.h"
#include "core/base/rect_fit.h"
#include "core/engine/force_resolution.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_select.h"
#include "core/engine/raster_fast.h"
#include "core/geometry/stretch_tile.h"
#include "core/image/blt_rect.h"

#include <algorithm>
#include <string>

namespace kiln {

namespace {

template <class Tile> constexpr int kDepth = std::is_same_v<Tile, CImageTile32> ? 32 : 8;

// The timing line of one composite, when there is a log to take it.
class CRenderTimer {
public:
    explicit CRenderTimer(CDebugLog* log) : m_log(log) {
        if (m_log) m_log->BeginProc();
    }
    void End(const wchar_t* kind, int depth) const {
        if (m_log) m_log->EndProc(std::wstring(L"Rasterize ") + kind + L" " + std::to_wstring(depth) + L": ");
    }

private:
    CDebugLog* m_log;
};

CRasterizeOption RenderOption(const CMangaEngine& page, const TRasterizeChoice& choice) {
    CRasterizeOption option;
    // A page with the checkerboard takes the zero pixel as its background in place of its own
    // bgColor.
    option.background = page.checkerBG ? Bpp32(0) : page.bgColor;
    option.ignoreColor = choice.forceBlackWhite;
    option.halftoneGray = choice.ignoreHalftone;
    option.folderId = -1;
    return option;
}

// The rectangle is in the source's coordinates and lands at 0, 0 of the target: one at 40, 30 of
// 100 by 50 fills columns 0 to 99 and rows 0 to 49.
template <class Tile> bool Blt(TBltType op, Tile& dst, auto& src, const NRECT& from) {
    CBltInfo<typename Tile::PixelType> info;
    info.op = op;
    return BltRect(&info, dst, 0, 0, src, from.x, from.y, from.width, from.height);
}

// The page rows of the selection's bounds composited, the bounds cut out of them and what the
// selection leaves out cleared: transparent in colour, no ink in density.
template <class Tile>
bool RenderSelected(CMangaEngine& page, CRasterizeOption& option, CImageTile8& mask, Tile& image,
                    TProgressCallback progress, CDebugLog* log) {
    const NRECT r = mask.AllocatedRectDetail();
    Tile composite;
    CRenderTimer timer(log);
    // The composite has the page's full size although only the rows of the bounds are rasterized,
    // so the bounds can be used on it unshifted. With y 30 and height 50, rows 30 to 79 are made.
    if (!composite.Resize(page.width, page.height) ||
        !page.rasterPart->Rasterize(&composite, &option, r.y, r.height, progress))
        return false;
    timer.End(L"Part", kDepth<Tile>);
    if (!image.Resize(r.width, r.height)) return false;
    Blt(BltCopy, image, composite, r);
    // Runs after the copy, as it works on the pixels already in the image, and uses the same
    // rectangle so that mask and picture line up.
    Blt(kDepth<Tile> == 32 ? BltEraseOutside : BltSubInverse, image, mask, r);
    return true;
}

template <class Tile>
bool RenderWhole(CMangaEngine& page, CRasterizeOption& option, bool multiThread, Tile& image,
                 TProgressCallback progress, CDebugLog* log) {
    if (!image.Resize(page.width, page.height)) return false;
    CRenderTimer timer(log);
    bool made;
    // The flag counts only here; a selection is composited by the page's rasterPart whatever it
    // says.
    if (multiThread) {
        if constexpr (kDepth<Tile> == 32)
            made = RasterizeFast(&image, nullptr, &page, &option, progress);
        else
            made = RasterizeFast(nullptr, &image, &page, &option, progress);
    } else {
        made = page.rasterPart->Rasterize(&image, &option, 0, page.height, progress);
    }
    timer.End(multiThread ? L"MT" : L"ST", kDepth<Tile>);
    return made;
}

// The picture fitted into the box with its aspect kept, each side at least 1, by area average
// (the nearest pixel from twice the size on).
template <class Tile> bool FitInto(Tile& image, int boxWidth, int boxHeight) {
    ForceResolution(boxWidth, boxHeight);
    const NRECT fit = FitRect(boxWidth, boxHeight, image.Width(), image.Height());
    // A picture of 1000 by 2 in a box 100 wide would be 0.2 high, so the limit keeps the tile from
    // having no rows.
    const int width = std::max(1, fit.width), height = std::max(1, fit.height);
    Tile fitted;
    if (!fitted.Resize(width, height)) return false;
    if constexpr (kDepth<Tile> == 32)
        Stretch32Tile(&fitted, &image, 0, 0, width, height, StretchAverage, nullptr);
    else
        Stretch8Tile(&fitted, &image, 0, 0, width, height, StretchAverage, nullptr);
    const NRECT whole(0, 0, width, height);
    fitted.Optimize(&whole);
    // The caller's image is replaced only now; if the new tile could not be sized, it still holds
    // the unscaled picture.
    image.Swap(fitted);
    return true;
}

template <class Tile>
bool Render(CMangaEngine& page, const TRasterizeChoice& choice, bool multiThread, Tile& image,
            TProgressCallback progress, CDebugLog* log) {
    CRasterizeOption option = RenderOption(page, choice);
    CMangaSelect* select = page.ActiveSelect();
    // A selection whose mask has nothing allocated counts as no selection, so the whole page is
    // rendered.
    const bool selected = select && !select->m_image.AllocatedRect().IsNull();
    const bool made = selected ? RenderSelected(page, option, select->m_image, image, progress, log)
                               : RenderWhole(page, option, multiThread, image, progress, log);
    return made && (!choice.resize || FitInto(image, choice.width, choice.height));
}

} // namespace

int RenderPage(CMangaEngine& page, const TRasterizeChoice& choice, bool multiThread, CImageTile32& image32,
               CImageTile8& image8, TProgressCallback progress, CDebugLog* log) {
    if (choice.depth == 32) return Render(page, choice, multiThread, image32, progress, log) ? 32 : 0;
    if (choice.depth == 8) return Render(page, choice, multiThread, image8, progress, log) ? 8 : 0;
    return 0;
}

} // namespace kiln
