/*
 * Turns the two resolutions and the placement into a scale and a corner.
 */
#include "app/mainwindow/print/print_plan.h"

#include "platform/print_out_info.h"

namespace kiln {

TPrintPlan MakePrintPlan(const CPrintOutInfo& info, int pageWidth, int pageHeight, int pageDpi,
                         int placement) {
    TPrintPlan plan;
    // A 600 dpi printer and a 300 dpi page give 2.0; a page without a resolution prints one to
    // one.
    plan.scale = pageDpi > 0 ? double(info.dpiX) / pageDpi : 1.0;
    plan.oneToOne = plan.scale == 1.0;
    plan.pageWidth = pageWidth;
    plan.pageHeight = pageHeight;
    plan.printableWidth = info.printableWidth;
    plan.printableHeight = info.printableHeight;
    if (placement == PrintCenter) {
        // Negative when the page is wider than the printable area.
        plan.x = info.printableWidth / 2 - int(pageWidth * plan.scale) / 2;
        plan.y = info.printableHeight / 2 - int(pageHeight * plan.scale) / 2;
    }
    return plan;
}

} // namespace kiln
