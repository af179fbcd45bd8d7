// CNewDocumentModel: the preview of the page to be made (its shape, background and a
// centimetre grid) or of the selected template, and the background swatch.
#include "app/dialogs/new_document_model.h"

#include "core/base/numeric.h"
#include "core/base/rect_fit.h"
#include "core/base/units.h"

namespace kiln {

namespace {

constexpr TBpp32 kPreviewGrey{112, 112, 112, 255};
constexpr TBpp32 kCheckerWhite{255, 255, 255, 255};
constexpr TBpp32 kCheckerGrey{224, 224, 224, 255};
constexpr TBpp32 kGridBlue{255, 0, 0, 255};
constexpr uint8_t kGridOpacity = 64;
// A cell of 8 gives squares of 4 x 4 pixels.
constexpr int kCheckerCell = 8;
// More grid lines than this across the preview cover every pixel column anyway.
constexpr int kMaxGridLines = 1024;

// Lines at start + i x scale for i = 0..count along one axis, each `length` long across it.
template <class DrawLine> void GridLines(int count, int start, double scale, int extent, DrawLine drawLine) {
    if (count < 0) return;
    if (count > kMaxGridLines) {
        for (int p = start; p <= start + extent; ++p) drawLine(p);
        return;
    }
    for (int i = 0; i <= count; ++i) drawLine(TruncToInt(start + i * scale));
}

} // namespace

void CNewDocumentModel::DrawPreview(CImage32* preview) const {
    preview->Resize(kPreviewWidth, kPreviewHeight);
    if (tab == TabSize) {
        DrawSizePreview(preview);
        return;
    }
    preview->Fill(kPreviewGrey);
    if (templateIndex >= 0 && m_templateThumb.OwnsPixels())
        preview->Blt(kPreviewWidth / 2 - m_templateThumb.width / 2,
                     kPreviewHeight / 2 - m_templateThumb.height / 2, &m_templateThumb);
}

void CNewDocumentModel::DrawSizePreview(CImage32* preview) const {
    preview->Fill(kPreviewGrey);
    const int width = TruncToInt(PixelWidth());
    const int height = TruncToInt(PixelHeight());
    const NRECT fit = FitRect(kPreviewWidth, kPreviewHeight, width, height);
    const int left = kPreviewWidth / 2 - fit.width / 2;
    const int top = kPreviewHeight / 2 - fit.height / 2;
    if (alphaIndex == kAlphaColor)
        preview->Fill(left, top, fit.width, fit.height, background);
    else
        preview->FillChecker(left, top, fit.width, fit.height, kCheckerWhite, kCheckerGrey, kCheckerCell, 0,
                             0);

    int dpi = 0;
    if (!Dpi(&dpi)) return;
    // Preview pixels per centimetre of the page.
    const double scale = (width == 0 ? 1.0 : double(fit.width) / width) * dpi / kCmPerInch;
    GridLines(TruncToInt(Pixel2Cm(width, dpi)), left, scale, fit.width,
              [&](int x) { preview->Fill(x, top, 1, fit.height, kGridBlue, kGridOpacity); });
    GridLines(TruncToInt(Pixel2Cm(height, dpi)), top, scale, fit.height,
              [&](int y) { preview->Fill(left, y, fit.width, 1, kGridBlue, kGridOpacity); });
}

void CNewDocumentModel::DrawSwatch(CImage32* swatch) const {
    swatch->Resize(kSwatchWidth, kSwatchHeight);
    if (alphaIndex == kAlphaColor)
        swatch->Fill(background);
    else
        swatch->FillChecker(kCheckerWhite, kCheckerGrey, kCheckerCell);
    constexpr TBpp32 black{0, 0, 0, 255};
    constexpr uint8_t frameOpacity = 128;
    swatch->Fill(0, 0, kSwatchWidth, 1, black, frameOpacity);
    swatch->Fill(0, kSwatchHeight - 1, kSwatchWidth, 1, black, frameOpacity);
    swatch->Fill(0, 1, 1, kSwatchHeight - 2, black, frameOpacity);
    swatch->Fill(kSwatchWidth - 1, 1, 1, kSwatchHeight - 2, black, frameOpacity);
}

} // namespace kiln
