// The layer and mask section of OpenPSD: layer records become 32-bit layers of the page, their
// channels decoded row by row straight into the layer, clipped to the page.
#include "core/base/byte_fields.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/psd_blend_key.h"
#include "core/fileio/psd_layer_name.h"
#include "core/fileio/psd_open_parts.h"
#include "core/image/color_helpers.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace kiln {

bool CPSDReader::U16(uint16_t& v) {
    uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    v = Be16(b);
    return true;
}

bool CPSDReader::U32(uint32_t& v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = Be32(b);
    return true;
}

bool CPSDReader::I32(int32_t& v) {
    uint32_t u = 0;
    if (!U32(u)) return false;
    v = int32_t(u);
    return true;
}

namespace {

constexpr int16_t kTransparency = -1;
constexpr int16_t kLayerMask = -2;
// Bit 1 of a layer mask's flags: the mask is switched off.
constexpr uint8_t kMaskDisabled = 2;
// The rectangle, default colour and flags of a layer mask: the fields every writer stores.
constexpr uint32_t kMaskFieldBytes = 18;

// A layer mask: the record's alpha is multiplied by the mask channel inside the rectangle (page
// coordinates) and by the default colour outside it.
struct TLayerMask {
    bool present = false;
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    uint8_t colour = 0;
    bool disabled = false;
    bool Active() const { return present && !disabled; }
    bool Contains(int64_t x, int64_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct TChannelInfo {
    int16_t id = 0;
    uint32_t length = 0;
};

struct TRecord {
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    std::vector<TChannelInfo> channels;
    TLayerMask mask;
    uint32_t section = PSDSectionNone;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool HasTransparency() const {
        return std::any_of(channels.begin(), channels.end(),
                           [](const TChannelInfo& c) { return c.id == kTransparency; });
    }
};

// The name, the folder type and the folder's blend key from the blocks after the name.
bool ReadExtraBlocks(CPSDReader& in, CMangaLayer* layer, TRecord& r) {
    while (in.Has(12)) {
        char head[8];
        uint32_t length = 0;
        if (!in.Bytes(head, 8) || !in.U32(length) || !in.Has(length)) return false;
        const uint64_t end = in.Pos() + length;
        const std::string_view key(head + 4, 4);
        if (key == "luni") {
            std::vector<uint8_t> data(length);
            if (!in.Bytes(data.data(), length) ||
                !PSDNameFromUnicodeBlock(data.data(), length, layer->prop.name))
                return false;
        } else if (key == "lsct" && length >= 4) {
            if (!in.U32(r.section)) return false;
            char blend[8];
            if (length >= 12 && in.Bytes(blend, 8)) KeyToLayerMode(std::string_view(blend + 4, 4), layer);
        }
        if (!in.SeekTo(end)) return false;
    }
    return true;
}

bool SaneRect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
    return bottom >= top && right >= left && int64_t(bottom) - top <= kPSDMaxSide &&
           int64_t(right) - left <= kPSDMaxSide;
}

// The layer mask block of length bytes; the fields past the first ones are passed over.
bool ReadMask(CPSDReader& in, uint32_t length, TLayerMask& mask) {
    if (length < kMaskFieldBytes) return in.Skip(length);
    uint8_t colour = 0, flags = 0;
    if (!in.I32(mask.top) || !in.I32(mask.left) || !in.I32(mask.bottom) || !in.I32(mask.right) ||
        !in.U8(colour) || !in.U8(flags) || !SaneRect(mask.top, mask.left, mask.bottom, mask.right))
        return false;
    mask.present = true;
    mask.colour = colour;
    mask.disabled = flags & kMaskDisabled;
    return in.Skip(length - kMaskFieldBytes);
}

bool ReadRecord(CPSDReader& in, CMangaLayer* layer, TRecord& r) {
    uint16_t count = 0;
    if (!in.I32(r.top) || !in.I32(r.left) || !in.I32(r.bottom) || !in.I32(r.right) || !in.U16(count))
        return false;
    if (!SaneRect(r.top, r.left, r.bottom, r.right)) return false;
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        TChannelInfo c;
        if (!in.U16(id) || !in.U32(c.length)) return false;
        c.id = int16_t(id);
        r.channels.push_back(c);
    }
    char blend[8];
    uint8_t fields[4]; // opacity, clipping, flags, filler
    uint32_t extra = 0;
    if (!in.Bytes(blend, 8) || !CPSDUtil::Check8BIM(blend) || !in.Bytes(fields, 4) || !in.U32(extra))
        return false;
    KeyToLayerMode(std::string_view(blend + 4, 4), layer);
    layer->prop.alpha = fields[0];
    layer->prop.clipping = fields[1] == 1;
    layer->prop.protectAlpha = fields[2] & 1;
    layer->prop.visible = !(fields[2] & 2);

