// The layered section of SavePSD: one record per layer and per folder end, then each record's
// red, green, blue and transparency channels.
#include "core/engine/layer_store_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/layer_depth64.h"
#include "core/fileio/psd_blend_key.h"
#include "core/fileio/psd_bytes.h"
#include "core/fileio/psd_layer_name.h"
#include "core/fileio/psd_save_parts.h"
#include "core/fileio/psd_util.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace kiln {
namespace {

constexpr int kDivider = -1;

// Where one record's pixels come from: exactly one of the images, or none for a blank record.
struct TRecordSource {
    const CMangaLayer* layer = nullptr; // null for a divider
    CImageTile32* img32 = nullptr;
    CImageTile8* img8 = nullptr;
    CImageTile1* img1 = nullptr;
    TBpp32 colour{};
    NRECT rect{0, 0, 1, 1}; // in the source image
    int left = 0;           // page position of the rectangle
    int top = 0;
};

// The painted area of an image, within it; a record needs at least one pixel.
template <class Tile> NRECT PaintedRect(const Tile& img) {
    NRECT r = img.AllocatedRectDetail();
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, img.Width()), y1 = std::min(r.y + r.height, img.Height());
    if (x1 <= x0 || y1 <= y0) return {0, 0, 1, 1};
    return {x0, y0, x1 - x0, y1 - y0};
}

// A 1- or 8-bit layer's ink in its own colour, into dst (sized here to the store).
template <class Tile> bool InkInColour(const Tile& ink, TBpp32 colour, CImageTile32& dst) {
    if (!dst.Resize(ink.Width(), ink.Height())) return false;
    ConvertStore(
        ink, dst,
        [colour](auto p) {
            uint8_t a = 0;
            if constexpr (std::is_same_v<decltype(p), TBpp1>)
                a = p.v ? 255 : 0;
            else
                a = p.v;
            return a ? TBpp32{colour.b, colour.g, colour.r, a} : TBpp32{};
        },
        nullptr);
    return true;
}

// The layer's materials laid over its pixels in dst, whose pixel (0, 0) is page pixel (left, top).
void ComposeMaterials(CMangaLayerOverlay& materials, int left, int top, CImageTile32& dst) {
    CImageTile32& composite = materials.composite;
    for (int y = 0; y < composite.Height(); ++y) {
        const int dy = y - top;
        const int x0 = std::max(0, left), x1 = std::min(composite.Width(), left + dst.Width());
        if (dy < 0 || dy >= dst.Height() || x0 >= x1 || !composite.IsLineColored(x0, y, x1 - x0)) continue;
        std::vector<TBpp32> src(size_t(x1 - x0));
        const TBpp32* row = composite.CachePush(composite.MainCache(), x0, y, x1 - x0);
        if (!row) continue;
        std::copy(row + x0, row + x1, src.begin());
        TBpp32* out = dst.CachePush(dst.MainCache(), x0 - left, dy, x1 - x0);
        if (!out) continue;
        for (int x = x0; x < x1; ++x)
            CMangaEngine::PixelSet(ModeNormal, &out[x - left], &src[size_t(x - x0)], 255);
        dst.CachePop(reinterpret_cast<unsigned char*>(dst.MainCache()), x0 - left, dy, x1 - x0);
    }
}

class CLayerSectionWriter {
public:
    CLayerSectionWriter(CMangaEngine* page, const CSavePSDInfo& info) : m_page(page), m_info(info) {
        m_blank.Resize(1, 1);
    }

    bool Prepare() {
        const std::vector<int> order = PSDLayerOrder(*m_page);
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (!AddSource(*it)) return false;
        return true;
    }

    // Bytes of the raw channel data.
    uint64_t RawChannelBytes() const {
        uint64_t total = 0;
        for (const TRecordSource& s : m_sources)
            total += 4 * (2 + uint64_t(s.rect.width) * uint64_t(s.rect.height));
        return total;
    }

    // The records, with every channel length left 0; m_lengthAt collects where they are.
    std::vector<uint8_t> Records() {
        std::vector<uint8_t> out;
        // Negative: the merged image's fourth plane is its transparency, not an extra channel.
        AppendBE16(out, uint16_t(-int(m_sources.size())));
        for (const TRecordSource& s : m_sources) AppendRecord(out, s);
        return out;
    }

