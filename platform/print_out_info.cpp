#include "platform/print_out_info.h"

#include "core/base/rect_fit.h"
#include "core/base/ui_services.h"
#include "core/base/units.h"
#include "platform/image_view.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace kiln {

namespace {

// Inches per unit of Qt's page measures (QPageSize and QPageLayout name them alike).
template <typename Unit> double InchesPer(Unit unit) {
    switch (unit) {
    case Unit::Millimeter:
        return 1.0 / 25.4;
    case Unit::Point:
        return 1.0 / 72.0;
    case Unit::Pica:
        return 1.0 / 6.0;
    case Unit::Didot:
        return 0.375 / 25.4;
    case Unit::Cicero:
        return 4.5 / 25.4;
    default:
        return 1.0;
    }
}

// The whole device pixels that a length covers, forgiving floating-point noise. Qt's own pixel
// rectangles go through whole points and lose pixels (A4 at 600 dpi would be 4958, not 4960).
int Pixels(double inches, int dpi) {
    return static_cast<int>(std::floor(inches * dpi + 1e-6));
}

} // namespace

bool CPrintOutInfo::GetInfo(QPrinter* printer) {
    const int dpi = printer->resolution();
    if (dpi <= 0) return false;
    const QPageLayout layout = printer->pageLayout();
    const QPageSize size = layout.pageSize();
    QSizeF page = size.definitionSize() * InchesPer(size.definitionUnits());
    if (layout.orientation() == QPageLayout::Landscape) page.transpose();
    const QMarginsF margins = layout.margins() * InchesPer(layout.units());
    dpiX = dpiY = dpi;
    pageWidth = Pixels(page.width(), dpi);
    pageHeight = Pixels(page.height(), dpi);
    offsetX = Pixels(margins.left(), dpi);
    offsetY = Pixels(margins.top(), dpi);
    pageWidthInch = Pixel2Inch(pageWidth, dpiX);
    pageHeightInch = Pixel2Inch(pageHeight, dpiY);
    offsetXInch = Pixel2Inch(offsetX, dpiX);
    offsetYInch = Pixel2Inch(offsetY, dpiY);
    pageWidthCm = Inch2Cm(pageWidthInch);
    pageHeightCm = Inch2Cm(pageHeightInch);
    offsetXCm = Inch2Cm(offsetXInch);
    offsetYCm = Inch2Cm(offsetYInch);
    printableWidth = pageWidth - 2 * offsetX;
    printableHeight = pageHeight - 2 * offsetY;
    printableWidthInch = pageWidthInch - 2 * offsetXInch;
    printableHeightInch = pageHeightInch - 2 * offsetYInch;
    printableWidthCm = pageWidthCm - 2 * offsetXCm;
    printableHeightCm = pageHeightCm - 2 * offsetYCm;
    return true;
}

void CPrintOutInfo::PrintMax(QPrinter* printer, const CImageViewWin32* image) const {
    const TCursor cursor = BeginWaitCursor();
    QPainter painter(printer); // begins the document
    const NRECT fit = FitRect(printableWidth, printableHeight, image->width, image->height);
    // Without full-page mode the painter's origin already is the printable area's corner.
    const QPoint at = printer->fullPage() ? QPoint(offsetX, offsetY) : QPoint(0, 0);
    const QImage opaque = image->Image().convertToFormat(QImage::Format_RGB32);
    painter.drawImage(QRect(at, QSize(fit.width, fit.height)), opaque);
    painter.end(); // ends the document
    EndWaitCursor(cursor);
}

} // namespace kiln
