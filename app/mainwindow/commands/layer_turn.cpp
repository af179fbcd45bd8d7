/*
 * Turns one layer's pixels by quarter or half turns and prepares the picture for the free rotation
 * dialog. TurnLayer picks the pixel store by layer type and hands it to TurnStore, which turns the
 * store, then both thumbnails, then has the layer laid on its grid again. If that last step fails,
 * the inverse turns are run. The preview and the angle conversion stand apart from this and change
 * no layer pixels.
 */
#include "app/mainwindow/commands/layer_turn.h"

#include "core/base/rect_fit.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"
#include "core/image/image8.h"
#include "core/image/rotate.h"
#include "core/image/rotate_tile.h"

#include <numbers>

namespace kiln {

namespace {

template <class Tile> bool TurnTile(Tile& image, int kind, TProgressCallback progress) {
    switch (kind) {
    case LayerTurnRight:
        return RotRightTile(image, progress);
    case LayerTurnLeft:
        return RotLeftTile(image, progress);
    default:
        // Stands for the half turn alone, since TurnLayer lets no other value through.
        return Rot180Tile(image, progress);
    }
}

// The turn that undoes kind.
int Inverse(int kind) {
    return kind == LayerTurnRight ? LayerTurnLeft : kind == LayerTurnLeft ? LayerTurnRight : LayerTurnHalf;
}

// A thumbnail that finds no memory for its turn is only a picture: it is cleared at the turned
// size and drawn again with the layer.
template <class Image> void TurnThumb(Image& image, int kind) {
    Image scratch;
    // Taken before the turn for use when it fails: a 64 x 48 thumbnail is then cleared at 48 x 64,
    // while a half turn keeps its size.
    const int w = image.width, h = image.height;
    const bool turned = kind == LayerTurnRight  ? RotRight(&image, &scratch, nullptr)
                        : kind == LayerTurnLeft ? RotLeft(&image, &scratch, nullptr)
                                                : Rot180(&image, &scratch, nullptr);
    if (turned) return;
    if (kind != LayerTurnHalf) image.Resize(h, w);
    image.Fill({});
}

template <class Tile> bool TurnStore(CMangaLayer& layer, Tile& image, int kind, TProgressCallback progress) {
    // The large store goes first, so a failure here returns before the thumbnails have been
    // touched.
    if (!TurnTile(image, kind, progress)) return false;
    TurnThumb(layer.thumb, kind);
    TurnThumb(layer.thumb8, kind);
    // Laid on the grid again; the refresh that follows rebuilds the levels at the turned size.
    if (layer.Move(0, 0)) return true;
    // No progress callback is passed, as this is the way back and not work to be reported.
    TurnTile(image, Inverse(kind), nullptr);
    TurnThumb(layer.thumb, Inverse(kind));
    TurnThumb(layer.thumb8, Inverse(kind));
    return false;
}

} // namespace

bool TurnLayer(CMangaLayer& layer, int kind, TProgressCallback progress) {
    // True here means that there was nothing to do, not that pixels were turned.
    if (kind < LayerTurnRight || kind > LayerTurnHalf) return true;
    switch (layer.type) {
    case Layer32bpp:
        return TurnStore(layer, layer.img32, kind, progress);
    case Layer8bpp:
        return TurnStore(layer, layer.img8, kind, progress);
    case Layer1bpp:
        return TurnStore(layer, layer.img1, kind, progress);
    default:
        return true;
    }
}

void LayerRotatePreview(CMangaLayer& layer, int boxWidth, int boxHeight, CImage32& picture) {
    const NRECT fit = FitRect(boxWidth, boxHeight, layer.Width(), layer.Height());
    CImage32 colour;
    CImage8 grey;
    colour.Resize(fit.width, fit.height);
    grey.Resize(fit.width, fit.height);
    // Both pictures are handed over; the layer's type decides below which of them is shown.
    layer.UpdateThumb(&colour, &grey);
    picture.Resize(fit.width, fit.height);
    if (layer.type == Layer1bpp || layer.type == Layer8bpp) {
        picture.Fill(Bpp32(0xFFFFFFFFu));
        CBltInfo<TBpp32> info;
        info.op = BltNormal;
        // The grey picture serves as the ink's coverage, painted in opaque black over the white
        // laid down above.
        info.paintColor = Bpp32(0xFF000000u);
        BltRect(&info, picture, 0, 0, grey, 0, 0, grey.width, grey.height);
    } else if (layer.type == Layer32bpp || layer.type == LayerVector) {
        CBltInfo<TBpp32> info;
        BltRect(&info, picture, 0, 0, colour, 0, 0, colour.width, colour.height);
    }
}

double RotateDialogAngle(double degrees, bool clockwise) {
    // 90 degrees clockwise gives about -1.571, and the same counter-clockwise gives +1.571.
    const double angle = degrees / 360 * 2 * std::numbers::pi;
    return clockwise ? -angle : angle;
}

} // namespace kiln