    // Channel data, record by record; the lengths are patched into records.
    void WriteChannels(CFileSeek& file, std::vector<uint8_t>& records, TProgressCallback progress) {
        const int total = int(4 * m_sources.size());
        for (size_t k = 0; k < m_sources.size(); ++k) {
            for (int c = 0; c < 4; ++c) {
                CallbackStep(progress, int(4 * k) + c, total);
                const uint8_t compression[2] = {0, uint8_t(m_info.compress ? 1 : 0)};
                file.Write(compression, 2);
                const int written = WriteChannel(file, m_sources[k], c);
                PatchBE32(records, m_lengthAt[4 * k + size_t(c)], uint32_t(2 + written));
            }
        }
    }

private:
    bool AddSource(int index) {
        TRecordSource s;
        if (index == kDivider) {
            s.img32 = &m_blank;
            m_sources.push_back(s);
            return true;
        }
        CMangaLayer* layer = m_page->LayerAt(index);
        s.layer = layer;
        s.left = layer->OfsX();
        s.top = layer->OfsY();
        const TBpp32 colour =
            m_info.forceBlackWhite ? CMangaEngine::IgnoredColor(layer->prop.color) : layer->prop.color;
        switch (layer->type) {
        case Layer1bpp:
            s.img1 = &layer->img1;
            s.colour = colour;
            s.rect = PaintedRect(layer->img1);
            break;
        case Layer8bpp:
            s.rect = PaintedRect(layer->img8);
            s.colour = colour;
            if (layer->Toned() && !m_info.ignoreHalftone)
                s.img1 = &layer->img1;
            else
                s.img8 = &layer->img8;
            break;
        case Layer64bpp: {
            auto converted = std::make_unique<CImageTile32>();
            if (!Store64To32(layer->img64, *converted)) return false;
            s.img32 = converted.get();
            m_converted.push_back(std::move(converted));
            s.rect = PaintedRect(*s.img32);
            break;
        }
        case LayerVector: {
            // Objects are drawn where they stand on the page, whatever the layer's offset.
            auto rendered = std::make_unique<CImageTile32>();
            if (!rendered->Resize(m_page->width, m_page->height) || !layer->RenderObjects(*rendered, nullptr))
                return false;
            s.left = s.top = 0;
            s.img32 = rendered.get();
            s.rect = PaintedRect(*s.img32);
            m_converted.push_back(std::move(rendered));
            break;
        }
        case LayerText:
            s.left += layer->tofsx;
            s.top += layer->tofsy;
            [[fallthrough]];
        default: // 32-bit and folder layers show their 32-bit image
            s.img32 = &layer->img32;
            s.rect = PaintedRect(layer->img32);
            break;
        }
        if (layer->materials.Exists() && !WithMaterials(layer, s)) return false;
        s.left += s.rect.x;
        s.top += s.rect.y;
        m_sources.push_back(s);
        return true;
    }

    // Materials of every kind of layer go out composited over its pixels in their own colour
    // (the force and halftone options do not apply to such a layer).
    bool WithMaterials(CMangaLayer* layer, TRecordSource& s) {
        auto image = std::make_unique<CImageTile32>();
        const TBpp32 colour = layer->prop.color;
        const bool made = layer->type == Layer1bpp   ? InkInColour(layer->img1, colour, *image)
                          : layer->type == Layer8bpp ? InkInColour(layer->img8, colour, *image)
                                                     : image->Copy(*s.img32);
        if (!made) return false;
        ComposeMaterials(layer->materials, s.left, s.top, *image);
        s.img1 = nullptr;
        s.img8 = nullptr;
        s.img32 = image.get();
        s.rect = PaintedRect(*image);
        m_converted.push_back(std::move(image));
        return true;
    }