    const uint64_t outer = in.Limit(), end = in.Pos() + extra;
    if (!in.Enter(end)) return false;
    uint32_t mask = 0, ranges = 0;
    uint8_t nameLength = 0;
    if (!in.U32(mask) || !ReadMask(in, mask, r.mask) || !in.U32(ranges) || !in.Skip(ranges) ||
        !in.U8(nameLength))
        return false;
    std::string name(nameLength, '\0');
    if (!in.Bytes(name.data(), nameLength)) return false;
    layer->prop.name = PSDNameFromBytes(name);
    // The length byte and the name take a multiple of four bytes; some writers pad less.
    const uint64_t pad = (4 - (1 + nameLength) % 4) % 4;
    in.Skip(std::min<uint64_t>(pad, in.Limit() - in.Pos()));
    if (!ReadExtraBlocks(in, layer, r)) return false;
    in.SetLimit(outer);
    return in.SeekTo(end);
}

// Decodes the channels of one record into its layer.
class CChannelPlacer {
public:
    CChannelPlacer(CMangaEngine* page, TPSDRead& read) : m_page(page), m_read(read) {
        if (read.cmyk) m_alpha.Resize(page->width, page->height);
    }

    bool Place(CPSDReader& in, CMangaLayer* layer, const TRecord& r, int* done, int total,
               TProgressCallback progress) {
        m_layer = layer;
        m_record = &r;
        const int n = int(r.channels.size());
        m_cmyk = m_read.cmyk && n >= 4;
        if (m_cmyk) m_alpha.Clear();
        m_maskRead = false;
        if (r.mask.Active()) {
            if (m_mask.Width() == 0 && !m_mask.Resize(m_page->width, m_page->height)) return false;
            m_mask.Clear();
        }
        for (const TChannelInfo& c : r.channels) {
            if (!CallbackStep(progress, (*done)++, total) || !ReadChannel(in, c)) return false;
        }
        if (m_cmyk || !r.HasTransparency()) Finish();
        if (m_maskRead) ApplyMask();
        if (m_read.greyAsInk) GreyAsInk();
        return true;
    }

private:
    bool indexed() const { return !m_read.palette.empty(); }

    // x0 .. x1 of the record's columns that lie on the page.
    void Columns(int* x0, int* x1) const {
        *x0 = std::max(0, -m_record->left);
        *x1 = std::min(m_record->Width(), m_page->width - m_record->left);
    }
    bool RowOnPage(int y) const {
        const int64_t py = int64_t(m_record->top) + y;
        return py >= 0 && py < m_page->height;
    }

    // change(pixel, record column) over the page part of record row y.
    template <class Change> void EditRow(int y, Change change) {
        int x0 = 0, x1 = 0;
        Columns(&x0, &x1);
        if (x0 >= x1 || !RowOnPage(y)) return;
        CImageTile32& img = m_layer->img32;
        const int px = m_record->left + x0, py = m_record->top + y;
        TBpp32* row = img.CachePush(img.MainCache(), px, py, x1 - x0);
        if (!row) return;
        for (int x = x0; x < x1; ++x) change(row[m_record->left + x], x);
        img.CachePop(reinterpret_cast<unsigned char*>(img.MainCache()), px, py, x1 - x0);
    }

    void PlaceRow(int16_t id, int y, const uint8_t* v) {
        const int n = int(m_record->channels.size());
        if (m_cmyk && id == kTransparency) {
            int x0 = 0, x1 = 0;
            Columns(&x0, &x1);
            if (x0 >= x1 || !RowOnPage(y)) return;
            const int px = m_record->left + x0, py = m_record->top + y;
            TBpp8* row = m_alpha.CachePush(m_alpha.MainCache(), px, py, x1 - x0);
            if (!row) return;
            for (int x = x0; x < x1; ++x) row[m_record->left + x].v = v[x];
            m_alpha.CachePop(reinterpret_cast<unsigned char*>(m_alpha.MainCache()), px, py, x1 - x0);
            return;
        }
        if (m_cmyk) { // C, M, Y, K kept in red, green, blue, alpha until the record is whole
            EditRow(y, [&](TBpp32& p, int x) {
                (id == 0 ? p.r : id == 1 ? p.g : id == 2 ? p.b : p.a) = v[x];
            });
        } else if (indexed()) {
            // Reading the indices as greys, as the channels stand, gives a plainly wrong
            // picture: each is looked up in the file's colour table, as the merged image is.
            EditRow(y, [&](TBpp32& p, int x) {
                if (id == kTransparency)
                    p.a = v[x];
                else {
                    const TBpp32 c = PSDPaletteColour(m_read.palette.data(), v[x]);
                    p.r = c.r, p.g = c.g, p.b = c.b;
                }
            });
        } else if (n == 1) {
            EditRow(y, [&](TBpp32& p, int x) { p = TBpp32{v[x], v[x], v[x], 255}; });
        } else if (n == 2) {
            EditRow(y, [&](TBpp32& p, int x) {
                if (id == 0)
                    p.r = p.g = p.b = v[x];
                else
                    p.a = v[x];
            });
        } else {
            EditRow(y, [&](TBpp32& p, int x) {
                (id == 0 ? p.r : id == 1 ? p.g : id == 2 ? p.b : p.a) = v[x];
            });
        }
    }

