/*
 * Prepares a flat export: the written size, compositing options, the memory message, tests on how
 * a layer covers the page, and a layer cut to the page. The three TrimLayer functions share
 * TrimInto and differ only in the store they read; none checks the layer's depth, so the caller
 * must pick the matching one. LayerOpaqueOverPage walks the tile grid and stops at the first
 * visible pixel that isn't opaque.
 */
#include "app/document/doc_export.h"

#include "app/i18n/message_tables.h"
#include "core/engine/force_resolution.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_info.h"

#include <algorithm>

namespace kiln {

namespace {

// Taken from the 32-bit store but used by TrimInto for the 8-bit and 1-bit stores too, so the
// three must share one cell side.
constexpr int kSide = CImageTile32::kSide;

template <class Tile> void TrimInto(Tile& store, int ofsx, int ofsy, const CMangaEngine& page, Tile& out) {
    out.Resize(page.width, page.height);
    // Negative offsets count too: -kSide leaves remainder 0 and shifts the cells by exactly -1.
    if (ofsx % kSide == 0 && ofsy % kSide == 0) {
        for (int row = 0; row < store.Rows(); ++row)
            for (int col = 0; col < store.Cols(); ++col)
                out.CopyTile(ofsx / kSide + col, ofsy / kSide + row, store, col, row);
        return;
    }
    CBltInfo<typename Tile::PixelType> info;
    out.Blt(&info, ofsx, ofsy, store, 0, 0, store.Width(), store.Height());
}

} // namespace

void ExportSize(const CMangaEngine& page, int* width, int* height) {
    *width = page.width;
    *height = page.height;
    ForceResolution(*width, *height);
}

CRasterizeOption ExportRasterizeOption(const CMangaEngine& page, bool alpha) {
    CRasterizeOption option;
    option.background = alpha ? Bpp32(0) : page.bgColor;
    option.folderId = -1;
    option.colorManage = true;
    return option;
}

std::wstring RasterizeMemoryMessage(int width, int height) {
    // Widened before multiplying, since 32760 * 32760 * 4 overflows an int. A 10000 * 10000 page
    // gives 381, the fraction dropped.
    const uint64_t megabytes = uint64_t(width) * uint64_t(height) * 4 / (1024 * 1024);
    return ChildStr(0) + L"\n\n" + std::to_wstring(megabytes) + L" MB";
}

bool LayerFillsPage(const CMangaLayer& layer, const CMangaEngine& page) {
    return layer.OfsX() == 0 && layer.OfsY() == 0 && layer.Width() == page.width &&
           layer.Height() == page.height;
}

bool LayerOpaqueOverPage(const CMangaLayer& layer, const CMangaEngine& page) {
    const CImageTile32& store = layer.img32;
    const int ofsx = layer.OfsX(), ofsy = layer.OfsY();
    // A part of the page the layer doesn't reach would stay transparent, so the answer is no
    // before any pixel is read.
    if (ofsx > 0 || ofsy > 0 || ofsx + store.Width() < page.width || ofsy + store.Height() < page.height)
        return false;
    for (int row = 0; row < store.Rows(); ++row) {
        // The cell's rows and columns that land on the page, in the cell's own pixels.
        const int top = std::max(0, -(ofsy + row * kSide));
        const int bottom = std::min(kSide, page.height - (ofsy + row * kSide));
        for (int col = 0; col < store.Cols() && top < bottom; ++col) {
            const int left = std::max(0, -(ofsx + col * kSide));
            const int right = std::min(kSide, page.width - (ofsx + col * kSide));
            if (left >= right) continue;
            const CImage32* tile = store.Tile(col, row);
            // A cell without a tile holds one flat colour, so a single alpha check answers for its
            // whole area.
            if (!tile) {
                if (store.Flat(col, row).a != 255) return false;
                continue;
            }
            for (int y = top; y < bottom; ++y) {
                const auto* line = reinterpret_cast<const TBpp32*>(tile->pixels + y * tile->bytesPerLine);
                for (int x = left; x < right; ++x)
                    if (line[x].a != 255) return false;
            }
        }
    }
    return true;
}

void TrimLayer32(CMangaLayer& layer, const CMangaEngine& page, CImageTile32& out) {
    TrimInto(layer.img32, layer.OfsX(), layer.OfsY(), page, out);
}

void TrimLayer8(CMangaLayer& layer, const CMangaEngine& page, CImageTile8& out) {
    TrimInto(layer.img8, layer.OfsX(), layer.OfsY(), page, out);
}

void TrimLayer1(CMangaLayer& layer, const CMangaEngine& page, CImageTile1& out) {
    TrimInto(layer.img1, layer.OfsX(), layer.OfsY(), page, out);
}

} // namespace kiln
