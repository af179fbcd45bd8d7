/*
 * Draws the layer picture and the direction pad from scratch on each call, keeping nothing between
 * calls. The picture is built from the back: checker, then the layer by way of DrawStore, then the
 * frame over both. The pad goes the same way, with disc, line and frame.
 */
#include "app/filterdialogs/filter_motion_pictures.h"

#include "app/filterdialogs/blur_picture_checker.h"
#include "core/engine/manga_layer.h"
#include "core/filters/motion_blur.h"
#include "core/image/blt_rect.h"
#include "core/image/draw_line.h"
#include "core/image/fill_circle_aa.h"
#include "core/image/opaque_colours.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

constexpr TBpp32 kPadDisc{0xA0, 0xA0, 0xA0, 0xFF};

// The layer's store through the picture's window: blurred between two picture-sized images, or
// drawn straight at the pan offset.
template <class Tile>
void DrawStore(CImage32& picture, Tile& store, int panX, int panY, double strength, double angle,
               bool blurred) {
    CBltInfo<TBpp32> normal;
    normal.op = BltNormal;
    if (!blurred) {
        BltRect(&normal, picture, panX, panY, store, 0, 0, store.Width(), store.Height());
        return;
    }
    Tile seen, smeared;
    // Without memory for these two, only the checker and the frame show. The blur works on a
    // window-sized copy, so its cost follows the picture's size and layer pixels outside the
    // window do not smear in.
    if (!seen.Resize(picture.width, picture.height) || !smeared.Resize(picture.width, picture.height)) return;
    CBltInfo<typename Tile::PixelType> copy;
    copy.op = BltCopy;
    BltRect(&copy, seen, panX, panY, store, 0, 0, store.Width(), store.Height());
    CFilterInfo info;
    info.rect = NRECT(0, 0, picture.width, picture.height);
    // Without memory for the blur the picture shows the layer as it is.
    if (!MotionBlur(&info, seen, smeared, strength, angle)) smeared.Swap(seen);
    BltRect(&normal, picture, 0, 0, smeared, 0, 0, smeared.Width(), smeared.Height());
}

} // namespace

void DrawMotionPicture(CImage32& picture, const CMangaLayer* layer, int panX, int panY, double strength,
                       double angle, bool blurred) {
    picture.FillChecker(kWhite, kBlurPictureChecker, 5, 0, 0);
    // DrawStore takes its store by non-const reference, hence the casts.
    if (layer && layer->type == Layer32bpp)
        DrawStore(picture, const_cast<CImageTile32&>(layer->img32), panX, panY, strength, angle, blurred);
    else if (layer && layer->type == Layer8bpp)
        DrawStore(picture, const_cast<CImageTile8&>(layer->img8), panX, panY, strength, angle, blurred);
    DrawPictureFrame(picture);
}

void DrawMotionPad(CImage32& pad, double angle) {
    pad.Fill(kWhite);
    const int cx = pad.width / 2, cy = pad.height / 2;
    CCircleInfo<TBpp32> disc;
    disc.color = kPadDisc;
    disc.subSamples = 5;
    FillCircleAA(&pad, cx + 0.5, cy + 0.5, (pad.width / 2) * 0.8 + 1.0, &disc);
    // On a 64-pixel pad r is 25.6, one less than the disc's radius, so the line ends inside the
    // disc. At angle 0 it runs from (57, 32) to (6, 32).
    const double r = (pad.width / 2) * 0.8;
    const double c = std::cos(angle) * r, s = std::sin(angle) * r;
    DrawLineAA(&pad, double(int(cx + c)), double(int(cy + s)), 255, double(int(cx - c)), double(int(cy - s)),
               255, kBlack);
    DrawPictureFrame(pad);
}

void DrawPictureFrame(CImage32& picture) {
    const int w1 = std::max(1, picture.width - 1), h1 = std::max(1, picture.height - 1);
    DrawLine(&picture, 0, 0, w1, 0, kBlack, 128);
    DrawLine(&picture, 0, h1, w1, h1, kBlack, 128);
    // The sides leave out the corner rows, which the horizontal lines already cover; at half
    // opacity a second pass would darken them.
    DrawLine(&picture, 0, 1, 0, h1 - 1, kBlack, 128);
    DrawLine(&picture, w1, 1, w1, h1 - 1, kBlack, 128);
}

} // namespace kiln
