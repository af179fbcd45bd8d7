#pragma once
// The selection commands: each changes the page's current selection and pushes exactly one
// selection record (the mask inside a rectangle and the kind it had) before the first change,
// so that undo gives back the old mask and kind. The marching-ants outline is rebuilt and page,
// selection and view are notified; the callers repaint. Every command returns at once while
// another edit command holds the event lock; the long ones (grow, shrink, blur, to rectangle,
// from a layer, by colour) hold it themselves, build the new mask aside and push their record
// only once it is whole: one stopped by its progress, or one that runs out of memory, leaves the
// selection and the history as they were.
#include "core/base/progress.h"
#include "core/geometry/vector2.h"

#include <vector>

namespace kiln {

class CMangaEvent;

// The combine mode of the shape commands and the magic wand.
enum TSelectOp : int { SelectOpNew = 0, SelectOpAdd = 1, SelectOpSubtract = 2 };

// "Select (Clear)": empty, kind none.
void EventSelectClear(CMangaEvent* event);
// "Select (All)": every cell flat 255, kind whole page.
void EventSelectAll(CMangaEvent* event);
// "Select (Inverse)": v := 255 - v everywhere, kind shape.
void EventSelectInverse(CMangaEvent* event);
// "Select (Extend)", "Select (Shrink)": by n pixels over discs (round) or squares.
void EventSelectExtend(CMangaEvent* event, int n, bool round, TProgressCallback progress);
void EventSelectShrink(CMangaEvent* event, int n, bool round, TProgressCallback progress);
// "Select (Gauss)": the mask blurred by the radius.
void EventSelectGauss(CMangaEvent* event, int radius, TProgressCallback progress);
// "Select (to Rect)": 255 over the exact bounds of the selected pixels, kind rectangle.
void EventSelectRectize(CMangaEvent* event, TProgressCallback progress);
// "Select Pixels": the selection taken from a layer's pixels (alpha, density or ink; a
// folder's composite), replacing the mask or added to it. Mode 1 weakens 32-bit pixels by
// their luma. Nothing for an index outside the stack or a vector layer.
void EventSelectImportLayer(CMangaEvent* event, int index, int mode, bool add, TProgressCallback progress);
// "Select (Range)": the fully opaque pixels of the merged page of exactly the foreground colour.
void EventSelectForeColor(CMangaEvent* event, TProgressCallback progress);

// The shapes of the selection tools, in page pixels: x, y, w, h the dragged rectangle (any
// sign), rw and rh the shape's size along the view's axes ("Select (Rect)", "(+Rect)",
// "(-Rect)" and the same for "Ellipse"). A drag without extent clears a selection that has
// content, with its own record "Select (Clear)".
void EventSelectRect(CMangaEvent* event, double x, double y, double w, double h, double rw, double rh,
                     int op);
void EventSelectEllipse(CMangaEvent* event, double x, double y, double w, double h, double rw, double rh,
                        int op);
// A polygon or lasso, smoothed with the round-corners setting ("Select (Polygon)" ...).
void EventSelectPolygon(CMangaEvent* event, const std::vector<CVector2d>& points, int op);
// "Select (Move)": the mask moved by whole pixels; what leaves the page is lost.
void EventSelectMove(CMangaEvent* event, int dx, int dy);

} // namespace kiln
