#pragma once
// The default places of the tool windows: a chain in which every panel is placed from the main
// window and the panels placed before it, none over another. Where a column is too low for its
// panels (a 1366 x 768 screen), the navigator, layer, object and brush panels give up height. A plain
// function of the main window's outer rectangle, its status bar, the lowest top a panel may take
// (below the main window's menu bar), the height of the whole virtual screen and the frame a window
// manager adds to each window, so it is tested without a window system.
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

// The frame a window manager puts around a window's client area: its borders and title bar.
// Zero without a window manager.
struct TFrameExtents {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const TFrameExtents&) const = default;
};

struct TLayoutFrame {
    // The main window's outer rectangle, its frame included.
    TPanelRect main;
    int statusHeight = 0;
    // No panel placed from the main window's top starts above this.
    int lowestTop = 0;
    // The height of the bounding box of every monitor.
    int virtualHeight = 0;
    // The frame around the main window, which the window manager puts around every tool window too.
    TFrameExtents frame;
};

// The brush size window's client height for the built-in brush with the most parameters.
constexpr int kBuiltInBrushControlHeight = 132;

// The client sizes of the panels whose size follows their contents; the layout adds their frames.
// The other panels' sizes are outer sizes, frame included.
struct TLayoutSizes {
    TPanelRect snap{0, 0, 184, 29};
    TPanelRect options{0, 0, kOptionPageWidth, TallestOptionWindow()};
    TPanelRect undo{0, 0, 96, 24};
    // The brush size window grows downward with the parameters of the brush: its place keeps room
    // for the tallest of the built-in brushes (three parameter rows), and the brush panel's for a
    // taller brush of the list.
    TPanelRect brushControl{0, 0, 212, kBuiltInBrushControlHeight};
    TPanelRect toolbar{0, 0, 56, 340};
};

// Outer rectangles, frames included.
struct TPanelLayout {
    TPanelRect navigator, snap, options, undo, layer, object, brush, brushControl, colour, palette, toolbar,
        project;
};

// The larger of y and the lowest top.
int MaxTop(const TLayoutFrame& frame, int y);
TPanelLayout DefaultLayout(const TLayoutFrame& frame, const TLayoutSizes& sizes);

// The outer rectangle of a window whose frame stands at (left, top) around a client of the size.
TPanelRect OuterRect(int left, int top, int clientWidth, int clientHeight, const TFrameExtents& frame);
// What a window is given to fill the outer rectangle: the place of its frame and its client size.
TPanelRect ClientPlace(const TPanelRect& outer, const TFrameExtents& frame);

// The main window's place at a first start: the whole available area of the screen, its frame
// included, so that its status bar is seen.
TPanelRect MainWindowPlace(const TPanelRect& available, const TFrameExtents& frame);

// A stored window size below 1 pixel (a damaged settings file) gives way to the layout's size.
int StoredSide(std::optional<int> stored, int layoutSide);

} // namespace kiln
