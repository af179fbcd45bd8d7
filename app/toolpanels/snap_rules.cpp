/*
 * Derives the snap window's strip, mode, button state and caption from the tool and the ruler
 * state. Only SnapUpdateControl writes to that state, so it has to run again after the brush mode
 * or the placed points change.
 */
#include "app/toolpanels/snap_rules.h"

#include "app/i18n/message_tables.h"
#include "core/control/manga_align.h"
#include "core/control/manga_tool.h"

namespace kiln {

namespace {

constexpr int kBrushCells = 7;
constexpr int kShapeCells = 3;
// A vanishing point needs all four of its clicks.
constexpr int kVanishClicks = 4;

std::wstring ModeName(int mode, const std::wstring& name) {
    return mode == 0 ? L"off" : name;
}

} // namespace

int SnapStripFor(const CMangaTool& tool) {
    // Shape is asked first, so a tool that can snap both gets the shape strip.
    if (tool.ShapeSnappable()) return kSnapStripShape;
    if (tool.BrushSnappable()) return kSnapStripBrush;
    return -1;
}

int SnapStripMode(int strip, int x) {
    const int cells = strip == kSnapStripShape ? kShapeCells : kBrushCells;
    // The brush strip spans x 0 to 125: 17 gives mode 1, 18 gives mode 2 and 126 gives -1. Mode 0
    // (off) has no cell.
    if (x < 0 || x >= cells * kSnapCell) return -1;
    return x / kSnapCell + 1;
}

bool SnapSettable(int brushMode) {
    switch (brushMode) {
    case AlignBrushPara:
    case AlignBrushVanish:
    case AlignBrushRadial:
    case AlignBrushCircle:
    case AlignBrushCurve:
    case AlignBrush3D:
        return true;
    default:
        return false;
    }
}

bool SnapUpdateControl(CMangaAlign& align, bool documentActive) {
    const bool settable = SnapSettable(align.Brush());
    if (!settable) align.setting = false;
    bool enabled = settable && documentActive && !align.setting;
    const bool unplacedCurve = align.Brush() == AlignBrushCurve && align.curve.size() < 2;
    const bool unplacedVanish = align.Brush() == AlignBrushVanish && align.vanishCount < kVanishClicks;
    // With three of four vanishing clicks, placing is forced on and the button disabled, even
    // without an active document. Once the points suffice, this function leaves the flag as it
    // finds it.
    if (unplacedCurve || unplacedVanish) {
        align.setting = true;
        enabled = false;
    }
    return enabled;
}

std::wstring SnapCaption(const CMangaAlign& align, int strip) {
    const std::wstring name = strip == kSnapStripShape
                                  ? ModeName(align.Shape(), AlignShapeCaption(align.Shape()))
                                  : ModeName(align.Brush(), AlignBrushCaption(align.Brush()));
    return AlignStr(0) + L" " + name;
}

} // namespace kiln
