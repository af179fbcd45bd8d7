// Feeds arbitrary bytes to the tile packer's restore, as undo records and document files hand
// it stored streams. The first byte picks the pixel format; the rest is the packed stream,
// restored onto a 3 x 2 cell image with content of every kind. A refused stream must leave
// the image exactly as it was; an accepted one is captured again and must restore the same.
#include "core/engine/tile_packer.h"

#include <cstdlib>
#include <cstring>

using namespace kiln;

namespace {

// A digest of every pixel: the image is compared with itself before and after, and keeping the
// pixels in vectors cost the run half its time.
template <class Tile> uint64_t Pixels(const Tile& img) {
    uint64_t digest = 14695981039346656037ull;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const typename Tile::PixelType p = img.PixelGet(x, y);
            const auto* bytes = reinterpret_cast<const unsigned char*>(&p);
            for (size_t i = 0; i < sizeof(p); ++i) digest = (digest ^ bytes[i]) * 1099511628211ull;
        }
    return digest;
}

template <class Tile> void Run(const uint8_t* data, size_t size) {
    using P = typename Tile::PixelType;
    Tile img;
    img.Resize(260, 130); // 3 x 2 cells of 128, the last ones partly outside
    P one{};
    std::memset(&one, 0xFF, sizeof(P));
    img.SetFlat(1, 0, one);
    img.TileAlloc(2, 0);
    img.PixelSet(10, 129, one);
    const auto before = Pixels(img);

    CTilePacker<Tile> packer;
    if (!packer.Load(data, int64_t(size))) return;
    if (!packer.Deflate(img)) {
        if (Pixels(img) != before) std::abort();
        return;
    }
    const auto restored = Pixels(img);
    CTilePacker<Tile> again;
    if (!again.Inflate(img, nullptr)) return;
    img.Fill(one);
    if (!again.Deflate(img) || Pixels(img) != restored) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    switch (data[0] % 3) {
    case 0:
        Run<CImageTile1>(data + 1, size - 1);
        break;
    case 1:
        Run<CImageTile8>(data + 1, size - 1);
        break;
    default:
        Run<CImageTile32>(data + 1, size - 1);
    }
    return 0;
}
