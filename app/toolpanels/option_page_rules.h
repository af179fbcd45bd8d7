#pragma once
// The decisions of the brush and fill pages: which controls the current tool and the other
// controls allow, and the numbers their boxes and sliders turn into.
#include <string>

namespace kiln {

class CBrushInfo;
class CMangaTool;

struct TBrushPageEnables {
    // The brush can dither.
    bool dither = true;
    // The brush follows the window's stabiliser rather than its own correction.
    bool stabiliser = true;
    bool operator==(const TBrushPageEnables&) const = default;
};
TBrushPageEnables BrushPageEnables(const CBrushInfo& brush);

struct TFillPageEnables {
    bool width = false;
    bool round = false;
    bool aspectCenter = false;
    bool antiAlias = false;
    bool oddEven = false;
    bool gapLevel = false;
    bool operator==(const TFillPageEnables&) const = default;
};
// round: the rounded-corner flag as just copied; gapTicked: the bucket's gap box.
TFillPageEnables FillPageEnables(const CMangaTool& tool, bool round, bool gapTicked);

// The up-down position of a typed percentage: a whole number clamped to low..high; false for a
// text that is not a whole number.
bool TypedPosition(const std::wstring& text, int low, int high, int* position);
// The fill width up-down's step from the box's text: one pixel up or down, never below 1; false
// for a text that is not a whole number.
bool SteppedWidth(const std::wstring& text, bool up, int* width);

} // namespace kiln
