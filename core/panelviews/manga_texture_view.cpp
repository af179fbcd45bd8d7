/*
 * Draws a folder's patterns as a thumbnail grid, a list or a catalogue grid, and tiles the active
 * one over a separate preview. Drawing a grid also records its columns and rows, which GridIndex
 * and UpdateScrollbar read afterwards, so a grid has to be drawn again after a change of mode,
 * width or patterns before hit tests match it. List mode needs no such record, since its rows have
 * a fixed height. A press moves the active index, but the list and the preview change only when
 * UpdateView and UpdateTexturePreview are called.
 */
#include "core/panelviews/manga_texture_view.h"

#include "core/image/blt_info.h"
#include "core/image/opaque_colours.h"
#include "core/image/stretch.h"
#include "core/panelviews/scroll_bar_fit.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr TBpp32 kLight = Bpp32(0xFFE8E8E8);
constexpr TBpp32 kCellLight = Bpp32(0xFFE0E0E0);
constexpr int kNormalCell = 50;
constexpr int kListRow = 25;
constexpr int kCatalogueCell = 25;

void BlendOn(CImage32& dst, int x, int y, const CImage32& src) {
    CBltInfo<TBpp32> info;
    info.op = BltNormal;
    dst.Blt(&info, x, y, &src);
}

// The picture under its own size of checker, then the picture over it.
void DrawOnChecker(CImage32& surface, int x, int y, const CImage32& picture, TBpp32 light, int period) {
    surface.FillChecker(x, y, picture.width, picture.height, kWhite, light, period, 0, 0);
    BlendOn(surface, x, y, picture);
}

// Tiles dst from its top-left with the source's pixels, each handed to put(x, y, source pixel).
template <class Source, class Put> void RepeatSourceOver(CImage32* dst, const Source* src, Put put) {
    if (!dst || !src) return;
    for (int y = 0; y < dst->height; ++y) {
        const int sy = y % src->height;
        for (int x = 0; x < dst->width; ++x) put(x, y, src->PixelGet(x % src->width, sy));
    }
}

} // namespace

// Reads thumbnail and loop, so both have to be in place first.
void CTextureInfo::UpdateListImage() {
    CImage32 corner(100, 100);
    // Clears to transparent first, so that a loop picture smaller than 100 x 100 leaves no stray
    // pixels in the average.
    corner.Fill(TBpp32{0, 0, 0, 0});
    corner.Blt(0, 0, &loop);
    listImage.Resize(25, 25);
    Stretch32(&listImage, &thumbnail, 0, 0, 25, 25, StretchAverage, nullptr);
    tileImage.Resize(25, 25);
    // 100 to 25 pixels averages each 4 x 4 block into one.
    Stretch32(&tileImage, &corner, 0, 0, 25, 25, StretchAverage, nullptr);
}

CMangaTextureView::CMangaTextureView() : m_surface(8, 8), m_preview(8, 8) {}

void CMangaTextureView::Initialize(CScrollBarField* bar, int top, std::vector<CTextureInfo>* patterns) {
    m_bar = bar;
    Initialize(top, patterns);
}

// Keeps the scroll bar bound by an earlier call, and the active index too; UpdateTexturePreview
// drops that index if the new patterns are fewer.
void CMangaTextureView::Initialize(int top, std::vector<CTextureInfo>* patterns) {
    m_top = top;
    m_patterns = patterns;
}

// Changes the mode alone: columns and rows still describe the last grid drawn until UpdateView
// runs.
void CMangaTextureView::SetMode(int m) {
    if (m >= kModeNormal && m <= kModeCatalogue) m_mode = m;
}

int CMangaTextureView::BarPos() const {
    return ScrollBarPos(m_bar);
}

int CMangaTextureView::OnResize(int listW, int listH, int previewW, int previewH) {
    // Both surfaces take their sizes first, because the preview is tiled to its new size and the
    // scroll bar is fitted to the new list height.
    m_surface.Resize(listW, listH);
    m_preview.Resize(previewW, previewH);
    UpdateTexturePreview();
    UpdateScrollbar();
    return 0;
}

