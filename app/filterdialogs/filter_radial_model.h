#pragma once
// What the radial blur dialog decides and draws, without Qt: the centre of the blur (from the
// page or the selection at every opening, then from clicks on the picture, which may put it
// outside the layer), a thumbnail of the layer fitted into the picture, and the picture itself:
// the thumbnail blurred at the strength scaled to it, on a checker, under a target at the centre.
#include "core/image/image32.h"
#include "core/image/image8.h"

namespace kiln {

class CMangaLayer;
class CMangaSelect;

class CRadialBlurModel {
public:
    static constexpr int kPictureSide = 150;
    static constexpr int kStrengthMin = 1;
    static constexpr int kStrengthMax = 256;
    static constexpr int kStrengthStart = 25;

    int CentreX() const { return m_centreX; }
    int CentreY() const { return m_centreY; }
    int ThumbX() const { return m_thumbX; }
    int ThumbY() const { return m_thumbY; }
    double Scale() const { return m_scale; }

    // At every opening: the centre of the page (integer halves), or of the selection's exact
    // bounds when its mask holds a tile, in layer coordinates; the thumbnails drawn anew.
    void Initialize(int pageWidth, int pageHeight, CMangaLayer* layer, const CMangaSelect* select);
    // A press, or a drag with the left button, at (x, y) of the picture.
    void PlaceCentre(int x, int y);
    // The picture for a layer of that type (32- or 8-bit blurred; others only the checker and
    // the target) at the slider's strength.
    void Draw(CImage32& picture, int layerType, int strength) const;

private:
    int m_centreX = 0, m_centreY = 0;
    int m_thumbX = 0, m_thumbY = 0;
    double m_scale = 1.0;
    CImage32 m_thumb;
    CImage8 m_thumb8;
};

} // namespace kiln
