/*
 * Grows masks by taking maxima over a square, a cross or a disc. Square and cross are put together
 * from one-dimensional passes, which end in the same per-tile routine under kGrowRule. The disc
 * entry chooses by radius and mask values between distances, chords and sampling. The forms that
 * replace a tiled image build the result in local images and call SwapCells last, so stopping
 * early leaves the input as it was. The plain-image forms copy into tiles, run the tiled code and
 * export only on success.
 */
#include "core/geometry/mask_grow.h"

#include "core/geometry/axis_extreme.h"
#include "core/geometry/disc_pass.h"
#include "core/geometry/mask_disc_chords.h"
#include "core/geometry/mask_disc_distance.h"
#include "core/image/blt_rect.h"
#include "core/image/image_malloc.h"

namespace kiln {

namespace {

// dst = op(dst, src) over the whole image on the main row buffers.
template <MaskTile T> void BltWhole(T& dst, T& src, TBltType op) {
    CBltInfo<typename T::PixelType> info;
    info.op = op;
    BltRect(&info, dst, 0, 0, src, 0, 0, src.Width(), src.Height());
}

template <MaskTile T> void OptimizeAll(T& img) {
    for (int row = 0; row < img.Rows(); ++row)
        for (int col = 0; col < img.Cols(); ++col) img.Optimize(col, row);
}

} // namespace

template <MaskTile T> void CExtendThread<T>::Func(void* param) {
    int slot = 0, batch = 0, sequence = 0;
    const auto* item = static_cast<const Param*>(GetParallelFuncParam(param, slot, batch, sequence));
    if (item->horizontal)
        ExtendX_Tile(item->col, item->row, item->source, item->destination, item->radius);
    else
        ExtendY_Tile(item->col, item->row, item->source, item->destination, item->radius);
}

template <MaskTile T> void ExtendX_Tile(int col, int row, const T* src, T* dst, int radius) {
    AxisPassTile(*src, *dst, col, row, radius, true, kGrowRule);
}

template <MaskTile T> void ExtendY_Tile(int col, int row, const T* src, T* dst, int radius) {
    AxisPassTile(*src, *dst, col, row, radius, false, kGrowRule);
}

template <MaskTile T> bool ExtendX(const T* src, T* dst, int radius, TProgressCallback callback) {
    if (!dst->Resize(src->Width(), src->Height())) return false;
    return RunAxisPass<CExtendThread<T>>(src, dst, radius, true, kGrowRule, callback);
}

template <MaskTile T> bool ExtendY(const T* src, T* dst, int radius, TProgressCallback callback) {
    if (!dst->Resize(src->Width(), src->Height())) return false;
    return RunAxisPass<CExtendThread<T>>(src, dst, radius, false, kGrowRule, callback);
}

template <MaskTile T> bool ExtendXY(T* img, int radius, TProgressCallback callback) {
    // Both passes read the untouched img, and their maximum gives the plus shape. One full pixel
    // at radius 2 becomes 5 across and 5 down, 9 pixels together; feeding one pass into the other
    // would fill the 25 of the square.
    T horizontal, vertical;
    if (!ExtendX(img, &horizontal, radius, callback) || !ExtendY(img, &vertical, radius, callback))
        return false;
    BltWhole(horizontal, vertical, BltMax);
    return img->SwapCells(horizontal);
}

template <MaskTile T> bool ExtendRound(T* img, int radius, TProgressCallback callback) {
    // This comes before the choice below, so a radius it refuses reaches neither the distances nor
    // the chords, even for a soft-edged mask.
    if (!DiscDistanceServes(radius)) return ExtendRoundSampled(img, radius, callback);
    T grown; // built aside, so img changes only when the whole result is there
    // The radius is asked first, so the mask's values are examined only where the answer can
    // change the route.
    const bool done = !DiscChordsServeFirst(radius) && IsTwoLevelMask(*img)
                          ? DiscByDistance(*img, grown, radius, TDiscMorphology::Grow, callback)
                          : DiscByChords(*img, grown, radius, true, nullptr, callback);
    return done && img->SwapCells(grown);
}

template <MaskTile T> bool ExtendRoundSampled(T* img, int radius, TProgressCallback callback) {
    // The passes and blits below pass over a tile they cannot allocate: the result is whole
    // only when no pixel allocation failed meanwhile.
    const uint64_t failures = NImageMallocFailures();
    // Square grow minus cross grow: non-zero only where the disc can differ from the cross,
    // since the cross lies inside the disc and the disc inside the square.
    T square, cross, disc;
    {
        // The passes need two different images, so the pixels go from square to temp and back;
        // temp goes out of scope before the cross is built.
        T temp;
        if (!square.Copy(*img) || !ExtendX(&square, &temp, radius, callback) ||
            !ExtendY(&temp, &square, radius, callback))
            return false;
    }
    if (!cross.Copy(*img) || !ExtendXY(&cross, radius, callback)) return false;
    BltWhole(square, cross, BltSub);
    // The skip test below accepts only cells without a tile and with flat value 0; a zero cell
    // that still held a tile would be tested pixel by pixel.
    OptimizeAll(square);
    if (!disc.Resize(img->Width(), img->Height())) return false;
    const bool done = RunDiscPass(
        *img, radius, true, callback,
        [&](int col, int row) { return !square.Tile(col, row) && square.Flat(col, row).v == 0; },
        [&](int x, int y) { return MaskValue(square, x, y) != 0; },
        [&](int x, int y, int v) { disc.PixelSet(x, y, MaskPixel<T>(v)); });
    if (!done) return false;
    // Pixels never sampled take the cross value here; at sampled ones the disc is at least the
    // cross, so the maximum keeps it.
    BltWhole(disc, cross, BltMax);
    OptimizeAll(disc);
    return NImageMallocFailures() == failures && img->SwapCells(disc);
}

void Extend(CImage8* img, int radius) {
    CImageTile8 tiled, temp;
    if (!tiled.Copy(img) || !ExtendX(&tiled, &temp, radius, nullptr) ||
        !ExtendY(&temp, &tiled, radius, nullptr))
        return;
    tiled.Export(img);
}

void ExtendRound(CImage8* img, int radius) {
    CImageTile8 tiled;
    if (!tiled.Copy(img) || !ExtendRound(&tiled, radius, nullptr)) return;
    tiled.Export(img);
}

// The header only declares these templates, so each one used elsewhere must be instantiated here
// for both mask types.
#define KILN_GROW_MEMBERS(T)                                                                                 \
    template class CExtendThread<T>;                                                                         \
    template bool ExtendX(const T*, T*, int, TProgressCallback);                                             \
    template bool ExtendY(const T*, T*, int, TProgressCallback);                                             \
    template void ExtendX_Tile(int, int, const T*, T*, int);                                                 \
    template void ExtendY_Tile(int, int, const T*, T*, int);                                                 \
    template bool ExtendXY(T*, int, TProgressCallback);                                                      \
    template bool ExtendRound(T*, int, TProgressCallback);                                                   \
    template bool ExtendRoundSampled(T*, int, TProgressCallback);

KILN_GROW_MEMBERS(CImageTile8)
KILN_GROW_MEMBERS(CImageTile1)

} // namespace kiln
