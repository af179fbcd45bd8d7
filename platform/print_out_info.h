#pragma once
// The printer's resolution, page size and unprintable margins in device pixels, inches and
// centimetres, for the print dialog. The margin is taken as the same on both sides of an axis.
class QPrinter;

namespace kiln {

class CImageViewWin32;

class CPrintOutInfo {
public:
    int dpiX = 0, dpiY = 0;
    int pageWidth = 0, pageHeight = 0;
    double pageWidthInch = 0, pageHeightInch = 0, pageWidthCm = 0, pageHeightCm = 0;
    int offsetX = 0, offsetY = 0;
    double offsetXInch = 0, offsetYInch = 0, offsetXCm = 0, offsetYCm = 0;
    int printableWidth = 0, printableHeight = 0;
    double printableWidthInch = 0, printableHeightInch = 0, printableWidthCm = 0, printableHeightCm = 0;

    // Reads everything from the printer. A printer without a resolution gives false and leaves
    // the fields as they were, rather than sizes divided by zero.
    bool GetInfo(QPrinter* printer);
    // Prints one page with the bitmap as large as the printable area of the last GetInfo allows,
    // keeping its aspect ratio, opaque as on screen.
    void PrintMax(QPrinter* printer, const CImageViewWin32* image) const;
};

} // namespace kiln
