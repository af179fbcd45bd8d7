/*
 * Turns a layer's image into one packer record, either in a single call or spread over many. Both
 * ways choose the image by layer type and frame a tile record alike: BeginAddData opens it, the
 * tiles go straight to the packer's stream, and EndAddData closes it with the payload size
 * measured from stream positions. The stepwise writer keeps the start, payload position and name
 * between calls, so the packer must take no other record until it is done.
 */
#include "core/fileio/wqd_layer_binary.h"

#include "core/fileio/layer_depth64.h"
#include "core/fileio/packed_tile.h"
#include "core/fileio/packed_tile2.h"

#include <new>
#include <type_traits>

namespace kiln {
namespace {

// The row stream starts with 1 MiB of room.
constexpr int64_t kLayerRowStreamStep = int64_t(1) << 20;

template <class Image>
bool SaveTiles(CPackerEncode& packer, std::string_view name, const Image& image, bool zlib) {
    int64_t start = 0;
    CFileSeek* out = packer.BeginAddData(&start);
    const int64_t payload = int64_t(out->Position()); // the payload follows the placeholder header
    const bool packed = GetPackedTile2(image, out, zlib);
    // Runs even when packing failed, to close the opened record. The size is the distance written:
    // a payload from 120 to 1120 is 1000 bytes.
    const bool ended = packer.EndAddData(start, int64_t(out->Position()) - payload, name);
    return packed && ended;
}

template <class Image> bool SaveRows(CPackerEncode& packer, std::string_view name, const Image& image) {
    CBitStream rows(kLayerRowStreamStep);
    // The rows are gathered in memory first, so a failure here leaves the packer untouched.
    if (!GetPackedTile(image, &rows) || rows.Failed()) return false;
    return packer.AddData(rows.Buffer(), rows.Length(), name, kPackerZlib);
}

template <class Image>
bool SaveImage(CPackerEncode& packer, int layout, std::string_view name, const Image& image, bool zlib) {
    if (layout == kLayoutTiles) return SaveTiles(packer, name, image, zlib);
    if (layout == kLayoutRows) return SaveRows(packer, name, image);
    return true;
}

} // namespace

bool SaveWQDLayerBinary(CPackerEncode& packer, int layout, std::string_view name, const CMangaLayer* layer,
                        const CWQDSaveInfo* info) {
    if (!info->writeBlocks || (info->onlyEdited && !layer->IsEdited())) return true;
    switch (layer->type) {
    case Layer32bpp:
        return SaveImage(packer, layout, name, layer->img32, info->zlib);
    case Layer8bpp:
        return SaveImage(packer, layout, name, layer->img8, info->zlib);
    case Layer1bpp:
        return SaveImage(packer, layout, name, layer->img1, info->zlib);
    case LayerText:
        // Rows are no error for a text layer: it answers true with nothing written.
        return layout == kLayoutTiles ? SaveTiles(packer, name, layer->img32, info->zlib) : true;
    case Layer64bpp: {
        // Stored as the 32-bit layer it reads back as.
        CImageTile32 converted;
        return Store64To32(layer->img64, converted) && SaveImage(packer, layout, name, converted, info->zlib);
    }
    default:
        return true;
    }
}

template <class Image>
bool CLayerBlockParts::BeginImage(CPackerEncode& packer, const Image& image, bool zlib) {
    // Replaces the empty state with the writer for this image type; the reference stays valid
    // until m_parts is emplaced again.
    auto& parts = m_parts.emplace<CPackedTile2Parts<Image>>();
    CFileSeek* out = packer.BeginAddData(&m_start);
    m_payload = int64_t(out->Position());
    m_done = false;
    return parts.Begin(image, out, zlib);
}

bool CLayerBlockParts::Begin(CPackerEncode& packer, std::string_view name, const CMangaLayer* layer,
                             const CWQDSaveInfo* info) {
    m_parts.emplace<std::monostate>();
    m_converted.reset();
    // Done until BeginImage opens a record, so a skipped layer needs no WritePart.
    m_done = true;
    // Copied, because the record is closed under this name in a later call, when the caller's view
    // may be gone.
    m_name = name;
    if (!info->writeBlocks || (info->onlyEdited && !layer->IsEdited())) return true;
    switch (layer->type) {
    case Layer32bpp:
    case LayerText:
        return BeginImage(packer, layer->img32, info->zlib);
    case Layer8bpp:
        return BeginImage(packer, layer->img8, info->zlib);
    case Layer1bpp:
        return BeginImage(packer, layer->img1, info->zlib);
    case Layer64bpp:
        // Stored as the 32-bit layer it reads back as.
        m_converted.reset(new (std::nothrow) CImageTile32);
        return m_converted && Store64To32(layer->img64, *m_converted) &&
               BeginImage(packer, *m_converted, info->zlib);
    default:
        return true;
    }
}

bool CLayerBlockParts::Busy() const {
    return std::visit(
        [](const auto& parts) {
            if constexpr (std::is_same_v<std::decay_t<decltype(parts)>, std::monostate>)
                return false;
            else
                return parts.Busy();
        },
        m_parts);
}

bool CLayerBlockParts::WritePart(CPackerEncode& packer) {
    if (m_done) return true;
    // Taken out of the visit because the parts are destroyed below, before the result is returned.
    bool compressed = true;
    std::visit(
        [&](auto& parts) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(parts)>, std::monostate>) {
                parts.WritePart(&packer);
                m_done = parts.Done();
                compressed = parts.Compressed();
            }
        },
        m_parts);
    if (!m_done) return compressed;
    const bool ended = packer.EndAddData(m_start, int64_t(packer.Position()) - m_payload, m_name);
    // The parts go before the converted image they were reading.
    m_parts.emplace<std::monostate>();
    m_converted.reset();
    return compressed && ended;
}

} // namespace kiln
