/*
 * Holds two constant tables and looks things up in them by linear search. A tool cursor first goes
 * through WindowCursorOf, which gives a screen cursor id; a positive id can then be passed to
 * FindCanvasCursor for its picture name and hot spot, while CanvasCursors hands out the whole
 * table for callers that walk it. Nothing here changes at run time, so no call has to come before
 * another.
 */
#include "app/widgets/canvas_cursors.h"

#include <algorithm>
#include <array>

namespace kiln {

namespace {

// Hot spots: precise tools draw a cross at (8, 8) with their picture beside it; moving, turning
// and panning cursors are centred; the zoom lens points with its centre; the layer panel's
// cursors are arrows.
constexpr int kCross = 8;
// Half of kCanvasCursorSide, 32 / 2 = 16; a new picture size would need this changed with it.
constexpr int kCentre = 16;
constexpr int kLens = 12;
constexpr int kArrow = 1;

// The array size must equal the number of rows: with fewer, the rest would be zero-filled entries
// of id 0 with a null name, and FindCanvasCursor(0) would find one of them. Ids are unique and
// ascending, with gaps at 7 and 59.
constexpr std::array<TCanvasCursor, 60> kCursors = {{
    {5, "BRUSH", kCross, kCross},
    {6, "ERASER", kCross, kCross},
    {8, "SELECT", kCross, kCross},
    {9, "SELECTPLUS", kCross, kCross},
    {10, "SELECTMINUS", kCross, kCross},
    {11, "BUCKET", kCross, kCross},
    {12, "SELECTWAND", kCross, kCross},
    {13, "SELECTWANDPLUS", kCross, kCross},
    {14, "SELECTWANDMINUS", kCross, kCross},
    {15, "ZOOMIN", kLens, kLens},
    {16, "ZOOMOUT", kLens, kLens},
    {17, "SPOIT", kCross, kCross},
    {18, "RULER", kCross, kCross},
    {19, "STAMP", kCross, kCross},
    {20, "STAMPGET", kCross, kCross},
    {21, "SELECTRANGE", kCross, kCross},
    {22, "SELECTRANGEPLUS", kCross, kCross},
    {23, "SELECTRANGEMINUS", kCross, kCross},
    {24, "BRUSHDIS", kCross, kCross},
    {25, "SELECTMOVE", kCross, kCross},
    {26, "BRUSHRULER", kCross, kCross},
    {27, "GRADATION", kCross, kCross},
    {28, "BRUSHV", kCross, kCross},
    {29, "MYCROSS", kCentre, kCentre},
    {30, "BRUSHSTR", kCross, kCross},
    {31, "MOVESELECT", kCentre, kCentre},
    {32, "MOVESELECTCOPY", kCentre, kCentre},
    {33, "LAYERACTIVE", kCross, kCross},
    {34, "SELECTROPE", kCross, kCross},
    {35, "SELECTROPEPLUS", kCross, kCross},
    {36, "SELECTROPEMINUS", kCross, kCross},
    {37, "SELECTPOLYGON", kCross, kCross},
    {38, "SELECTPOLYGONPLUS", kCross, kCross},
    {39, "SELECTPOLYGONMINUS", kCross, kCross},
    {40, "SELECTELLIPSE", kCross, kCross},
    {41, "SELECTELLIPSEPLUS", kCross, kCross},
    {42, "SELECTELLIPSEMINUS", kCross, kCross},
    {43, "PATH", kCross, kCross},
    {44, "PATHMOVE", kCross, kCross},
    {45, "PATHPLUS", kCross, kCross},
    {46, "PATHMINUS", kCross, kCross},
    {47, "PATHWIDTH", kCross, kCross},
    {48, "PATH2", kCross, kCross},
    {49, "PATHMOVE2", kCross, kCross},
    {50, "PATHPLUS2", kCross, kCross},
    {51, "PATHMINUS2", kCross, kCross},
    {52, "MOVE", kCentre, kCentre},
    {53, "ROT", kCentre, kCentre},
    {54, "PATHLR", kCentre, kCentre},
    {55, "PATHUD", kCentre, kCentre},
    {56, "STAMPTEX", kCross, kCross},
    {57, "HANDMOVE", kCentre, kCentre},
    {58, "HANDROT", kCentre, kCentre},
    {60, "CLIP_ENABLE", kArrow, kArrow},
    {61, "CLIP_DISABLE", kArrow, kArrow},
    {62, "MASK_ENABLE", kArrow, kArrow},
    {63, "MASK_DISABLE", kArrow, kArrow},
    {64, "LAYERLINK_ENABLE", kArrow, kArrow},
    {65, "LAYERLINK_DISABLE", kArrow, kArrow},
    {66, "MOVELINK", kCentre, kCentre},
}};

// One step of the mapping from tool cursor to screen cursor. windowCursor holds either an id
// present in kCursors or one of the negative system constants. Several tools may share a cursor,
// as 8 and 62 both show 29, but toolCursor must stay unique because the search stops at the first
// match.
struct TToolCursorRow {
    int toolCursor;
    int windowCursor;
};

// Tool cursors the table lacks show the default arrow.
constexpr TToolCursorRow kToolCursors[] = {
    {1, 5},
    {2, 52},
    {3, 57},
    {4, 53},
    {6, 15},
    {7, 16},
    {8, 29},
    {10, 6},
    {12, 8},
    {13, 9},
    {14, 10},
    {15, 12},
    {16, 13},
    {17, 14},
    {18, 11},
    {19, 17},
    {20, 18},
    {21, kCursorNo},
    {22, 19},
    {23, 20},
    {26, 66},
    {27, 24},
    {28, 25},
    {29, 26},
    {30, 27},
    {31, 28},
    {32, 30},
    {33, 31},
    {34, 32},
    {35, 33},
    {36, kCursorHourglass},
    {37, 34},
    {38, 35},
    {39, 36},
    {40, 37},
    {41, 38},
    {42, 39},
    {43, 40},
    {44, 41},
    {45, 42},
    {46, 43},
    {47, 44},
    {48, 45},
    {49, 46},
    {50, 47},
    {51, 48},
    {52, 49},
    {53, 50},
    {54, 51},
    {55, 54},
    {56, 55},
    {57, kCursorIBeam},
    {58, 56},
    {59, 58},
    {62, 29},
};

} // namespace

std::span<const TCanvasCursor> CanvasCursors() {
    return kCursors;
}

// The pointer leads into the constant table, so it stays valid for the whole run and is not to be
// freed. Ids in the gaps, 0 and the negative system ids all give null: 7 does, since the rows go
// from 6 to 8.
const TCanvasCursor* FindCanvasCursor(int id) {
    const auto it = std::ranges::find(kCursors, id, &TCanvasCursor::id);
    return it == kCursors.end() ? nullptr : &*it;
}

// For example 2 gives 52, the centred MOVE entry, and 21 gives kCursorNo, which has no entry in
// kCursors and so must not be expected from FindCanvasCursor.
int WindowCursorOf(int toolCursor) {
    const auto it = std::ranges::find(kToolCursors, toolCursor, &TToolCursorRow::toolCursor);
    return it == std::end(kToolCursors) ? kCursorDefault : it->windowCursor;
}

} // namespace kiln
