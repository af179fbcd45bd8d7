#include "app/toolpanels/panel_layout.h"

#include <algorithm>

namespace kiln {

namespace {

// Palettes go to the bottom on screens lower than this.
constexpr int kLowScreenHeight = 1000;
// A list panel shortened to fit its column keeps at least this height.
constexpr int kShortestList = 150;
// The navigator shortened to fit its column keeps at least this height.
constexpr int kShortestNavigator = 120;
// The undo bar stands this far below the tool options' tallest height, and the layer panel this
// far below the undo bar.
constexpr int kUndoGap = 20;
constexpr int kLayerGap = 4;

TPanelRect Sized(int width, int height) {
    return {0, 0, width, height};
}

TPanelRect Framed(const TPanelRect& client, const TFrameExtents& frame) {
    return OuterRect(0, 0, client.width, client.height, frame);
}

// The bottom of the panels: just above the main window's status bar.
int PanelsBottom(const TLayoutFrame& f) {
    return f.main.top + f.main.height - f.frame.bottom - 4 - f.statusHeight;
}

// A panel of its height whose bottom sits on the main window's status bar.
int BottomTop(const TLayoutFrame& f, int height) {
    return MaxTop(f, PanelsBottom(f) - height);
}

} // namespace

int MaxTop(const TLayoutFrame& frame, int y) {
    return std::max(y, frame.lowestTop);
}

TPanelLayout DefaultLayout(const TLayoutFrame& f, const TLayoutSizes& sizes) {
    TPanelLayout l;
    const int mainRight = f.main.left + f.main.width - 2;
    const int top = MaxTop(f, f.main.top);
    const int room = PanelsBottom(f) - top;
    l.snap = Framed(sizes.snap, f.frame);
    l.options = Framed(sizes.options, f.frame);
    l.undo = Framed(sizes.undo, f.frame);
    l.brushControl = Framed(sizes.brushControl, f.frame);
    l.toolbar = Framed(sizes.toolbar, f.frame);

    // The right-hand column: navigator, snap window, tool options, the undo bar's place and the layer
    // panel; the navigator gives up what the column lacks for the shortest layer list.
    const int belowNavigator = l.snap.height + l.options.height + kUndoGap + l.undo.height + kLayerGap;
    l.navigator = Sized(230, std::clamp(room - belowNavigator - kShortestList, kShortestNavigator, 200));
    l.navigator.left = mainRight - l.navigator.width;
    l.navigator.top = top;
    l.snap.left = l.navigator.left;
    l.snap.top = l.navigator.top + l.navigator.height;
    l.options.left = l.snap.left;
    l.options.top = l.snap.top + l.snap.height;
    l.undo.left = l.options.left + l.options.width / 2 - l.undo.width / 2;
    l.undo.top = l.options.top + l.options.height + kUndoGap;

    // Below the undo bar's place, so that the bar shown later covers nothing.
    const int bottom = PanelsBottom(f);
    l.layer = Sized(230, 390);
    l.layer.left = mainRight - l.layer.width;
    l.layer.top = std::max(BottomTop(f, l.layer.height), l.undo.top + l.undo.height + kLayerGap);
    l.layer.height = std::max(bottom - l.layer.top, kShortestList);

    // The second column, as wide as its widest panel: the colour panel at the top (with the palette
    // under it on a tall screen), the object panel at the bottom, and between them the brush panel
    // with room for the brush size window's tallest above it.
    // The object panel gives up what the column lacks for the shortest brush list.
    const int column = std::max(212, l.brushControl.width);
    const int columnLeft = l.layer.left - column;
    l.colour = Sized(212, 196);
    l.colour.left = columnLeft;
    l.colour.top = l.navigator.top;
    l.palette = Sized(212, 100);
    int aboveBrushControl = l.colour.top + l.colour.height;
    if (f.virtualHeight < kLowScreenHeight) {
        l.palette.left = l.colour.left - l.palette.width;
        l.palette.top = BottomTop(f, l.palette.height);
    } else {
        l.palette.left = l.colour.left;
        l.palette.top = aboveBrushControl;
        aboveBrushControl += l.palette.height;
    }
    const int aboveBrush = aboveBrushControl + l.brushControl.height;
    l.object = Sized(212, std::clamp(bottom - aboveBrush - kShortestList, kShortestList, 225));
    l.object.left = columnLeft;
    l.object.top = BottomTop(f, l.object.height);
    l.brush = Sized(212, 220);
    l.brush.left = columnLeft;
    l.brush.top = std::max(l.object.top - l.brush.height, aboveBrush);
    l.brush.height = std::max(l.object.top - l.brush.top, kShortestList);
    l.brushControl.left = l.brush.left;
    l.brushControl.top = l.brush.top - l.brushControl.height;
    l.toolbar.left = l.colour.left - 2 - l.toolbar.width;
    l.toolbar.top = l.colour.top;

    l.project = Sized(230, 360);
    l.project.left = 0;
    l.project.top = top;
    return l;
}

TPanelRect OuterRect(int left, int top, int clientWidth, int clientHeight, const TFrameExtents& frame) {
    return {left, top, clientWidth + frame.left + frame.right, clientHeight + frame.top + frame.bottom};
}

TPanelRect ClientPlace(const TPanelRect& outer, const TFrameExtents& frame) {
    return {outer.left, outer.top, outer.width - frame.left - frame.right,
            outer.height - frame.top - frame.bottom};
}

TPanelRect MainWindowPlace(const TPanelRect& available, const TFrameExtents& frame) {
    return ClientPlace(available, frame);
}

int StoredSide(std::optional<int> stored, int layoutSide) {
    return stored && *stored >= 1 ? *stored : layoutSide;
}

} // namespace kiln
