/*
 * Turns two typed sizes, each in its own unit, into a new canvas and shows where it lies against
 * the old page. CUnitSizeManager holds the sizes in pixels, CanvasOnPage places the canvas by the
 * anchor, and Preview scales that to the thumbnail. The draw methods compute everything from the
 * current state at each call, so they have to be called again after an edit.
 */
#include "app/projects/canvas_size_model.h"

#include "core/base/rect_fit.h"
#include "core/image/opaque_colours.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr int kCell = kAnchorBoxSide / 3;
constexpr uint8_t kFrameOpacity = 128;

// A one-pixel outline, each pixel blended once even at the corners.
void FrameBox(CImage32* image, const NRECT& r, TBpp32 colour) {
    if (r.width <= 0 || r.height <= 0) return;
    const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    image->DrawXLine(r.x, right, r.y, colour, kFrameOpacity);
    if (bottom != r.y) image->DrawXLine(r.x, right, bottom, colour, kFrameOpacity);
    // The rows already hold the corners, so the columns run only between them; a box two pixels
    // high has nothing left to draw.
    if (r.height > 2) {
        image->DrawYLine(r.x, r.y + 1, bottom - 1, colour, kFrameOpacity);
        if (right != r.x) image->DrawYLine(right, r.y + 1, bottom - 1, colour, kFrameOpacity);
    }
}

int Scaled(int pixels, double scale) {
    return int(pixels * scale + 0.5);
}

} // namespace

int AnchorAt(int x, int y) {
    // Negatives are refused before dividing, because -5 / 20 is 0 and would pick the first cell.
    // With cells of 20, the point (45, 25) gives 2 + 1 * 3 = 5.
    if (x < 0 || y < 0 || x >= 3 * kCell || y >= 3 * kCell) return -1;
    return x / kCell + y / kCell * 3;
}

NRECT CanvasOnPage(int oldWidth, int oldHeight, int newWidth, int newHeight, int anchor) {
    // For a page 100 wide and a canvas 60 wide, x is 0, 50 - 30 = 20 or 100 - 60 = 40 by column. A
    // canvas 140 wide, centred, gives 50 - 70 = -20: it starts left of the page.
    const int column = anchor % 3, row = anchor / 3;
    const int x = column == 0 ? 0 : column == 1 ? oldWidth / 2 - newWidth / 2 : oldWidth - newWidth;
    const int y = row == 0 ? 0 : row == 1 ? oldHeight / 2 - newHeight / 2 : oldHeight - newHeight;
    return NRECT(x, y, newWidth, newHeight);
}

CCanvasSizeModel::CCanvasSizeModel() {
    m_sizes.Init(&widthEdit, &unitX, &heightEdit, &unitY);
    m_sizes.Set(CUnitSizeManager::UnitPixel, CUnitSizeManager::UnitPixel, 512, 512, m_dpi);
}

void CCanvasSizeModel::Load(int width, int height, int dpi) {
    // Kept at 1 or more because FollowAspect and Preview divide by the page's sides.
    m_pageWidth = std::max(width, 1);
    m_pageHeight = std::max(height, 1);
    m_dpi = dpi > 0 ? dpi : 600;
    m_sizes.Set(CUnitSizeManager::UnitPixel, CUnitSizeManager::UnitPixel, width, height, m_dpi);
}

NRECT CanvasThumbnailSize(int pageWidth, int pageHeight) {
    return FitRect(kCanvasPreviewWidth, kCanvasPreviewHeight, pageWidth, pageHeight);
}

void CCanvasSizeModel::WidthKeyUp(const std::wstring& text) {
    widthEdit.shown = text;
    m_sizes.OnWidthKeyUp(m_dpi);
    FollowAspect(true);
}

void CCanvasSizeModel::HeightKeyUp(const std::wstring& text) {
    heightEdit.shown = text;
    m_sizes.OnHeightKeyUp(m_dpi);
    FollowAspect(false);
}

void CCanvasSizeModel::FollowAspect(bool fromWidth) {
    if (!aspect) return;
    // The cast keeps the fraction: on a 300 x 200 page a width of 150 gives a height of 100, where
    // whole-number division would give 0.
    if (fromWidth)
        m_sizes.SetY(double(m_pageHeight) / m_pageWidth * Width(), m_dpi);
    else
        m_sizes.SetX(double(m_pageWidth) / m_pageHeight * Height(), m_dpi);
}

void CCanvasSizeModel::SelectUnitX(int unit) {
    unitX.index = unit;
    m_sizes.OnSelectUnitX(m_dpi);
}

void CCanvasSizeModel::SelectUnitY(int unit) {
    unitY.index = unit;
    m_sizes.OnSelectUnitY(m_dpi);
}

void CCanvasSizeModel::PickAnchor(int x, int y) {
    if (const int picked = AnchorAt(x, y); picked >= 0) anchor = picked;
}

TCanvasPreview CCanvasSizeModel::Preview() const {
    const NRECT size = CanvasThumbnailSize(m_pageWidth, m_pageHeight);
    // Each side has its own scale, since the thumbnail's sides are whole pixels and may not keep
    // the page's exact proportions.
    const double scaleX = double(size.width) / m_pageWidth, scaleY = double(size.height) / m_pageHeight;
    const NRECT thumbnail(kCanvasPreviewWidth / 2 - size.width / 2,
                          kCanvasPreviewHeight / 2 - size.height / 2, size.width, size.height);
    // Sizes past any int are clamped; the drawing clips them anyway.
    const auto whole = [](double pixels) { return int(std::clamp(pixels, 0.0, 1e8)); };
    // Placed in page pixels first, then scaled and moved to the thumbnail's corner: at a scale of
    // 0.5 a canvas x of 90 lands 45 pixels right of that corner.
    const NRECT canvas = CanvasOnPage(m_pageWidth, m_pageHeight, whole(Width()), whole(Height()), anchor);
    return {thumbnail, NRECT(thumbnail.x + Scaled(canvas.x, scaleX), thumbnail.y + Scaled(canvas.y, scaleY),
                             Scaled(canvas.width, scaleX), Scaled(canvas.height, scaleY))};
}

void CCanvasSizeModel::DrawAnchor(CImage32* box) const {
    box->Fill(kWhite);
    // Undoes AnchorAt: anchor 5 is column 2, row 1, so its cell starts at (40, 20).
    FrameBox(box, NRECT(anchor % 3 * kCell, anchor / 3 * kCell, kCell, kCell), kRed);
}

void CCanvasSizeModel::DrawPreview(const CImage32& thumbnail, CImage32* box) const {
    box->Fill(kGrey);
    const TCanvasPreview preview = Preview();
    // The corner comes from Preview but the size from the image, so the thumbnail has to be made
    // at CanvasThumbnailSize to line up with the canvas frame.
    box->BltStr(preview.thumbnail.x, preview.thumbnail.y, thumbnail.width, thumbnail.height, &thumbnail);
    const NRECT& canvas = preview.canvas;
    FrameBox(box, canvas, kRed);
    // From 3 pixels a side the inner frame still has at least one pixel each way.
    if (canvas.width >= 3 && canvas.height >= 3)
        FrameBox(box, NRECT(canvas.x + 1, canvas.y + 1, canvas.width - 2, canvas.height - 2), kWhite);
}

} // namespace kiln
