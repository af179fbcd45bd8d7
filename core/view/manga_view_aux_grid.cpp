// The grid and guide overlays of the canvas: the grid in page space, drawn into the repaint's
// unrotated intermediate image (or the tile-cache path's target), and the page's guide lines in
// window space, turned and mirrored with the page.
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/image/draw_line.h"
#include "core/view/grid_lines.h"
#include "core/view/manga_view.h"

namespace kiln {

namespace {

// Grid lines and guides reach the image by separate routes. DrawGrid and DrawGridGPU differ only
// in the flag they hand to DrawGridInto, which gathers the view's placement, zoom and page data,
// asks GridLines for the lines and draws each with an optional white twin. DrawGuide maps both
// ends of a guide to window pixels itself and needs a page, whereas the grid falls back to a
// default dpi without one.
constexpr TBpp32 kTwinColour = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kGuideColour = Bpp32(0xFF4080FF);

// pos is a column for a vertical run and a row otherwise; from and to span the other axis.
void DrawRun(CImage32* image, bool vertical, int pos, int from, int to, TBpp32 colour, uint8_t opacity) {
    if (vertical)
        image->DrawYLine(pos, from, to, colour, opacity);
    else
        image->DrawXLine(from, to, pos, colour, opacity);
}

} // namespace

void CMangaViewAux::DrawGridInto(CImage32* image, const NRECT* rect, int brushSnapMode, bool cached) const {
    const TRepaintPlacement& placement = m_view->Placement();
    TGridPlacement place;
    place.scale = placement.cz;
    // The origin has to match the target image: the tile-cache path keeps its own, apart from the
    // overlay's.
    place.originX = cached ? placement.gridX : placement.overlayX;
    place.originY = cached ? placement.gridY : placement.overlayY;
    place.zoom = m_view->Info().Zoom();
    place.pageWidth = m_view->PageWidth();
    place.pageHeight = m_view->PageHeight();
    place.dpi = m_view->Page() ? m_view->Page()->Dpi() : CMangaCore::kDefaultDpi;
    place.rect = rect ? *rect : NRECT(0, 0, image->width, image->height);
    place.imageWidth = image->width;
    place.imageHeight = image->height;
    place.cached = cached;
    for (const TGridLine& line : GridLines(m_view->System(), brushSnapMode, place)) {
        DrawRun(image, line.vertical, line.pos, line.from, line.to, line.colour, line.opacity);
        if (!line.twin) continue;
        // The tile-cache form keeps even the twin inside the rectangle.
        const int64_t twin = line.pos + int64_t{1};
        // A twin at Right() or Bottom() already counts as outside: with Right() at 100, a line at
        // 99 is drawn alone and one at 98 gets its twin at 99.
        if (cached && twin >= (line.vertical ? place.rect.Right() : place.rect.Bottom())) continue;
        DrawRun(image, line.vertical, int(twin), line.from, line.to, kTwinColour, line.opacity);
    }
}

void CMangaViewAux::DrawGrid(CImage32* image, const NRECT* rect, int brushSnapMode) const {
    DrawGridInto(image, rect, brushSnapMode, false);
}

void CMangaViewAux::DrawGridGPU(CImage32* image, const NRECT* rect, int brushSnapMode) const {
    DrawGridInto(image, rect, brushSnapMode, true);
}

void CMangaViewAux::DrawGuide(CImage32* image, bool skip) const {
    const CMangaEngine* page = m_view->Page();
    if (skip || !page) return;
    const double W = page->width, H = page->height;
    for (const CMangaGuideData& guide : page->guides) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (guide.dir == 0) {
            // The ends lie one page size beyond the page on both sides: with H = 1000 the line
            // runs from -1000 to 2000.
            m_view->ImageToClient(guide.pos, -H, &x1, &y1);
            m_view->ImageToClient(guide.pos, 2 * H, &x2, &y2);
        } else {
            m_view->ImageToClient(-W, guide.pos, &x1, &y1);
            m_view->ImageToClient(2 * W, guide.pos, &x2, &y2);
        }
        DrawLine(image, x1, y1, x2, y2, kGuideColour, 255);
    }
}

} // namespace kiln