void CMangaTextureView::UpdateScrollbar() {
    if (m_mode == kModeList)
        FitScrollBar(m_bar, PatternCount(), kListRow, m_surface.height);
    else
        FitScrollBar(m_bar, m_rows, m_mode == kModeNormal ? kNormalCell : kCatalogueCell, m_surface.height);
    ForceScrollBar(m_bar);
}

void CMangaTextureView::SetActiveIndex(int i) {
    // The hover frame goes away with a new selection and returns with the next mouse move.
    m_hover = -1;
    m_active = i >= 0 && i < PatternCount() ? i : -1;
}

void CMangaTextureView::SetOnIndex(int i) {
    if (i == -1 || (i >= 0 && i < PatternCount())) m_hover = i;
}

void CMangaTextureView::ClearIndex() {
    m_hover = m_active = -1;
}

void CMangaTextureView::UpdateView(CViewWindow* window) {
    m_checker.Fill(m_surface, kWhite, kLight, 5);
    if (m_mode == kModeList)
        UpdateViewList();
    else
        UpdateViewGrid(m_mode == kModeNormal ? kNormalCell : kCatalogueCell);
    DisplaySurface(window, m_surface, 0, m_top);
}

void CMangaTextureView::UpdateViewGrid(int cell) {
    const int w = m_surface.width, p = BarPos();
    // The place of pattern i; a row ends when the cell after next would reach the width.
    std::vector<std::pair<int, int>> places;
    int x = 0, y = 0;
    // Stands if no row gets filled: all patterns then share one row.
    m_columns = PatternCount();
    for (int i = 0; i < PatternCount(); ++i) {
        places.push_back({x, y});
        // At width 200 with 50-pixel cells, x = 100 gives 100 + 100 >= 200, so the row ends after
        // 3 cells; at width 201 a fourth fits.
        if (x + 2 * cell >= w) {
            if (y == 0) m_columns = i + 1;
            x = 0;
            y += cell;
        } else {
            x += cell;
        }
    }
    // Taken from the last cell's place, so a last row that is exactly full adds no empty one;
    // without patterns it is still 1.
    m_rows = places.empty() ? 1 : places.back().second / cell + 1;
    for (int i = 0; i < PatternCount(); ++i) {
        const auto [cx, cy] = places[size_t(i)];
        // Skips cells scrolled out of sight: with the bar at 120, the 50-pixel row at y 50 ends at
        // -20 and is left out, while the row at 100 still shows 30 pixels.
        if (cy - p + cell < 0 || cy - p > m_surface.height) continue;
        if (cell == kNormalCell)
            DrawThumb(m_surface, cx, cy - p, Pattern(i));
        else
            DrawThumbPart(m_surface, cx, cy - p, Pattern(i));
    }
    // Used after all cells are drawn, so no neighbour covers a frame. The index is checked here
    // because hover and active may be -1 or older than the pattern vector.
    const auto frame = [&](int i, uint8_t opacity, bool inner) {
        if (i < 0 || i >= PatternCount()) return;
        const auto [cx, cy] = places[size_t(i)];
        const int t = cy - p;
        DrawFrameEdges(&m_surface, cx, t, cx + cell - 1, t + cell - 1, kRed, opacity);
        if (inner) DrawFrameEdges(&m_surface, cx + 1, t + 1, cx + cell - 2, t + cell - 2, kRed, opacity);
    };
    frame(m_hover, 128, false);
    frame(m_active, 196, true);
}

void CMangaTextureView::DrawThumb(CImage32& surface, int x, int y, const CTextureInfo& info) {
    DrawOnChecker(surface, x, y, info.thumbnail, kCellLight, 6);
}

void CMangaTextureView::DrawThumbPart(CImage32& surface, int x, int y, const CTextureInfo& info) {
    DrawOnChecker(surface, x, y, info.tileImage, kCellLight, 6);
    DrawFrameEdges(&surface, x, y, x + 25, y + 25, kBlack, 128);
}

