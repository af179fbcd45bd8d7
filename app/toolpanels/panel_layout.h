#pragma once
// The default places of the tool windows: a chain in which every panel is placed from the main
// window and the panels placed before it, none over another. Where a column is too low for its
// panels (a 1366 x 768 screen), the layer and brush panels give up height. A plain function of the main
// window's outer rectangle, its status bar, the lowest top a panel may take (below the main window's menu
// bar) and the height of the whole virtual screen, so it is tested without a window system.
#include "app/toolpanels/tool_option_pages.h"

#include <optional>

namespace kiln {

struct TPanelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TPanelRect&) const = default;
};

struct TLayoutFrame {
    // The main window's outer rectangle.
    TPanelRect main;
    int statusHeight = 0;
    // No panel placed from the main window's top starts above this.
    int lowestTop = 0;
    // The height of the bounding box of every monitor.
    int virtualHeight = 0;
};

// The panels that keep their own size (it follows their contents) give it here.
struct TLayoutSizes {
    TPanelRect snap{0, 0, 184, 29};
    TPanelRect options{0, 0, kOptionPageWidth, TallestOptionWindow()};
    TPanelRect undo{0, 0, 160, 24};
    TPanelRect brushControl{0, 0, 212, 102};
    TPanelRect toolbar{0, 0, 56, 340};
};

struct TPanelLayout {
    TPanelRect navigator, snap, options, undo, layer, object, brush, brushControl, colour, palette, toolbar,
        project;
};

// The larger of y and the lowest top.
int MaxTop(const TLayoutFrame& frame, int y);
TPanelLayout DefaultLayout(const TLayoutFrame& frame, const TLayoutSizes& sizes);

// A stored window size below 1 pixel (a damaged settings file) gives way to the layout's size.
int StoredSide(std::optional<int> stored, int layoutSide);

} // namespace kiln