    // Mask row y (of the mask's rectangle) into the page-sized mask image.
    void PlaceMaskRow(int y, const uint8_t* v) {
        const TLayerMask& mask = m_record->mask;
        const int64_t py = int64_t(mask.top) + y;
        const int x0 = int(std::max<int64_t>(0, -int64_t(mask.left)));
        const int x1 =
            int(std::min<int64_t>(int64_t(mask.right) - mask.left, int64_t(m_page->width) - mask.left));
        if (py < 0 || py >= m_page->height || x0 >= x1) return;
        const int px = mask.left + x0;
        TBpp8* row = m_mask.CachePush(m_mask.MainCache(), px, int(py), x1 - x0);
        if (!row) return;
        for (int x = x0; x < x1; ++x) row[mask.left + x].v = v[x];
        m_mask.CachePop(reinterpret_cast<unsigned char*>(m_mask.MainCache()), px, int(py), x1 - x0);
    }

    // The alpha multiplied by the mask inside its rectangle, by its default colour outside.
    void ApplyMask() {
        const TLayerMask& mask = m_record->mask;
        for (int y = 0; y < m_record->Height(); ++y) {
            const int64_t py = int64_t(m_record->top) + y;
            EditRow(y, [&](TBpp32& p, int x) {
                const int64_t px = int64_t(m_record->left) + x;
                const int m = mask.Contains(px, py) ? m_mask.PixelGet(int(px), int(py)).v : mask.colour;
                p.a = uint8_t((p.a * m + 127) / 255);
            });
        }
    }

    bool Used(int16_t id) const {
        if (id == kLayerMask) return m_record->mask.Active();
        if (m_cmyk) return (id >= 0 && id <= 3) || id == kTransparency;
        const int n = int(m_record->channels.size());
        if (n == 1) return true;
        if (n == 2 || indexed()) return id == 0 || id == kTransparency;
        return (id >= 0 && id <= 2) || id == kTransparency;
    }

    // One channel, read within its stated length; the next starts at its stated end. A layer
    // mask covers its own rectangle, every other channel the record's.
    bool ReadChannel(CPSDReader& in, const TChannelInfo& c) {
        const uint64_t outer = in.Limit(), end = in.Pos() + c.length;
        if (!in.Enter(end)) return false;
        const bool isMask = c.id == kLayerMask;
        const TLayerMask& mask = m_record->mask;
        const int w = isMask ? mask.right - mask.left : m_record->Width(),
                  h = isMask ? mask.bottom - mask.top : m_record->Height();
        if (c.length >= 2 && w > 0 && h > 0 && Used(c.id)) {
            uint16_t compression = 0;
            if (!in.U16(compression)) return false;
            if (compression > 1) {
                m_read.unsupported = PSDCompressionUnsupported(compression);
                return false;
            }
            const bool decoded = isMask ? Decode(in, compression == 1, w, h,
                                                 [&](int y, const uint8_t* v) { PlaceMaskRow(y, v); })
                                        : Decode(in, compression == 1, w, h,
                                                 [&](int y, const uint8_t* v) { PlaceRow(c.id, y, v); });
            if (!decoded) return false;
        }
        // An empty mask rectangle leaves the default colour everywhere.
        if (isMask && Used(c.id)) m_maskRead = true;
        in.SetLimit(outer);
        return in.SeekTo(end);
    }

