/*
 * Writes a page as a PSD, section by section: header, resources, layer section, merged image.
 * SavePSD chooses between a flat file made from a single layer and a layered one whose merged
 * image is the page's composite. Both end in WritePSDPlanes, which asks a callback for one row of
 * all planes at a time and puts the rows where the plane-by-plane layout wants them. CPageBands
 * feeds it composite rows by rasterising the page in bands. An opaque background is added to the
 * page's own layer stack while saving, so SavePSD must undo that on its way out.
 */
#include "core/fileio/psd_save.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/psd_bytes.h"
#include "core/fileio/psd_save_parts.h"
#include "core/fileio/psd_util.h"
#include "core/image/image_row_access.h"

#include <algorithm>
#include <cstring>

namespace kiln {
namespace {

constexpr int kModeBitmap = 0, kModeGrey = 1, kModeRGB = 3;

// A 32-bit image with alpha 255 everywhere inside it.
bool Opaque(const CImageTile32& img) {
    const int side = CImageTile32::kSide;
    for (int row = 0; row < img.Rows(); ++row)
        for (int col = 0; col < img.Cols(); ++col) {
            const CImage32* tile = img.Tile(col, row);
            // A missing tile stands for one flat colour, so a single alpha test covers it.
            if (!tile) {
                if (img.Flat(col, row).a != 255) return false;
                continue;
            }
            // Tiles in the last column and row may reach past the image; pixels out there must not
            // decide the result.
            const int w = std::min(side, img.Width() - col * side),
                      h = std::min(side, img.Height() - row * side);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (tile->PixelGet(x, y).a != 255) return false;
        }
    return true;
}

// The one layer a page is written flat from, or null when it is written layered.
const CMangaLayer* FlatLayer(const CMangaEngine& page, const std::vector<int>& order) {
    // Dividers are negative entries. A folder brings its own divider and so at least two entries,
    // and a page with a background layer added below its own layers also has more than one; both
    // go out layered.
    if (order.size() != 1 || order[0] < 0) return nullptr;
    const CMangaLayer* layer = page.LayerAt(order[0]);
    // A flat file has no record to hold an offset or a size of its own, so the layer must cover
    // the page exactly.
    if (layer->materials.Exists() || layer->OfsX() != 0 || layer->OfsY() != 0 ||
        layer->Width() != page.width || layer->Height() != page.height)
        return nullptr;
    switch (layer->type) {
    case Layer1bpp:
    case Layer8bpp:
        return layer;
    case LayerText:
        // Text carries a second offset besides the layer's own, and both must be zero.
        return layer->tofsx == 0 && layer->tofsy == 0 ? layer : nullptr;
    case Layer32bpp:
        return Opaque(layer->img32) ? layer : nullptr;
    default:
        return nullptr;
    }
}

std::vector<uint8_t> Resources(const CMangaEngine& page, const CImage32* thumbnail, TPSDThumbEncoder encoder,
                               int target, bool cmyk) {
    std::vector<uint8_t> blocks;
    SetResolutionResource(blocks, page.Dpi());
    if (!cmyk) SetTargetResource(blocks, uint16_t(target));
    // The result is dropped on purpose: without a thumbnail the block is left out and the save
    // goes on.
    SetThumbResource(blocks, thumbnail, encoder);
    SetGuideResource(blocks, page);
    SetICCResource(blocks, cmyk ? page.cmsPart->ProfileDataCMYK() : page.cmsPart->ProfileDataRGB());
    return blocks;
}

// Red, green, blue and alpha planes of the rows row(y) hands out (null: memory ran out). With
// matte, colours are laid over white by their alpha, as the merged image of a layered file
// carries them.
template <class Rows>
bool WriteRgbPlanes(CFileSeek& file, int w, int h, bool rle, Rows row, TProgressCallback progress,
                    bool matte = false) {
    return WritePSDPlanes(
        file, 4, h, w, rle,
        [&](int y, uint8_t* const* out) {
            // Returning false here ends WritePSDPlanes, which passes the failure up to the save.
            const TBpp32* pixels = row(y);
            if (!pixels) return false;
            for (int x = 0; x < w; ++x) {
                const TBpp32 c = matte ? PSDMatteOnWhite(pixels[x]) : pixels[x];
                out[0][x] = c.r;
                out[1][x] = c.g;
                out[2][x] = c.b;
                out[3][x] = c.a;
            }
            return true;
        },
        progress);
}

// FlatLayer lets through four layer types: 1-bit and 8-bit ones become a single plane, while
// 32-bit and text layers fall to the last return and go out as four planes from img32.
bool WriteFlat(CFileSeek& file, const CMangaLayer& layer, bool rle, TProgressCallback progress) {
    const int w = layer.Width(), h = layer.Height();
    if (layer.type == Layer1bpp)
        return WritePSDPlanes(
            file, 1, h, (w + 7) / 8, rle,
            [&](int y, uint8_t* const* out) {
                // Ours hold the leftmost pixel in the lowest bit, the format in the highest.
                const auto* bits = reinterpret_cast<const uint8_t*>(ReadRow(layer.img1, y));
                if (!bits) return false;
                for (int i = 0; i < (w + 7) / 8; ++i) {
                    uint8_t r = 0;
                    // Mirrors the byte bit by bit: 0x0D (00001101) becomes 0xB0 (10110000).
                    for (int k = 0; k < 8; ++k) r |= uint8_t(((bits[i] >> k) & 1) << (7 - k));
                    out[0][i] = r;
                }
                // Clears the unused bits behind the last pixel: with w = 10 the second byte is
                // masked with 0xC0, keeping its two leading bits.
                if (w % 8) out[0][(w + 7) / 8 - 1] &= uint8_t(0xFF << (8 - w % 8));
                return true;
            },
            progress);
    if (layer.type == Layer8bpp)
        return WritePSDPlanes(
            file, 1, h, w, rle,
            [&](int y, uint8_t* const* out) {
                const TBpp8* row = ReadRow(layer.img8, y);
                if (!row) return false;
                // Ink density and grey run opposite ways: no ink (0) becomes white (255), full ink
                // (255) becomes black (0).
                for (int x = 0; x < w; ++x) out[0][x] = uint8_t(255 - row[x].v);
                return true;
            },
            progress);
    return WriteRgbPlanes(
        file, w, h, rle, [&](int y) { return ReadRow(layer.img32, y); }, progress);
}

// The page's layers and selection flags, to be put back after a background layer was added.
struct TStackState {
    int active = -1;
    std::vector<bool> selected;
};

} // namespace

// Height comes before width in the parameters as in the file; swapping them would still compile.
// The write is not checked here: callers ask file.WriteError() at the end, which also goes for the
// other writers below.
void WritePSDHeader(CFileSeek& file, int channels, int height, int width, int depth, int mode) {
    std::vector<uint8_t> h;
    AppendTag(h, "8BPS");
    AppendBE16(h, 1);
    h.insert(h.end(), 6, 0);
    AppendBE16(h, uint16_t(channels));
    AppendBE32(h, uint32_t(height));
    AppendBE32(h, uint32_t(width));
    AppendBE16(h, uint16_t(depth));
    AppendBE16(h, uint16_t(mode));
    AppendBE32(h, 0); // no colour mode data
    file.Write(h.data(), int64_t(h.size()));
}

void WritePSDResources(CFileSeek& file, const std::vector<uint8_t>& blocks) {
    std::vector<uint8_t> length;
    // The length field goes out even when there are no blocks, since the next section is found by
    // it.
    AppendBE32(length, uint32_t(blocks.size()));
    file.Write(length.data(), 4);
    if (!blocks.empty()) file.Write(blocks.data(), int64_t(blocks.size()));
}

// Lays out rows delivered across planes as whole planes one after another. False means that the
// row callback gave up or the final seek failed; failed writes show only in file.WriteError(). On
// success the position is just behind the last plane.
bool WritePSDPlanes(CFileSeek& file, int planes, int height, int rowBytes, bool rle,
                    const TPSDPlaneRows& rows, TProgressCallback progress) {
    const uint8_t compression[2] = {0, uint8_t(rle ? 1 : 0)};
    file.Write(compression, 2);
    const size_t bytes = size_t(rowBytes);
    std::vector<uint8_t> row(bytes * size_t(planes)), coded, counts;
    std::vector<uint8_t*> out;
    for (int p = 0; p < planes; ++p) out.push_back(row.data() + bytes * size_t(p));
    const uint64_t countsAt = file.Position();
    if (rle) {
        // The packed lengths are not known yet, so zeros hold the place of the table, two bytes
        // per row of each plane, until it is rewritten at the end.
        counts.assign(size_t(2) * planes * height, 0);
        file.Write(counts.data(), int64_t(counts.size()));
    }
    const uint64_t first = file.Position();
    // The first plane goes straight to the file; with PackBits the others wait in memory for it
    // to end, raw ones go to their known places.
    std::vector<std::vector<uint8_t>> later(static_cast<size_t>(planes));
    for (int y = 0; y < height; ++y) {
        if (y % 128 == 0) CallbackPercent(progress, y, height);
        if (!rows(y, out.data())) return false;
        for (int p = 0; p < planes; ++p) {
            if (!rle) {
                // With height 100 and 50 bytes a row, row 3 of plane 2 goes to first + 203 * 50 =
                // first + 10150. A single plane runs on without seeking.
                const uint64_t at = first + (uint64_t(p) * uint64_t(height) + uint64_t(y)) * bytes;
                if (at != file.Position()) file.Seek(int64_t(at) - int64_t(file.Position()));
                file.Write(out[size_t(p)], rowBytes);
                continue;
            }
            coded.clear();
            CPSDUtil::PackRLE(out[size_t(p)], bytes, coded);
            // The table is ordered by plane, then row: with height 100, row 2 of plane 1 has its
            // count at byte 2 * 102 = 204. A count has 16 bits, so a packed row must stay below
            // 65536 bytes.
            const size_t at = 2 * (size_t(p) * height + size_t(y));
            counts[at] = uint8_t(coded.size() >> 8);
            counts[at + 1] = uint8_t(coded.size());
            if (p == 0)
                file.Write(coded.data(), int64_t(coded.size()));
            else
                later[size_t(p)].insert(later[size_t(p)].end(), coded.begin(), coded.end());
        }
    }
    if (!rle) {
        const uint64_t end = first + uint64_t(planes) * uint64_t(height) * bytes;
        return file.Seek(int64_t(end) - int64_t(file.Position()));
    }
    // Plane 0 is already in the file, so the waiting planes follow it in order.
    for (int p = 1; p < planes; ++p) file.Write(later[size_t(p)].data(), int64_t(later[size_t(p)].size()));
    const uint64_t end = file.Position();
    // Goes back to fill in the real row counts, then returns to the end so that later writes do
    // not land inside the planes.
    file.Seek(int64_t(countsAt) - int64_t(end));
    file.Write(counts.data(), int64_t(counts.size()));
    return file.Seek(int64_t(end) - int64_t(file.Position()));
}

CPageBands::CPageBands(CMangaEngine* page) : m_page(page) {
    m_option.background = page->checkerBG ? Bpp32(0) : page->bgColor;
}

// The destructor still uses the page, so the page must outlive this object.
CPageBands::~CPageBands() {
    m_page->rasterPart->ReleaseSlotBuffers();
}

// Rasterises a whole band when y first enters it and serves the band's other rows from that. Ask
// for rows from top to bottom: jumping back to an earlier band rasterises it again. Null when
// sizing or rasterising fails.
const TBpp32* CPageBands::Row(int y) {
    const int band = y / CMangaEngineRaster::kBandHeight;
    if (band != m_band) {
        if (m_band < 0 && !m_bands.Resize(m_page->width, m_page->height)) return nullptr;
        for (int col = 0; col < m_bands.Cols(); ++col) m_bands.SetFlat(col, m_band, TBpp32{});
        m_band = band;
        if (!m_page->rasterPart->Rasterize(&m_bands, &m_option, band * CMangaEngineRaster::kBandHeight,
                                           CMangaEngineRaster::kBandHeight, nullptr))
            return nullptr;
    }
    return ReadRow(m_bands, y);
}

bool SavePSD(const std::filesystem::path& path, CMangaEngine* page, const CSavePSDInfo& info,
             const CImage32* thumbnail, TPSDThumbEncoder encoder, TProgressCallback progress) {
    if (!page || page->width > kPSDMaxSide || page->height > kPSDMaxSide) return false;
    // An opaque background goes out as a bottom layer "BG" that exists only while saving.
    TStackState state{page->ActiveIndex(), {}};
    // Taken before the background layer is added, so the flags are indexed by the user's own
    // stack.
    for (int i = 0; i < page->LayerCount(); ++i) state.selected.push_back(page->layers.selected(i));
    const bool background = !page->checkerBG;
    if (background) {
        // Checked while the page is still unchanged, so this return has nothing to undo.
        if (!page->CanAddLayer()) return false;
        const TBpp32 colour =
            info.forceBlackWhite ? CMangaEngine::IgnoredColor(page->bgColor) : page->bgColor;
        if (!page->AddLayerForPSD(colour)) return false;
    }
    // Worked out after the background went in, so that layer counts in the choice between flat and
    // layered.
    const std::vector<int> order = PSDLayerOrder(*page);
    const CMangaLayer* flat = FlatLayer(*page, order);

    bool written = false;
    CFileSeek file;
    // From here on a failure must fall through to the restoring code below; an early return would
    // leave the background layer in the page.
    if (file.OpenWriteReplace(path)) {
        if (flat)
            WritePSDHeader(file, flat->type == Layer32bpp || flat->type == LayerText ? 4 : 1, page->height,
                           page->width, flat->type == Layer1bpp ? 1 : 8,
                           flat->type == Layer1bpp   ? kModeBitmap
                           : flat->type == Layer8bpp ? kModeGrey
                                                     : kModeRGB);
        else
            WritePSDHeader(file, 4, page->height, page->width, 8, kModeRGB);
        // The layer the user had active, counted in the stack as it is written.
        const int target = state.active < 0 ? 0xFFFF : state.active + (background ? 1 : 0);
        WritePSDResources(file, Resources(*page, thumbnail, encoder, target, false));
        bool complete = true;
        if (flat) {
            file.Write("\0\0\0\0", 4); // no layer section
            complete = WriteFlat(file, *flat, info.compress, progress);
        } else {
            // This scope closes before the background layer is erased, so the raster buffers are
            // released while the stack is still the one they were filled from.
            CPageBands composite(page);
            // The negative layer count tells readers the merged image's alpha is transparency,
            // and they take its colours as matted on white.
            complete = WritePSDLayers(file, page, info, progress) &&
                       WriteRgbPlanes(
                           file, page->width, page->height, info.compress,
                           [&](int y) { return composite.Row(y); }, progress, true);
        }
        // The file is closed only after everything went well. Closing can still bring out a write
        // error, so it is asked for once more before the save counts as done.
        if (complete && !file.WriteError()) {
            file.Close();
            written = !file.WriteError();
        }
    }
    if (background) {
        // The erase comes first because the saved flags and active index belong to the stack
        // without this layer. flat may point at the erased layer and must not be used after this.
        page->layers.erase(0);
        for (size_t i = 0; i < state.selected.size(); ++i)
            page->layers.set_selected(int(i), state.selected[i]);
        page->layers.set_active(state.active);
    }
    page->ClearCache();
    return written;
}

} // namespace kiln
