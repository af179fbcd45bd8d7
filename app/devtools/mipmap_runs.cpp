/*
 * Times the building of mipmap levels for flat square images in four pixel formats. PrepareFlat
 * sets up an image with its mipmap, then ChainSpan measures level-by-level updates and RectSpan a
 * single call over the whole area; each span repeats its work and comes back as a line of text.
 * The 32-bit and 8-bit images are kept for further runs, so the order of the runs matters.
 */
#include "app/devtools/mipmap_runs.h"

#include "app/devtools/bench_span.h"
#include "core/engine/owned_mipmap.h"
#include "core/image/image_tile.h"
#include "core/image/mipmap_tile.h"
#include "core/image/pixel_types.h"

namespace kiln {
namespace {

constexpr int kMipmapRepeats = 10;

template <class Tile> using TMipmap = COwnedMipmap<CMipmapTile<Tile, kMipmapLevels>>;

// The image flat in v (no tile allocated) and its levels sized and emptied.
template <class Tile>
void PrepareFlat(Tile& image, TMipmap<Tile>& mipmap, int side, typename Tile::PixelType v) {
    // The image gets its size first, because the mipmap's Resize takes none and has only the image
    // it was bound to.
    image.Resize(side, side);
    image.Fill(v);
    mipmap.Resize();
    mipmap.Clear();
}

// Each level built whole from the one above, level 1 from the image.
template <class Tile> std::string ChainSpan(std::string_view label, TMipmap<Tile>& mipmap) {
    CBenchSpan span;
    // Level index 0 must come first, since each later one reads the level built just before it.
    for (int i = 0; i < kMipmapRepeats; ++i)
        for (int k = 0; k < kMipmapLevels; ++k) mipmap.Update(k);
    return span.End(label);
}

template <class Tile> std::string RectSpan(std::string_view label, TMipmap<Tile>& mipmap, int side) {
    CBenchSpan span;
    for (int i = 0; i < kMipmapRepeats; ++i) mipmap.Update(0, 0, side, side, kMipmapLevels);
    return span.End(label);
}

} // namespace

std::vector<std::string> RunMipmapBench(int side) {
    std::vector<std::string> lines;
    {
        // The block releases this image and its levels before the next format is measured.
        CImageTile64 image;
        TMipmap<CImageTile64> mipmap(&image);
        PrepareFlat(image, mipmap, side, TBpp64{0, 0, 0, 65535});
        lines.push_back(ChainSpan("Mipmap 64: ", mipmap));
    }
    {
        CImageTile16 image;
        TMipmap<CImageTile16> mipmap(&image);
        PrepareFlat(image, mipmap, side, TBpp16{65535});
        lines.push_back(ChainSpan("Mipmap 16: ", mipmap));
    }
    CImageTile32 image32;
    TMipmap<CImageTile32> mipmap32(&image32);
    PrepareFlat(image32, mipmap32, side, Bpp32(0xFFFF0000u));
    lines.push_back(ChainSpan("Mipmap 32: ", mipmap32));
    {
        CBenchSpan span;
        // Works on the levels as the chain run left them, with no new PrepareFlat in between.
        for (int i = 0; i < kMipmapRepeats; ++i) UpdateMipmapFast(mipmap32, 0, 0, side, side);
        lines.push_back(span.End("Mipmap 32 (Bst): "));
    }
    CImageTile8 image8;
    TMipmap<CImageTile8> mipmap8(&image8);
    PrepareFlat(image8, mipmap8, side, TBpp8{240});
    lines.push_back(ChainSpan("Mipmap 8: ", mipmap8));

    // Filled and cleared again, so the area run starts from the same state as the chain run did.
    PrepareFlat(image32, mipmap32, side, Bpp32(0xFFFF0000u));
    lines.push_back(RectSpan("Mipmap 32 (Part): ", mipmap32, side));
    PrepareFlat(image8, mipmap8, side, TBpp8{240});
    lines.push_back(RectSpan("Mipmap 8 (Part): ", mipmap8, side));
    return lines;
}

} // namespace kiln