    template <class Place> bool Decode(CPSDReader& in, bool rle, int w, int h, Place place) {
        if (!m_row.Resize(w, 1)) return false;
        auto* bytes = reinterpret_cast<uint8_t*>(m_row.PixelAddressNC(0, 0));
        if (!rle) {
            if (!in.Has(uint64_t(w) * h)) return false;
            for (int y = 0; y < h; ++y) {
                if (!in.Bytes(bytes, uint64_t(w))) return false;
                place(y, bytes);
            }
            return true;
        }
        if (!in.Has(2 * uint64_t(h)) || !CPSDUtil::ReadRLECounts(in.File(), m_counts, h)) return false;
        for (int y = 0; y < h; ++y) {
            // With a one-row plane the decoder takes row y's count as "channel" y.
            if (!in.Has(m_counts[size_t(y)]) || !CPSDUtil::UnPackRLE(in.File(), &m_row, 0, m_counts, y))
                return false;
            place(y, bytes);
        }
        return true;
    }

    // CMYK to RGB, or full opacity for a record without transparency.
    void Finish() {
        const bool alpha = m_record->HasTransparency();
        std::vector<TBpp32> pixels;
        std::vector<uint8_t> alphas;
        for (int y = 0; y < m_record->Height(); ++y) {
            if (!m_cmyk) {
                EditRow(y, [](TBpp32& p, int) { p.a = 255; });
                continue;
            }
            pixels.clear();
            EditRow(y, [&](TBpp32& p, int) { pixels.push_back(p); });
            if (pixels.empty()) continue;
            int x0 = 0, x1 = 0;
            Columns(&x0, &x1);
            alphas.clear();
            for (int x = x0; x < x1; ++x)
                alphas.push_back(m_alpha.PixelGet(m_record->left + x, m_record->top + y).v);
            m_read.converter.Convert(pixels.data(), alpha ? alphas.data() : nullptr, int(pixels.size()));
            size_t i = 0;
            EditRow(y, [&](TBpp32& p, int) { p = pixels[i++]; });
        }
    }

    void GreyAsInk() {
        for (int y = 0; y < m_record->Height(); ++y)
            EditRow(y, [](TBpp32& p, int) {
                if (p.a == 0) return;
                p = TBpp32{0, 0, 0, uint8_t((255 - ARGB2Y(p)) * p.a / 255)};
            });
    }

    CMangaEngine* m_page;
    TPSDRead& m_read;
    CMangaLayer* m_layer = nullptr;
    const TRecord* m_record = nullptr;
    bool m_cmyk = false;
    CImageTile8 m_alpha;
    // The layer mask of the record being placed, in page coordinates, once its channel is read.
    CImageTile8 m_mask;
    bool m_maskRead = false;
    CImage8 m_row;
    std::vector<uint16_t> m_counts;
};

} // namespace

bool ReadPSDLayers(CPSDReader& in, CMangaEngine* page, TPSDRead& read, int* records,
                   std::vector<uint32_t>& sections, TProgressCallback progress) {
    *records = 0;
    uint32_t sectionLength = 0, infoLength = 0;
    if (!in.U32(sectionLength)) return false;
    const uint64_t sectionEnd = in.Pos() + sectionLength, outer = in.Limit();
    if (sectionLength == 0) return true;
    if (!in.Enter(sectionEnd) || !in.U32(infoLength)) return false;
    const uint64_t infoEnd = in.Pos() + infoLength;
    uint16_t rawCount = 0;
    if (infoLength == 0) {
        in.SetLimit(outer);
        return in.SeekTo(sectionEnd);
    }
    if (!in.Enter(infoEnd) || !in.U16(rawCount)) return false;
    // A negative count only says that the merged image's first alpha channel is transparency.
    const int count = std::abs(int(int16_t(rawCount)));
    if (count > CMangaEngine::kMaxLayers) return false;

    std::vector<TRecord> list(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        if (!CallbackStep(progress, k, count)) return false;
        int index = 0;
        CMangaLayer* layer = page->AddLayer32(&index, false, false);
        if (!layer || !ReadRecord(in, layer, list[size_t(k)])) return false;
        sections.push_back(list[size_t(k)].section);
    }
    *records = count;

    int total = 0, done = 0;
    for (const TRecord& r : list) total += int(r.channels.size());
    CChannelPlacer placer(page, read);
    for (int k = 0; k < count; ++k) {
        CMangaLayer* layer = page->LayerAt(k);
        const TRecord& r = list[size_t(k)];
        if (!placer.Place(in, layer, r, &done, total, progress)) return false;
        if (r.section != PSDSectionNone) continue; // folders and dividers hold no pixels
        layer->AdjustSize(page->width, page->height);
        if (!read.optimize || !layer->TypeOptimize()) {
            layer->OnUpdate();
            layer->UpdateHistogram();
        }
    }
    in.SetLimit(outer);
    return in.SeekTo(sectionEnd);
}

} // namespace kiln
