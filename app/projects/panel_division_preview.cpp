/*
 * Draws the panel grid straight into the caller's image, at whatever size that image already has.
 */
#include "app/projects/panel_division_preview.h"

namespace kiln {

void DrawKomaDivPreview(CImage32& preview, int rows, int columns) {
    if (rows <= 0 || columns <= 0) return;
    const int w = preview.width, h = preview.height;
    const TBpp32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    preview.Fill(white);
    preview.Fill(0, 0, w, 1, black);
    preview.Fill(0, h - 1, w, 1, black);
    preview.Fill(0, 0, 1, h, black);
    preview.Fill(w - 1, 0, 1, h, black);
    // Each line is placed from the full width, so rounding never adds up: 100 pixels in 3 columns
    // gives lines at 33 and 66.
    for (int i = 1; i < columns; ++i) preview.Fill(int(double(w) / columns * i), 0, 1, h, black);
    for (int i = 1; i < rows; ++i) preview.Fill(0, int(double(h) / rows * i), w, 1, black);
}

} // namespace kiln
