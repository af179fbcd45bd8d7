#pragma once
// Strokes replayed on the developer's private workspace: the benchmark arc, its replay as a
// left-button drag through the workspace's dispatcher, and the stroke benchmark, which times
// brush strokes drawn by the stroke command and by the replayed drag at several brushes, zooms
// and page depths.
#include "core/geometry/vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace kiln {

class CViewWindow;
class VOroveDuriro;

// Three quarters of a circle of radius 1200 about (1500, 1500), count points from (1500, 2700)
// on; none for a count below 1.
void SetStroke(std::vector<CVector2d>& points, int count);

// How a drag replays n points: a press on the first, a move on each one between, a release on
// the last (one point: a press and a release there).
enum class TStrokeStep { Down, Move, Up };
std::vector<std::pair<TStrokeStep, int>> StrokeSteps(int count);

// Clears the brush timing slots (also without points), then replays the page points as a drag
// of the left button at full pressure. The window may be null: nothing is shown.
void DrawStroke(CViewWindow* window, VOroveDuriro& facade, const std::vector<CVector2d>& points);

// Nine timed strokes on a side x side page, each line given to addLine as it is made, with the
// brush timing slots after three of them and an empty line between groups. Turns the program's
// multithreading on and leaves it on.
void RunStrokeBench(const std::function<void(const std::string&)>& addLine, int side = 3000);

} // namespace kiln
