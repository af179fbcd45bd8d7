#pragma once
// Clipping of rectangle operations to their images: every blit, stretched blit and fill cuts
// its rectangle here first and does nothing when nothing is left.

namespace kiln {

// The size of an image.
struct TClipSize {
    int w, h;
};

// A source rectangle (sx, sy, w, h) and the destination position of its top-left pixel.
struct TClipBltInfo {
    int sx, sy, w, h, dx, dy;
};

// A rectangle on one image.
struct TClipFillInfo {
    int x, y, w, h;
};

// A source rectangle stretched onto a destination rectangle; stepX and stepY come back as the
// source distance per destination pixel.
struct TClipBltStrInfo {
    double sx, sy, sw, sh, dx, dy, dw, dh, stepX, stepY;
};

// Cuts the blit to where the source rectangle lies in the source image and its image in the
// destination; true when a non-empty rectangle remains. An early refusal leaves the record as
// it was, a late one leaves it partly clipped.
bool ClipBltInfo(const TClipSize& src, const TClipSize& dst, TClipBltInfo& r);

// The same for a stretched blit; the caller walks the destination from trunc(dy), trunc(dx),
// stepping the source by stepY per row and stepX per column from sy, sx.
bool ClipBltStrInfo(const TClipSize& src, const TClipSize& dst, TClipBltStrInfo& r);

// Cuts a rectangle to the image; true when something remains.
bool ClipFillInfo(const TClipSize& size, TClipFillInfo& r);

} // namespace kiln
