#pragma once
// The peer of the native file benchmarks: every raw 32-bit tile of a page's layers compressed by
// itself, with snappy or zlib, into a buffer of its own on the worker pool, and decompressed back
// the same way. This is the work a document writer or reader cannot do with less; the minimal
// safe save adds writing the tiles to a file, one sync and a rename, and the minimal open reads
// that file and decodes every tile into a freshly allocated one.
#include "core/base/parallel.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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
    // Compresses every tile, writes them one after another into a temporary beside path, syncs
    // it once and renames it to path.
    void SaveFile(const std::filesystem::path& path) {
        Compress();
        const std::string temporary = path.string() + ".peer-tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return;
        std::vector<unsigned char> pending;
        for (const TTile& t : m_tiles) {
            pending.insert(pending.end(), t.packed.begin(), t.packed.end());
            if (pending.size() >= (size_t(8) << 20)) Flush(fd, pending);
        }
        Flush(fd, pending);
        ::fsync(fd);
        ::close(fd);
        std::filesystem::rename(temporary, path);
    }
    // Reads the file SaveFile wrote whole and decodes every tile into a new tile of its own on
    // the pool; Release frees them.
    void OpenFile(const std::filesystem::path& path) {
        std::error_code ec;
        m_file.resize(size_t(std::filesystem::file_size(path, ec)));
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        for (size_t done = 0; done < m_file.size();) {
            const ssize_t n = ::read(fd, m_file.data() + done, m_file.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        ::close(fd);
        size_t at = 0;
        for (TTile& t : m_tiles) {
            t.source = m_file.data() + at;
            at += t.packed.size();
        }
        NRun(&OpenOne, m_items, nullptr);
    }
    void Release() {
        for (TTile& t : m_tiles) t.opened.reset();
    }
    // Raw bytes of the tiles, in megabytes.
    double RawMB() const { return double(m_tiles.size()) * kRaw / (1 << 20); }

private:
    struct TTile {
        const unsigned char* raw;
        std::vector<unsigned char> packed;
        bool zlib;
        unsigned char* out;                    // decompression target, one per slot
        const unsigned char* source = nullptr; // the packed tile in the file read by OpenFile
        std::unique_ptr<CImage32> opened = nullptr;
    };

    static void Flush(int fd, std::vector<unsigned char>& pending) {
        for (size_t done = 0; done < pending.size();) {
            const ssize_t n = ::write(fd, pending.data() + done, pending.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        pending.clear();
    }
    static void OpenOne(void* param) {
        int slot, batch, sequence;
        auto* t = static_cast<TTile*>(GetParallelFuncParam(param, slot, batch, sequence));
        t->opened.reset(CImageTile32::NewTile());
        unsigned char* out = t->opened->pixels;
        if (t->zlib) {
            uLongf length = kRaw;
            uncompress(out, &length, t->source, uLong(t->packed.size()));
        } else {
            snappy::RawUncompress(reinterpret_cast<const char*>(t->source), t->packed.size(),
                                  reinterpret_cast<char*>(out));
        }
        benchmark::DoNotOptimize(out);
    }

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
    std::vector<unsigned char> m_file;
};

} // namespace kiln::bench