    void AppendRecord(std::vector<uint8_t>& out, const TRecordSource& s) {
        AppendBE32(out, uint32_t(s.top));
        AppendBE32(out, uint32_t(s.left));
        AppendBE32(out, uint32_t(s.top + s.rect.height));
        AppendBE32(out, uint32_t(s.left + s.rect.width));
        AppendBE16(out, 4);
        for (int id : {0, 1, 2, -1}) {
            AppendBE16(out, uint16_t(id));
            m_lengthAt.push_back(out.size());
            AppendBE32(out, 0);
        }
        const CMangaLayer* layer = s.layer;
        AppendTag(out, "8BIM");
        AppendTag(out, layer ? LayerModeToKey(layer->prop.mode) : "norm");
        out.push_back(layer ? layer->prop.alpha : 255);
        out.push_back(layer && layer->prop.clipping ? 1 : 0);
        uint8_t flags = 8;
        if (layer && layer->prop.protectAlpha) flags |= 1;
        if (layer && (!layer->prop.visible || layer->prop.masking)) flags |= 2;
        out.push_back(flags);
        out.push_back(0);

        const std::wstring name = layer ? layer->prop.name : std::wstring();
        std::vector<uint8_t> extra(8, 0); // no layer mask, no blending ranges
        const std::vector<uint8_t> pascal = PSDPascalName(name), unicode = PSDUnicodeNameBlock(name);
        extra.insert(extra.end(), pascal.begin(), pascal.end());
        extra.insert(extra.end(), unicode.begin(), unicode.end());
        if (!layer || layer->type == LayerFolder) {
            // The type, and the folder's own blend key as Photoshop also writes it there.
            AppendTag(extra, "8BIM");
            AppendTag(extra, "lsct");
            AppendBE32(extra, 12);
            AppendBE32(extra, !layer ? 3 : layer->OpenFolder() ? 1 : 2);
            AppendTag(extra, "8BIM");
            AppendTag(extra, layer ? LayerModeToKey(layer->prop.mode) : "norm");
        }
        AppendBE32(out, uint32_t(extra.size()));
        out.insert(out.end(), extra.begin(), extra.end());
    }

    int WriteChannel(CFileSeek& file, const TRecordSource& s, int channel) {
        const bool rle = m_info.compress;
        if (s.img1) return CPSDUtil::SetChannel(file, s.img1, s.colour, channel, rle, s.rect);
        if (s.img8) return CPSDUtil::SetChannel(file, s.img8, s.colour, channel, rle, s.rect);
        return CPSDUtil::SetChannel(file, s.img32, channel, rle, s.rect);
    }

    CMangaEngine* m_page;
    const CSavePSDInfo& m_info;
    CImageTile32 m_blank;
    std::vector<TRecordSource> m_sources;
    std::vector<std::unique_ptr<CImageTile32>> m_converted;
    std::vector<size_t> m_lengthAt;
};

} // namespace

std::vector<int> PSDLayerOrder(const CMangaEngine& page) {
    std::vector<int> order;
    std::vector<int32_t> open; // ids of the folders entered, innermost last
    for (int i = page.LayerCount() - 1; i >= 0; --i) {
        const CMangaLayer* layer = page.LayerAt(i);
        while (!open.empty() && open.back() != layer->parentId) {
            order.push_back(kDivider);
            open.pop_back();
        }
        order.push_back(i);
        if (layer->type == LayerFolder) open.push_back(layer->id);
    }
    order.insert(order.end(), open.size(), kDivider);
    return order;
}

bool WritePSDLayers(CFileSeek& file, CMangaEngine* page, const CSavePSDInfo& info,
                    TProgressCallback progress) {
    CLayerSectionWriter writer(page, info);
    if (!writer.Prepare()) return false;
    std::vector<uint8_t> records = writer.Records();
    // Section length, layer-info length, records, channels, padding, global mask length. Raw
    // channels are known to the byte; packed ones are checked once written.
    if (!info.compress && 8 + records.size() + writer.RawChannelBytes() + 1 + 4 > UINT32_MAX) return false;

    const uint64_t sectionAt = file.Position();
    const uint8_t zeros[8] = {};
    file.Write(zeros, 8);
    const uint64_t recordsAt = file.Position();
    file.Write(records.data(), int64_t(records.size()));
    writer.WriteChannels(file, records, progress);
    if ((file.Position() - recordsAt) % 2) file.Write(zeros, 1);
    const uint64_t infoEnd = file.Position();
    file.Write(zeros, 4); // no global layer mask
    const uint64_t end = file.Position();
    if (end - sectionAt - 4 > UINT32_MAX) return false;

    std::vector<uint8_t> lengths;
    AppendBE32(lengths, uint32_t(end - sectionAt - 4));
    AppendBE32(lengths, uint32_t(infoEnd - recordsAt));
    file.Seek(int64_t(sectionAt) - int64_t(end));
    file.Write(lengths.data(), 8);
    file.Write(records.data(), int64_t(records.size()));
    file.Seek(int64_t(end) - int64_t(file.Position()));
    return true;
}

} // namespace kiln
