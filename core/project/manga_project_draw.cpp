// CMangaProjectView: the project window's thumbnail view. Each row is one opening of the book,
// the binding line down the middle of the view; page pictures sit left and right of it by their
// page numbers, labelled below, and the pointer selects, opens and drags them.
#include "core/project/manga_project_view.h"

#include "core/base/numeric.h"
#include "core/engine/text_render.h"
#include "core/image/draw_line.h"
#include "core/image/opaque_colours.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/scroll_bar_fit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace kiln {

namespace {

constexpr TBpp32 kViewGrey = Bpp32(0xFF808080u);
constexpr TBpp32 kBandGrey = Bpp32(0xFFE0E0E0u);
constexpr TBpp32 kLabelGrey = Bpp32(0xFFA0A0A0u);
constexpr int kLabelSize = 12;

// A cross over a covered page, each stroke doubled one pixel across its run.
void DrawCross(CImage32* surface, int x, int y, int tw, int th) {
    const auto stroke = [surface](int x1, int y1, int x2, int y2) {
        DrawLine(surface, x1, y1, x2, y2, kRed, 255);
        // A steep stroke is doubled to the right and a flat one downwards, so the copy lies beside
        // the first line and not along it.
        const bool tall = std::abs(y2 - y1) >= std::abs(x2 - x1);
        DrawLine(surface, x1 + (tall ? 1 : 0), y1 + (tall ? 0 : 1), x2 + (tall ? 1 : 0), y2 + (tall ? 0 : 1),
                 kRed, 255);
    };
    // The ends sit one pixel inside the picture, so the shifted copy still ends within its last
    // column or row.
    stroke(x + 1, y + 1, x + tw - 2, y + th - 2);
    stroke(x + tw - 2, y + 1, x + 1, y + th - 2);
}

} // namespace

bool CMangaProjectView::IsThumbSize(int size) {
    return std::find(std::begin(kThumbSizes), std::end(kThumbSizes), size) != std::end(kThumbSizes);
}

// Odd page numbers go left when `dir` is 0 and right otherwise. With a surface 400 wide and a
// picture 80 wide, the left page starts at 200 - 3 - 80 = 117 and ends at 196, and the right one
// starts at 204, which leaves three free pixels on both sides of the binding line at 200.
int CMangaProjectView::PageLeft(int i, int tw) const {
    const int c = surface.width / 2;
    const int odd = (begin + i) % 2;
    if (odd < 0) return c;
    const bool left = (odd == 1) == (dir == 0);
    return left ? c - 3 - tw : c + 4;
}

// A spread is not covered itself, even when its neighbour is a spread too.
bool CMangaProjectView::PageCovered(int i) const {
    if (i < 0 || i >= Count() || pages[size_t(i)].spread) return false;
    const int neighbour = NeighborIndex(i);
    return neighbour >= 0 && pages[size_t(neighbour)].spread;
}

// A pair is written in the order it has on screen, so both of its pages give the same text: pages
// 2 and 3 read "3/2" when `dir` is 0 and "2/3" otherwise.
std::wstring CMangaProjectView::PageLabel(int i) const {
    const int number = begin + i;
    const int neighbour = NeighborIndex(i);
    if (!SpreadLayer(i) || neighbour < 0) return std::to_wstring(number);
    const std::wstring own = std::to_wstring(number), other = std::to_wstring(begin + neighbour);
    const bool startsRow = neighbour > i;
    return (dir == 0) == startsRow ? other + L"/" + own : own + L"/" + other;
}

// Later tests override earlier ones: a page with its number hidden and also disabled ends up grey,
// not red.
TBpp32 CMangaProjectView::LabelColor(int i) const {
    if (i < 0 || i >= Count()) return kBlack;
    const CMangaPage& page = pages[size_t(i)];
    TBpp32 colour = kBlack;
    if (page.Exists() && nombre && !page.hasComicGuide) colour = kRed;
    if (page.nombrePos == 3) colour = kRed;
    if (page.nombreDisabled) colour = kLabelGrey;
    return colour;
}

// Only the pointer is kept, so the bar must stay alive while the view uses it.
void CMangaProjectView::Initialize(CScrollBarField* bar, int top) {
    scrollBar = bar;
    viewTop = top;
}

void CMangaProjectView::OnResize(int w, int h) {
    // A size of 0 becomes 1. If the resize fails the surface is freed, and UpdateView then draws
    // nothing.
    if (!surface.Resize(std::max(w, 1), std::max(h, 1))) surface.Free();
    FitScrollBar(scrollBar, LayerNum(), thumbSize, h);
    ForceScrollBar(scrollBar);
}

int CMangaProjectView::BarPos() const {
    return ScrollBarPos(scrollBar);
}

void CMangaProjectView::Wheel(int steps) {
    if (!scrollBar || !scrollBar->Enabled()) return;
    // One step scrolls a quarter of a row.
    ForceSetScrollBar(scrollBar, BarPos() + steps * (thumbSize / 4));
}