void CMangaTextureView::UpdateViewList() {
    const int w = m_surface.width, e = std::max(w - 1, 1);
    for (int i = 0; i < PatternCount(); ++i) {
        const int r = kListRow * i - BarPos();
        // When this fill reports failure, the row's tint, pictures, name and frame are skipped as
        // well.
        if (!m_surface.Fill(0, r, w, kListRow, kWhite)) continue; // opaque on opaque: a plain store
        // The active tint wins, so a row that is both active and hovered shows no hover tint.
        if (i == m_active)
            m_surface.Fill(0, r, w, kListRow, Bpp32(0xFF80C4F7), 128);
        else if (i == m_hover)
            m_surface.Fill(0, r, w, kListRow, Bpp32(0xFF80C4F7), 24);
        const CTextureInfo& info = Pattern(i);
        DrawOnChecker(m_surface, 0, r, info.listImage, kLight, 4);
        DrawOnChecker(m_surface, 27, r, info.tileImage, kLight, 4);
        DrawFrameEdges(&m_surface, 27, r, 51, r + 24, kBlack, 128);
        m_text.Draw(&m_surface, info.fileName, 60, r + 6, 13, i == m_active, kBlack);
        // The bottom edge at r + 25 is the next row's first line; that row paints over it and
        // draws its own top edge there.
        DrawFrameEdges(&m_surface, 0, r, e, r + 25, Bpp32(0xFF808080));
    }
}

int CMangaTextureView::GridIndex(int x, int v, int cell) const {
    const int c = x / cell, r = v / cell;
    if (c >= m_columns || r >= m_rows) return -1;
    // Cells after the last pattern in its row pass the column and row limits and are turned away
    // by the count.
    const int64_t k = c + int64_t(m_columns) * r;
    return k < 0 || k >= PatternCount() ? -1 : int(k);
}

int CMangaTextureView::OnIndex(int x, int y) const {
    const int v = y - m_top + BarPos();
    if (m_mode == kModeNormal) return GridIndex(x, v, kNormalCell);
    if (m_mode == kModeCatalogue) return GridIndex(x, v, kCatalogueCell);
    // Division truncates toward zero, so v from -24 to -1 still gives row 0. Lower values would
    // give negative rows such as -2, and this check answers -1 for them.
    if (v < -(kListRow - 1)) return -1;
    const int k = v / kListRow;
    return k >= PatternCount() ? -1 : k;
}

CTextureUpdate CMangaTextureView::OnMouseDown(int x, int y, TButtonType button) {
    const int k = OnIndex(x, y);
    if (k == -1 || button != ButtonLeft) return {};
    // Tested before the selection is touched: a first press on pattern 4 answers {1, 4}, a second
    // one {2, 0}.
    if (k == m_active) return {2, 0};
    SetActiveIndex(k);
    return {1, k};
}

int CMangaTextureView::OnMouseMove(int x, int y, TButtonType) {
    m_hover = OnIndex(x, y);
    return 0;
}

CTextureUpdate CMangaTextureView::OnMouseUp(int, int, TButtonType) {
    return {};
}

void CMangaTextureView::UpdateTexturePreview() {
    if (m_active >= PatternCount()) m_active = -1;
    // The checker is laid afresh each time because the pattern is composited over it; otherwise
    // the previous pattern would show through transparent parts.
    m_preview.FillChecker(kWhite, kLight, 5);
    if (m_active != -1) GetLoopImg(&m_preview, &Pattern(m_active).loop);
    DrawFrameEdges(&m_preview, 0, 0, std::max(m_preview.width - 1, 1), std::max(m_preview.height - 1, 1),
                   kBlack, 128);
}

void CMangaTextureView::GetLoopImg(CImage32* dst, const CImage32* src) {
    RepeatSourceOver(dst, src, [dst](int x, int y, TBpp32 s) { dst->PixelSetDA(x, y, s, 255); });
}

void CMangaTextureView::GetLoopImg(CImage32* dst, const CImage8* src) {
    RepeatSourceOver(dst, src, [dst](int x, int y, TBpp8 s) {
        // Zero density is skipped and leaves the checker or picture beneath as it is.
        if (s.v) dst->PixelSetDA(x, y, kBlack, s.v);
    });
}

void CMangaTextureView::GetLoopImg(CImage32* dst, const CImage1* src) {
    RepeatSourceOver(dst, src, [dst](int x, int y, TBpp1 s) {
        // Just the lowest bit of the value counts; a clear one leaves the destination pixel alone.
        if (s.v & 1) dst->PixelSetDA(x, y, kBlack, 255);
    });
}

} // namespace kiln
