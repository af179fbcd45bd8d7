#pragma once
// What the effect-line dialogs' paint boxes draw with: the checkerboard behind the thumbnail and
// the arrow, and a page picture shown without a copy.
#include "core/image/image32.h"

#include <QImage>
#include <QSize>

class QPainter;

namespace kiln {

// Opaque white and light grey (232) cells of 5 pixels from (0, 0).
void PaintCheckerboard(QPainter& painter, QSize size);
// The image's pixels as a QImage that lives no longer than the image.
QImage WrapImage(const CImage32& image);

} // namespace kiln
