#pragma once
// Where a page lands on the printer: printed at its physical size (printer dpi / page dpi
// printer pixels per page pixel), either with its corner at the printable area's corner, where
// the print dialog's preview draws it, or centred in the printable area. Positions are printer
// pixels from the printable area's corner.

namespace kiln {

class CPrintOutInfo;

enum TPrintPlacement : int { PrintUpperLeft = 0, PrintCenter = 1 };

struct TPrintPlan {
    double scale = 1.0;
    // Exactly one printer pixel per page pixel: the page is sent band by band as composited.
    bool oneToOne = true;
    int x = 0, y = 0;
    int pageWidth = 0, pageHeight = 0;
    int printableWidth = 0, printableHeight = 0;
};

TPrintPlan MakePrintPlan(const CPrintOutInfo& info, int pageWidth, int pageHeight, int pageDpi,
                         int placement);

} // namespace kiln
