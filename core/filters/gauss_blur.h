#pragma once
// The Gaussian blur of 32-bit colour and 8-bit density, in place within a filter's range.
// Small radii (up to 8) run an exact separable Gaussian with integer weights; larger ones run
// three box passes per axis, whose cost per pixel does not grow with the radius. Only pixels
// inside the range contribute, so nothing dark or transparent seeps in from outside it; colour
// is weighted by alpha, so a transparent pixel next to paint takes the paint's colour with a
// lower alpha. A line whose pixels are all zero blurs to zeros without any arithmetic, and
// storing a cell's flat value allocates no tile, so empty areas cost almost nothing. With a
// selection mask the result is blended into the image by the mask. Runs on the calling thread;
// the MT form runs the lines of each pass in bands of whole tiles over the worker pool, with the
// same bytes and no progress reports. CGaussBlurAside is the MT form for a blur the artist waits
// on and may stop.
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

namespace kiln {

void GaussBlurBox(const CFilterInfo* info, CImageTile32* image, double radius);
void GaussBlurBox(const CFilterInfo* info, CImageTile8* image, double radius);
void GaussBlurBoxMT(const CFilterInfo* info, CImageTile32* image, double radius);
void GaussBlurBoxMT(const CFilterInfo* info, CImageTile8* image, double radius);
// The work images of the MT form, kept by a caller that blurs images of one size again and again
// (a live preview), so that they are not made and filled anew each time; what earlier calls left
// in them does not change the bytes. Free lets their memory go.
template <class Tile> struct TGaussBlurWork {
    Tile t1, t2;
    void Free() { t1.Free(), t2.Free(); }
};
void GaussBlurBoxMT(const CFilterInfo* info, CImageTile32* image, double radius,
                    TGaussBlurWork<CImageTile32>& work);
void GaussBlurBoxMT(const CFilterInfo* info, CImageTile8* image, double radius,
                    TGaussBlurWork<CImageTile8>& work);
// The exact path alone, for any radius.
void GaussBlur(const CFilterInfo* info, CImageTile32* image, double radius);
void GaussBlur(const CFilterInfo* info, CImageTile8* image, double radius);
// How many pixels along each axis a blurred pixel reads on either side: a range grown by this
// much beyond an area gives that area the same bytes as a blur of the whole image.
int GaussBlurReach(double radius);
// Writes the blurred image into image through the info's mask.
void MergeBlur(const CFilterInfo* info, const CImageTile32& blurred, CImageTile32* image);
void MergeBlur(const CFilterInfo* info, const CImageTile8& blurred, CImageTile8* image);

// The pooled blur in two steps, so that stopping it changes nothing. Build blurs the info's range
// of image into a result held aside, image only read (this costs a second work image), and reports
// to the info's callback from the calling thread after every round of bands, stopping before the
// next round once the callback answers false; it answers false when stopped (Stopped) or short of
// memory, holding nothing then. Place writes a built result into image through the info's mask,
// giving the bytes GaussBlurBoxMT gives, and lets it go.
template <class Tile> class CGaussBlurAside {
public:
    bool Build(const CFilterInfo& info, const Tile& image, double radius);
    bool Stopped() const { return m_stopped; }
    void Place(const CFilterInfo& info, Tile& image);

private:
    Tile m_result;
    bool m_built = false;
    bool m_stopped = false;
};

extern template class CGaussBlurAside<CImageTile32>;
extern template class CGaussBlurAside<CImageTile8>;

} // namespace kiln