// Draws the rows from top to bottom and, on the way, stores in each page's `rect` where its
// picture landed. OnMouseMove finds pages by these rectangles, so they are as current as the last
// call of this method.
void CMangaProjectView::UpdateView() {
    if (!surface.OwnsPixels()) return;
    const int w = surface.width, c = w / 2, box = TruncToInt(thumbSize * 0.92);
    surface.Fill(kViewGrey);
    CTextRender text;
    text.SetFont(TextRenderDefaultGui);
    text.SetCharSize(kLabelSize);
    int row = 0;
    bool rowStart = true;
    CImage32 picture;
    for (int i = 0; i < Count(); ++i) {
        CMangaPage& page = pages[size_t(i)];
        // Cleared first, so a page that is not drawn this time cannot be hit at its old place.
        page.rect.SetNull();
        const int top = row * thumbSize - BarPos();
        const int v = top + thumbSize / 2;
        // The band is filled once, before the row's first page; filling it again for the second
        // would wipe out the first picture.
        if (rowStart) {
            surface.Fill(0, top, w, thumbSize, kBandGrey);
            DrawFrameEdges(&surface, 0, top, w - 1, top + thumbSize - 1, kBlack);
            rowStart = false;
        }
        int th = box;
        // The picture is fetched only for a row that passes the surface test, so the other rows
        // cost no thumbnail work.
        if (surface.FillTest(0, top, w, thumbSize) && GetPageThumb(i, &picture)) {
            const int tw = picture.width;
            th = picture.height;
            const int x = PageLeft(i, tw), y = v - th / 2;
            uint8_t opacity = 255;
            if (dragging && i == dragSource)
                opacity = 128;
            else if (dragging && i == hoverPage)
                opacity = 96;
            surface.Blt(x, y, &picture, opacity);
            if (i == currentPage) {
                DrawFrameEdges(&surface, x - 1, y - 1, x + tw, y + th, kRed, 168);
                DrawFrameEdges(&surface, x - 2, y - 2, x + tw + 1, y + th + 1, kRed, 168);
            } else if (i == hoverPage && !dragging) {
                surface.Fill(x, y, tw, th, kRed, 24);
            }
            const bool covered = PageCovered(i);
            if (covered) {
                surface.Fill(x, y, tw, th, kBlack, 32);
                DrawCross(&surface, x, y, tw, th);
            }
            page.rect.Set(x, y, tw, th);
            if (!covered) {
                const int number = begin + i;
                int labelX = x + tw + 5;
                if (x < c) {
                    // A left page has its label outside the picture, so the start is moved back by
                    // a guessed text width: 14 pixels for page 12, 28 if it is a spread.
                    const int estimate = number < 10 ? 10 : number < 100 ? 14 : 18;
                    labelX = x - estimate * (page.spread ? 2 : 1);
                }
                NRECT drawn;
                text.SetColor(LabelColor(i));
                const std::wstring label = PageLabel(i);
                text.DrawString(&surface, label.c_str(), labelX, y + th - 10, &drawn, true);
            }
        }
        // An odd number closes a row. With `begin` at 1, page 1 has the first row alone and pages
        // 2 and 3 share the next.
        if ((begin + i) % 2 == 1) {
            for (const int shift : {0, -TruncToInt(th * 0.35), TruncToInt(th * 0.35)})
                DrawLine(&surface, c, v - 3 + shift, c, v + 3 + shift, kBlack, 128);
            ++row;
            rowStart = true;
        }
    }
    // Drawn after all the rows so that it lies on top, centred on the pointer: opaque with a
    // shadow over another page, half transparent where there is none to drop on.
    if (dragging && hoverPage != dragSource && GetPageThumb(dragSource, &picture)) {
        const int gx = mouseX - picture.width / 2, gy = mouseY - picture.height / 2;
        if (hoverPage != -1) {
            surface.Fill(gx + 3, gy + 3, picture.width, picture.height, kBlack, 96);
            surface.Blt(gx, gy, &picture);
        } else {
            surface.Blt(gx, gy, &picture, 128);
        }
    }
}

void CMangaProjectView::OnMouseDown(int x, int y) {
    // Brings `hoverPage` up to the point of the press before it is used as selection and drag
    // source.
    OnMouseMove(x, y);
    buttonDown = true;
    if (hoverPage != -1) {
        currentPage = hoverPage;
        dragSource = hoverPage;
    }
    UpdateView();
}

void CMangaProjectView::OnMouseMove(int x, int y) {
    mouseX = x;
    mouseY = y;
    // A press belonging to the double click may have left a drag source; without this reset the
    // next move could start a drag.
    if (doubleClicked) {
        doubleClicked = false;
        dragging = false;
        dragSource = -1;
    }
    hoverPage = -1;
    // Searched from the last page back, so where rectangles overlap the page drawn later wins.
    for (int i = Count() - 1; i >= 0; --i)
        if (!pages[size_t(i)].rect.IsNull() && pages[size_t(i)].rect.Inside(x, y)) {
            hoverPage = i;
            break;
        }
    // A drag starts when the pointer leaves the pressed page, even for empty space, and lasts
    // until the release. Small movements within the page remain a click.
    if (dragSource != -1 && dragSource != hoverPage) dragging = true;
}

void CMangaProjectView::OnMouseUp(bool* moved) {
    *moved = false;
    // A release over empty space or over the source page drops the drag without moving anything.
    // The move comes before the reset below, which clears `dragSource`.
    if (dragging && hoverPage != -1 && hoverPage != dragSource) {
        MovePage(dragSource, hoverPage);
        *moved = true;
    }
    dragSource = -1;
    dragging = false;
    buttonDown = false;
}

// Returns the page found by the last mouse move, -1 for none. The flag takes effect at the next
// OnMouseMove.
int CMangaProjectView::OnDoubleClick() {
    doubleClicked = true;
    return hoverPage;
}

void CMangaProjectView::ResetMousePos() {
    // Only the hover state goes; a drag in progress keeps its source.
    hoverPage = -1;
    mouseX = mouseY = -1;
}

} // namespace kiln
