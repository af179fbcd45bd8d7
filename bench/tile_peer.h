#pragma once
// The peer of the native file benchmarks: every raw 32-bit tile of a page's layers compressed by
// itself, with snappy or zlib, into a buffer of its own on the worker pool, and decompressed back
// the same way. This is the work a document writer or reader cannot do with less.
#include "core/base/parallel.h"
#include "core/engine/manga_engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <snappy.h>
#include <zlib.h>

namespace kiln::bench {

class CTilePeer {
public:
    static constexpr size_t kRaw = CImageTile32::kTileBytes;

    CTilePeer(const CMangaEngine& page, bool zlib) {
        for (int s = 0; s < kParallelBatchSize; ++s)
            m_slots.push_back(std::make_unique<unsigned char[]>(kRaw));
        for (int i = 0; i < page.LayerCount(); ++i) {
            const CImageTile32& img = page.LayerAt(i)->img32;
            for (int row = 0; row < img.Rows(); ++row)
                for (int col = 0; col < img.Cols(); ++col)
                    if (const CImage32* tile = img.Tile(col, row))
                        m_tiles.push_back({tile->pixels, {}, zlib, nullptr});
        }
        for (TTile& t : m_tiles) m_items.push_back(&t);
    }

    void Compress() { NRun(&CompressOne, m_items, nullptr); }
    void Decompress() {
        // Each tile into its own slot's buffer: items of a batch run at once, one per slot.
        for (size_t i = 0; i < m_tiles.size(); ++i) m_tiles[i].out = m_slots[i % kParallelBatchSize].get();
        NRun(&DecompressOne, m_items, nullptr);
    }
    // Raw bytes of the tiles, in megabytes.
    double RawMB() const { return double(m_tiles.size()) * kRaw / (1 << 20); }

private:
    struct TTile {
        const unsigned char* raw;
        std::vector<unsigned char> packed;
        bool zlib;
        unsigned char* out; // decompression target, one per slot
    };

    static void CompressOne(void* param) {
        int slot, batch, sequence;
        auto* t = static_cast<TTile*>(GetParallelFuncParam(param, slot, batch, sequence));
        t->packed.resize(2 * kRaw);
        if (t->zlib) {
            uLongf length = uLongf(t->packed.size());
            compress2(t->packed.data(), &length, t->raw, kRaw, Z_DEFAULT_COMPRESSION);
            t->packed.resize(length);
        } else {
            size_t length = 0;
            snappy::RawCompress(reinterpret_cast<const char*>(t->raw), kRaw,
                                reinterpret_cast<char*>(t->packed.data()), &length);
            t->packed.resize(length);
        }
    }
    static void DecompressOne(void* param) {
        int slot, batch, sequence;
        auto* t = static_cast<TTile*>(GetParallelFuncParam(param, slot, batch, sequence));
        if (t->zlib) {
            uLongf length = kRaw;
            uncompress(t->out, &length, t->packed.data(), uLong(t->packed.size()));
        } else {
            snappy::RawUncompress(reinterpret_cast<const char*>(t->packed.data()), t->packed.size(),
                                  reinterpret_cast<char*>(t->out));
        }
        benchmark::DoNotOptimize(t->out);
    }

    std::vector<TTile> m_tiles;
    std::vector<void*> m_items;
    std::vector<std::unique_ptr<unsigned char[]>> m_slots;
};

} // namespace kiln::bench
