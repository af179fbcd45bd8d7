#pragma once
// What the panel-division commands share: the margins in pixels by where they are set, the hit
// test of rectangular frame objects, the crossings of a cut with a panel's outline, the room
// left in an object list, and the refresh of a layer whose panels were cut.
#include "core/geometry/vector2.h"

#include <cstddef>
#include <vector>

namespace kiln {

class CMangaControl;
struct TCommandTarget;
class CMangaLayer;
class CMangaSystem;
class CMangaVector;
class CMangaViewBase;

// Gaps in page pixels: between columns (x) and between rows (y).
struct TDivMargins {
    int x = 0;
    int y = 0;
};

// The preferences' gaps (unit 0 millimetres, 1 pixels) at the page resolution.
TDivMargins PreferenceMargins(const CMangaSystem& system, int dpi);
// The tool options' gaps, each by its own unit (0 pixels, 1 millimetres).
TDivMargins ToolMargins(const CMangaControl& control, int dpi);
// The margins of the vector cuts: the preferences' while the tool options' switch is on.
TDivMargins VectorMargins(const TCommandTarget& t, int dpi);
// A gap of the dialog or the preferences: millimetres for unit 0, else pixels.
int MarginPixels(int value, bool millimetres, int dpi);

// The list (objects or materials) can take n more entries.
template <class List> bool HasRoomFor(const List& list, size_t n) {
    return size_t(list.count()) + n <= size_t(list.capacity());
}

// The first rectangular frame object of a vector layer whose box holds the point; -1 for none
// and for any other layer.
int HitFrameRect(const CMangaLayer* layer, int x, int y);

// Where a cut crosses edge `edge` of an outline (the edge from vertex edge to the next).
struct TFrameCrossing {
    CVector2d point;
    int edge = 0;
};
// The crossings of the segment a-b with the edges of the closed outline, in edge order; edges of
// no length are passed over.
std::vector<TFrameCrossing> OutlineCrossings(const CVector2d& a, const CVector2d& b,
                                             const std::vector<CVector2d>& outline);

// A frame object whose outline a cut changed, or a new part: its thumbnail is made afresh.
void RefreshThumb(CMangaVector* object);

// After panels of the layer were cut: thumbnails, levels, the page's copy, the view, and the
// edited flags of page and layer.
void RefreshCutLayer(CMangaViewBase* view, CMangaLayer* layer);

} // namespace kiln
