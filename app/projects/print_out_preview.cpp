/*
 * Scales a printer's paper and a page down into one small picture. Initialize works out the paper
 * and page sizes, the scales and the offset; PagePosition and Draw read those without changing
 * them, so Initialize has to succeed first. Draw puts the page on an image of the paper, then
 * copies that onto the checkered surface. Labels stands apart and needs only the printer's info.
 */
#include "app/projects/print_out_preview.h"

#include "core/base/rect_fit.h"
#include "core/base/units.h"
#include "core/image/blt_rect.h"
#include "core/image/draw_line.h"
#include "platform/print_out_info.h"

#include <algorithm>
#include <cstdio>

namespace kiln {

namespace {

constexpr TBpp32 kPrintCheckerLight = Bpp32(0xFFFFFFFFu);
constexpr TBpp32 kPrintCheckerDark = Bpp32(0xFFE8E8E8u);
constexpr TBpp32 kPageFrame = Bpp32(0xFF0000FFu);
constexpr TBpp32 kPaperFrame = Bpp32(0xFF000000u);
constexpr uint8_t kPrintFrameOpacity = 128;
constexpr int kPrintCheckerCell = 8;

// The outline of a w x h picture at (x, y); a side below 2 pixels still gets a line.
void FramePicture(CImage32* image, int x, int y, int w, int h, TBpp32 color) {
    // The far edges are inclusive, hence the minus 1. The vertical lines run between the
    // horizontal ones, since a pixel drawn twice at this opacity would come out stronger.
    const int right = x + std::max(w - 1, 1), bottom = y + std::max(h - 1, 1);
    DrawLine(image, x, y, right, y, color, kPrintFrameOpacity);
    DrawLine(image, x, bottom, right, bottom, color, kPrintFrameOpacity);
    DrawLine(image, x, y + 1, x, bottom - 1, color, kPrintFrameOpacity);
    DrawLine(image, right, y + 1, right, bottom - 1, color, kPrintFrameOpacity);
}

void Copy(CImage32* dst, int x, int y, const CImage32& src) {
    CBltInfo<TBpp32> info;
    info.op = BltCopy;
    // The blit reads its source through row pointers of a mutable image; nothing is written to it.
    BltRect(&info, *dst, x, y, const_cast<CImage32&>(src), 0, 0, src.width, src.height);
}

// A length in centimetres with one decimal and its pixels: "21.0 cm (4961 px)".
std::wstring Length(double cm, int pixels) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.1f cm (%d px)", cm, pixels);
    return text;
}

// One side of the page picture: its share of the paper picture, in doubles so that a page of
// any size neither overflows nor vanishes.
int PageSide(int paperPicture, int printerDpi, int pageDpi, int page, int paper) {
    // The pixel share is corrected for the two resolutions: a 2480 pixel page at 300 dpi on 4960
    // pixels of paper at 600 dpi, with a paper picture 180 wide, gives 180 * 2 * 0.5 = 180, the
    // full width.
    const double side = paperPicture * (double(printerDpi) / pageDpi) * (double(page) / paper);
    return int(std::clamp(side, 1.0, double(CPrintOutPreview::kMaxPageImage)));
}

} // namespace

bool CPrintOutPreview::Initialize(const CPrintOutInfo& info, int pageW, int pageH, int pageDpi) {
    // Tested before any member is written; the paper size and pageDpi are divisors below.
    if (info.pageWidth <= 0 || info.pageHeight <= 0 || info.dpiX <= 0 || info.dpiY <= 0 || pageDpi <= 0)
        return false;
    const NRECT paper = FitRect(kWidth, kHeight, info.pageWidth, info.pageHeight);
    // A very long, narrow paper could shrink to 0 on one side; 1 keeps something to draw.
    m_paperW = std::max(1, paper.width);
    m_paperH = std::max(1, paper.height);
    m_scaleX = double(m_paperW) / info.pageWidth;
    m_scaleY = double(m_paperH) / info.pageHeight;
    m_pageW = PageSide(m_paperW, info.dpiX, pageDpi, pageW, info.pageWidth);
    m_pageH = PageSide(m_paperH, info.dpiY, pageDpi, pageH, info.pageHeight);
    m_offsetX = info.offsetX;
    m_offsetY = info.offsetY;
    return true;
}

void CPrintOutPreview::PagePosition(int placement, int* x, int* y) const {
    // A page larger than the paper gets a negative corner: paper 180 and page 300 give 90 - 150 =
    // -60. Any other placement value uses the printer's offset, scaled from printer pixels to the
    // picture.
    if (placement == PlaceCenter) {
        *x = m_paperW / 2 - m_pageW / 2;
        *y = m_paperH / 2 - m_pageH / 2;
        return;
    }
    *x = int(m_scaleX * m_offsetX);
    *y = int(m_scaleY * m_offsetY);
}

void CPrintOutPreview::Draw(const CImage32& pageImage, int placement, CImage32* surface) const {
    if (surface->width != kWidth || surface->height != kHeight) surface->Resize(kWidth, kHeight);
    surface->FillChecker(kPrintCheckerLight, kPrintCheckerDark, kPrintCheckerCell);
    CImage32 paper;
    // Until Initialize has succeeded the paper width is 0, and only the checker is drawn.
    if (m_paperW <= 0 || !paper.Resize(m_paperW, m_paperH)) return;
    paper.Fill(Bpp32(0xFFFFFFFFu));
    int x = 0, y = 0;
    PagePosition(placement, &x, &y);
    // The page is placed on the paper's own image, not on the surface, so no part of it can land
    // on the checker outside the paper.
    Copy(&paper, x, y, pageImage);
    FramePicture(&paper, x, y, m_pageW, m_pageH, kPageFrame);
    const int px = kWidth / 2 - m_paperW / 2, py = kHeight / 2 - m_paperH / 2;
    Copy(surface, px, py, paper);
    FramePicture(surface, px, py, m_paperW, m_paperH, kPaperFrame);
}

TPrintOutLabels CPrintOutPreview::Labels(const CPrintOutInfo& info) {
    TPrintOutLabels labels;
    labels.paperX = Length(info.pageWidthCm, info.pageWidth);
    labels.paperY = Length(info.pageHeightCm, info.pageHeight);
    // Centimetres need a resolution to divide by; without one the margin reads 0.0 cm and still
    // shows its pixels.
    labels.marginX = Length(info.dpiX > 0 ? Pixel2Cm(info.offsetX, info.dpiX) : 0.0, info.offsetX);
    labels.marginY = Length(info.dpiY > 0 ? Pixel2Cm(info.offsetY, info.dpiY) : 0.0, info.offsetY);
    labels.dpi = std::to_wstring(info.dpiX) + L" dpi";
    return labels;
}

} // namespace kiln
