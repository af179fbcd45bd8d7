#include "app/toolpanels/panel_layout.h"

#include <algorithm>

namespace kiln {

namespace {

// Palettes go to the bottom on screens lower than this.
constexpr int kLowScreenHeight = 1000;
// A list panel shortened to fit its column keeps at least this height.
constexpr int kShortestList = 150;

TPanelRect Sized(int width, int height) {
    return {0, 0, width, height};
}

// A panel of its height whose bottom sits on the main window's status bar.
int BottomTop(const TLayoutFrame& f, int height) {
    return MaxTop(f, f.main.top + f.main.height - 4 - height - f.statusHeight);
}

} // namespace

int MaxTop(const TLayoutFrame& frame, int y) {
    return std::max(y, frame.lowestTop);
}

TPanelLayout DefaultLayout(const TLayoutFrame& f, const TLayoutSizes& sizes) {
    TPanelLayout l;
    const int mainRight = f.main.left + f.main.width - 2;
    l.navigator = Sized(230, 200);
    l.navigator.left = mainRight - l.navigator.width;
    l.navigator.top = MaxTop(f, f.main.top);

    l.snap = sizes.snap;
    l.snap.left = l.navigator.left;
    l.snap.top = l.navigator.top + l.navigator.height;
    l.options = sizes.options;
    l.options.left = l.snap.left;
    l.options.top = l.snap.top + l.snap.height;
    l.undo = sizes.undo;
    l.undo.left = l.options.left + l.options.width / 2 - l.undo.width / 2;
    l.undo.top = l.options.top + l.options.height + 20;

    // Below the undo bar's place, so that the bar shown later covers nothing.
    const int bottom = BottomTop(f, 0);
    l.layer = Sized(230, 390);
    l.layer.left = mainRight - l.layer.width;
    l.layer.top = std::max(BottomTop(f, l.layer.height), l.undo.top + l.undo.height + 4);
    l.layer.height = std::max(bottom - l.layer.top, kShortestList);
    l.object = Sized(212, 225);
    l.object.left = l.layer.left - l.object.width;
    l.object.top = BottomTop(f, l.object.height);
    l.colour = Sized(212, 196);
    l.colour.left = l.navigator.left - l.colour.width;
    l.colour.top = l.navigator.top;

    // The brush panel and its size window above it stand between the colour and object panels.
    l.brush = Sized(212, 220);
    l.brush.left = l.object.left;
    l.brush.top =
        std::max(l.object.top - l.brush.height, l.colour.top + l.colour.height + sizes.brushControl.height);
    l.brush.height = std::max(l.object.top - l.brush.top, kShortestList);
    l.brushControl = sizes.brushControl;
    l.brushControl.left = l.brush.left;
    l.brushControl.top = l.brush.top - l.brushControl.height;
    l.palette = Sized(212, 100);
    if (f.virtualHeight < kLowScreenHeight) {
        l.palette.left = l.colour.left - l.palette.width;
        l.palette.top = BottomTop(f, l.palette.height);
    } else {
        l.palette.left = l.colour.left;
        l.palette.top = l.colour.top + l.colour.height;
    }
    l.toolbar = sizes.toolbar;
    l.toolbar.left = l.colour.left - 2 - l.toolbar.width;
    l.toolbar.top = l.colour.top;

    l.project = Sized(230, 360);
    l.project.left = 0;
    l.project.top = MaxTop(f, f.main.top);
    return l;
}

int StoredSide(std::optional<int> stored, int layoutSide) {
    return stored && *stored >= 1 ? *stored : layoutSide;
}

} // namespace kiln
