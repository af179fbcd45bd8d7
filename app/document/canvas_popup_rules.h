#pragma once
// What the canvas popup menu shows when a click opens it: which of the three menus (the brush
// rulers, the shape snaps, or comic-panel division alone), which snap item is checked, which items
// are enabled. Some tools use the right button themselves (polylines, polygons and curves of the
// brush, polygon and line fills, a ruler being placed), so no menu opens over their work. Beside
// it, the division dialog's margin texts read as whole numbers.
#include <optional>
#include <string>

namespace kiln {

class CMangaTool;

enum class TCanvasPopupMenu { None, Brush, Shape, Div };

struct TCanvasPopupFacts {
    // The brush draw mode (CMangaControl's brush shape).
    int brushDrawMode = 0;
    // CMangaAlign's brush and shape snap modes.
    int brushSnap = 0;
    int shapeSnap = 0;
    // The ruler's points are being placed on the canvas.
    bool rulerSetting = false;
    // The curve snap turns about a centre set by hand.
    bool curveCenterSet = false;
    // The curve snap keeps its length.
    bool curveFixedLength = false;
    // A rectangular panel frame lies under the pointer.
    bool divisionAvailable = false;
    // The division dialog exists.
    bool divisionDialog = false;
};

struct TCanvasPopupState {
    TCanvasPopupMenu menu = TCanvasPopupMenu::None;
    // The brush or shape snap mode whose item is checked (the menu's own kind).
    int checkedSnap = 0;
    bool snapCenter = false;
    bool snapWay = false;
    bool curveCenter = false;
    bool curveCenterEnd = false;
    bool curveFixed = false;
    bool curveFixedChecked = false;
    // The row and column division items, and the dialog's.
    bool division = false;
    bool divisionDialog = false;
};

TCanvasPopupState CanvasPopupState(const CMangaTool& tool, const TCanvasPopupFacts& facts);

// The division dialog's gutters: both 0 when the x text is no whole number, y alone 0 when only
// its text is none.
struct TDivisionMargins {
    int x = 0;
    int y = 0;
};
TDivisionMargins DivisionMargins(const std::wstring& xText, const std::wstring& yText);

// A decimal integer with an optional sign and surrounding blanks that fits an int; nothing else.
std::optional<int> WholeNumber(const std::wstring& text);

} // namespace kiln
