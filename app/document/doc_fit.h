#pragma once
// The canvas area of a document window and the zoom that fits the page into it.
namespace kiln {

struct TCanvasSize {
    int width;
    int height;
};

// The window's client area less the vertical scroll bar's width, and less the horizontal scroll
// bar's and the status bar's heights; at least 1 x 1, since the view's bitmaps cannot be empty
// however small the window is made.
TCanvasSize CanvasSize(int clientWidth, int clientHeight, int scrollBarYWidth, int scrollBarXHeight,
                       int statusBarHeight);

struct TFitRequest {
    // The view's client size.
    int clientWidth = 0;
    int clientHeight = 0;
    // The rulers take a 20-pixel band on two sides.
    bool rulerShow = false;
    int pageWidth = 0;
    int pageHeight = 0;
    // The view's rotation in radians.
    double rotation = 0.0;
};

struct TFitResult {
    // False when the canvas is too small to fit anything: the view stays as it is.
    bool fits = false;
    // Before the zoom-step table clamps it.
    double zoom = 1.0;
    // Added to the view offset after centring.
    double offsetX = 0.0;
    double offsetY = 0.0;
};

// The page (its turned bounding box when the view is rotated) fitted with a 1% margin.
TFitResult FitWindowZoom(const TFitRequest& request);

} // namespace kiln
