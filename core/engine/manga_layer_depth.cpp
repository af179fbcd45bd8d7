#include "core/engine/manga_layer.h"
#include "core/engine/tile_cells.h"
#include "core/image/blt_rect.h"

namespace kiln {

namespace {

// Whether the visible pixels of a 32-bit store share one colour, and whether all of them are
// also opaque. Stops as soon as neither holds.
struct TSingleColour {
    bool found = false;
    TBpp32 colour{};
    bool hard = true;
    bool soft = true;

    bool Possible() const { return hard || soft; }
    void Add(TBpp32 p) {
        if (p.a == 0) return;
        if (!found) {
            found = true;
            colour = p;
        }
        if (p.r != colour.r || p.g != colour.g || p.b != colour.b) hard = soft = false;
        if (p.a != 255) hard = false;
    }
};

TSingleColour FindSingleColour(const CImageTile32& image) {
    TSingleColour scan;
    for (int row = 0; row < image.Rows() && scan.Possible(); ++row) {
        for (int col = 0; col < image.Cols() && scan.Possible(); ++col) {
            const CImage32* tile = image.Tile(col, row);
            if (!tile) {
                scan.Add(image.Flat(col, row));
                continue;
            }
            for (int y = 0; y < 128 && scan.Possible(); ++y)
                for (int x = 0; x < 128; ++x) scan.Add(*tile->PixelAddressNC(x, y));
        }
    }
    return scan;
}

// Writes every cell of src into dst as the value of each pixel; uniform cells stay uniform.
// False when dst cannot hold it: dst is then emptied and src, which is only read, keeps the
// layer.
template <class Dst, class Src, class Value> bool ConvertCellsInto(Dst& dst, const Src& src, Value value) {
    if (!dst.Resize(src.Width(), src.Height())) return false;
    for (int row = 0; row < src.Rows(); ++row) {
        for (int col = 0; col < src.Cols(); ++col) {
            const auto* tile = src.Tile(col, row);
            if (!tile) {
                const auto flat = src.Flat(col, row);
                if (flat == typename Src::PixelType{} || SetCellFlat(dst, col, row, value(flat))) continue;
            } else if (auto* out = dst.TileAlloc(col, row)) {
                for (int y = 0; y < 128; ++y)
                    for (int x = 0; x < 128; ++x) out->PixelSetNC(x, y, value(*tile->PixelAddressNC(x, y)));
                continue;
            }
            dst.Clear();
            return false;
        }
    }
    return true;
}

} // namespace

bool CMangaLayer::TypeOptimize() {
    if (type == Layer8bpp) return TypeOptimize8();
    if (type == Layer32bpp) return TypeOptimize32();
    return false;
}

bool CMangaLayer::TypeOptimize32() {
    if (type != Layer32bpp) return false;
    const TSingleColour scan = FindSingleColour(img32);
    if (!scan.Possible()) return false;
    // The whole layer is converted before the colour store is freed, so that running out of
    // memory half way leaves the layer as it was.
    if (scan.hard) {
        if (!ConvertCellsInto(img1, img32, [](TBpp32 p) { return TBpp1{uint8_t(p.a != 0)}; })) return false;
        type = Layer1bpp;
        mip1.Resize();
    } else {
        if (!ConvertCellsInto(img8, img32, [](TBpp32 p) { return TBpp8{p.a}; })) return false;
        type = Layer8bpp;
        mip8.Resize();
    }
    img32.Clear();
    mip32.Clear();
    // A layer without a visible pixel becomes empty line art in black.
    prop.color = scan.found ? Bpp32(scan.colour.Word() | 0xFF000000u) : Bpp32(0xFF000000);
    ResizeThumb();
    OnUpdate();
    UpdateHistogram();
    return true;
}

bool CMangaLayer::TypeOptimize8() {
    if (type != Layer8bpp) return false;
    auto partial = [](TBpp8 v) { return v.v != 0 && v.v != 255; };
    for (int row = 0; row < img8.Rows(); ++row) {
        for (int col = 0; col < img8.Cols(); ++col) {
            const CImage8* tile = img8.Tile(col, row);
            if (!tile) {
                if (partial(img8.Flat(col, row))) return false;
                continue;
            }
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x)
                    if (partial(*tile->PixelAddressNC(x, y))) return false;
        }
    }
    if (!ConvertCellsInto(img1, img8, [](TBpp8 v) { return TBpp1{uint8_t(v.v == 255)}; })) return false;
    type = Layer1bpp;
    mip1.Resize();
    img8.Clear();
    mip8.Clear();
    ResizeThumb();
    OnUpdate();
    UpdateHistogram();
    return true;
}

bool CMangaLayer::GetMultiBrushImage(CImage32& out, bool trim) const {
    auto produce = [&](const auto& store) {
        const NRECT r = trim ? store.AllocatedRectDetail() : NRECT(0, 0, store.Width(), store.Height());
        if (r.IsNull() || !out.Resize(r.width, r.height)) return false;
        out.Fill(TBpp32{});
        CBltInfo<TBpp32> info;
        info.op = BltNormalDA;
        info.paintColor = Bpp32(0xFF000000);
        BltRect(&info, out, -r.x, -r.y, store, 0, 0, store.Width(), store.Height());
        return true;
    };
    switch (type) {
    case Layer1bpp:
        return produce(img1);
    case Layer8bpp:
        return produce(img8);
    case Layer32bpp:
        return produce(img32);
    default:
        return false;
    }
}

} // namespace kiln
