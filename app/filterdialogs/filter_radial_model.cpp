/*
 * Turns the blur centre between layer and picture coordinates and paints the preview picture.
 * Initialize sets the centre, the thumbnails, their offset and the scale; PlaceCentre and Draw
 * then rely on that offset and scale, one to go from picture to layer, the other to go back. The
 * centre is kept in layer pixels.
 */
#include "app/filterdialogs/filter_radial_model.h"

#include "app/filterdialogs/blur_picture_checker.h"
#include "app/filterdialogs/filter_motion_model.h"
#include "core/base/rect_fit.h"
#include "core/engine/manga_layer.h"
#include "core/filters/radial_blur.h"
#include "core/image/blt_rect.h"
#include "core/image/fill_circle_aa.h"
#include "core/image/opaque_colours.h"

namespace kiln {

namespace {

// The thumbnail blurred in a tiled image of its size, drawn at (x, y) of the picture.
template <class Tile, class Thumb>
void DrawBlurred(CImage32& picture, const Thumb& thumb, int x, int y, double strength, int cx, int cy) {
    // The blur runs on a copy, so the model's thumbnail stays sharp for the next strength or
    // centre.
    Tile work;
    if (!work.Resize(thumb.width, thumb.height)) return;
    CBltInfo<typename Tile::PixelType> copy;
    copy.op = BltCopy;
    BltRect(&copy, work, 0, 0, const_cast<Thumb&>(thumb), 0, 0, thumb.width, thumb.height);
    CFilterInfo info;
    info.rect = NRECT(0, 0, CRadialBlurModel::kPictureSide, CRadialBlurModel::kPictureSide);
    // Without memory for the blur the picture shows the thumbnail as it is.
    RadialBlur(&info, work, strength, cx, cy);
    CBltInfo<TBpp32> normal;
    normal.op = BltNormal;
    BltRect(&normal, picture, x, y, work, 0, 0, work.Width(), work.Height());
}

void FillDisc(CImage32& picture, double x, double y, double r, TBpp32 colour) {
    CCircleInfo<TBpp32> disc;
    disc.color = colour;
    disc.subSamples = 5;
    FillCircleAA(&picture, x, y, r, &disc);
}

} // namespace

void CRadialBlurModel::Initialize(int pageWidth, int pageHeight, CMangaLayer* layer,
                                  const CMangaSelect* select) {
    m_centreX = pageWidth / 2, m_centreY = pageHeight / 2;
    // Without a layer the page centre stands, and the thumbnails, offset and scale keep their
    // former values.
    if (!layer) return;
    int x, y;
    if (SelectionCentre(*layer, select, &x, &y)) m_centreX = x, m_centreY = y;
    const NRECT fit = FitRect(kPictureSide, kPictureSide, layer->Width(), layer->Height());
    m_thumb.Resize(fit.width, fit.height);
    m_thumb8.Resize(fit.width, fit.height);
    m_thumb.Fill(TBpp32{});
    m_thumb8.Fill(TBpp8{});
    layer->UpdateThumb(&m_thumb, &m_thumb8);
    m_thumbX = kPictureSide / 2 - fit.width / 2;
    m_thumbY = kPictureSide / 2 - fit.height / 2;
    // Picture pixels per layer pixel: a layer 3000 wide fitted to 150 gives 0.05. An empty width
    // gives 1.0, which keeps PlaceCentre's division defined.
    m_scale = layer->Width() > 0 ? double(fit.width) / layer->Width() : 1.0;
}

void CRadialBlurModel::PlaceCentre(int x, int y) {
    // At scale 0.05 and offset 0, x = 30 becomes layer column 600; a y ten pixels above the
    // thumbnail becomes -200.
    m_centreX = int((x - m_thumbX) * (1.0 / m_scale));
    m_centreY = int((y - m_thumbY) * (1.0 / m_scale));
}

void CRadialBlurModel::Draw(CImage32& picture, int layerType, int strength) const {
    picture.FillChecker(kWhite, kBlurPictureChecker, 5, 0, 0);
    // Relative to the thumbnail, as the blur needs it; the target adds the offset.
    const int cx = int(m_centreX * m_scale), cy = int(m_centreY * m_scale);
    if (layerType == Layer32bpp)
        DrawBlurred<CImageTile32>(picture, m_thumb, m_thumbX, m_thumbY, strength * m_scale, cx, cy);
    else if (layerType == Layer8bpp)
        DrawBlurred<CImageTile8>(picture, m_thumb8, m_thumbX, m_thumbY, strength * m_scale, cx, cy);
    const double tx = cx + m_thumbX, ty = cy + m_thumbY;
    // Painted from largest to smallest, leaving a black rim, a white ring and a black core.
    FillDisc(picture, tx, ty, 8.5, kBlack);
    FillDisc(picture, tx, ty, 7.0, kWhite);
    FillDisc(picture, tx, ty, 4.0, kBlack);
}

} // namespace kiln
