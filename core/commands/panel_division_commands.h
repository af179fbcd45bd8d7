#pragma once
// Comic panels cut into smaller panels with a gutter (the division margin) between them. On a
// vector layer a panel is a frame object (a rectangle or a closed polygon with a line width); on
// any other layer it is a frame material. The document window's division menu cuts the
// rectangular panel under a point into two rows or columns, its dialog cuts one into a grid, and
// the panel-division tool cuts every panel a dragged line crosses. Each cut is one whole-layer
// undo step pushed before the first change; a cut that would leave a part smaller than a pixel,
// or that cannot add every part it needs (a layer holds at most 1024 objects or materials),
// changes nothing and pushes nothing. All points and sizes are page pixels.
//
// Margins: the vector cuts take the preferences' gaps (millimetres or pixels) while the tool
// options' switch says so, else the tool options' gaps; the material cuts always take the tool
// options' gaps; the dialog's grid on a vector layer takes its own.
namespace kiln {

class CMangaEvent;

// The first rectangular frame object (lowest index) of the active vector layer whose box holds
// the point; *index gets its index, or -1 when there is none (polygon frames are not hit).
bool CanEventDivFrameRect(CMangaEvent* event, int x, int y, int* index);
// That panel cut into two rows at y, or two columns at x, the margin apart.
void EventDivFrameRect(CMangaEvent* event, int x, int y, bool rows);
// A rectangular panel cut into rows x columns cells: on a vector layer the frame object under
// (x, y) with the gaps given (unit 0 millimetres, 1 pixels), on another layer the active frame
// material with the tool options' gaps. The division's remainder stays right of and below the
// cells.
void EventDivFrameRectN(CMangaEvent* event, int x, int y, int rows, int columns, int gapX, int gapY,
                        int unit);
void EventDivFrameRectN_Vector(CMangaEvent* event, int x, int y, int rows, int columns, int gapX, int gapY,
                               int unit);
void EventDivFrameRectN_Layer(CMangaEvent* event, int rows, int columns);
// Every panel the line from (x1, y1) to (x2, y2) crosses in exactly two points is cut along it,
// without margin when noMargin is set (vector layers only). A rectangle cut straight across stays
// a rectangle; any other cut leaves two polygon frames. Parts made by this cut are not cut again.
void EventDivFrame(CMangaEvent* event, int x1, int y1, int x2, int y2, bool noMargin);
void EventDivFrameVector(CMangaEvent* event, int x1, int y1, int x2, int y2, bool noMargin);
void EventDivFrameLayer(CMangaEvent* event, int x1, int y1, int x2, int y2);

} // namespace kiln
