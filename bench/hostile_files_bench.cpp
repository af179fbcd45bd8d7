// Tiny hostile files must cost time and memory in proportion to their size: a PSD whose 40-byte
// header claims 30000 x 30000 pixels (raw and PackBits, merged and layered), opened as a page and
// by the merged-image reader, against ImageMagick's convert refusing the same file. Each open
// runs in a child of its own, so that its peak resident memory is its own. Reported: our time
// and peak in ms and MB (they should stay near 0: the file is refused before anything is
// sized), convert's, and the time ratio.
#include "child_peak.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/psd_merged.h"
#include "core/fileio/psd_open.h"
#include "core/image/image32.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
constexpr uint32_t kSide = 30000;

void Be(std::string& out, uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += char((v >> (8 * i)) & 0xFF);
}

// As tests/data/psd/make_huge_header.py writes them.
std::string HugeHeader(int compression, bool layered) {
    std::string out = "8BPS";
    Be(out, 1, 2);
    out += std::string(6, '\0');
    Be(out, 4, 2);
    Be(out, kSide, 4);
    Be(out, kSide, 4);
    Be(out, 8, 2);
    Be(out, 3, 2);
    Be(out, 0, 4);
    Be(out, 0, 4);
    std::string section;
    if (layered) {
        std::string info;
        Be(info, 0xFFFF, 2); // one record, count negative
        for (uint32_t v : {0u, 0u, kSide, kSide}) Be(info, v, 4);
        Be(info, 4, 2);
        for (uint16_t id : {0, 1, 2, 0xFFFF}) {
            Be(info, id, 2);
            Be(info, 2, 4);
        }
        info += "8BIMnorm";
        info += std::string("\xFF\x00\x08\x00", 4);
        Be(info, 12, 4);
        Be(info, 0, 4);
        Be(info, 0, 4);
        info += std::string("\x01L\0\0", 4);
        for (int c = 0; c < 4; ++c) Be(info, uint64_t(compression), 2);
        if (info.size() % 2) info += '\0';
        Be(section, info.size(), 4);
        section += info;
        Be(section, 0, 4);
    }
    Be(out, section.size(), 4);
    out += section;
    Be(out, uint64_t(compression), 2);
    return out;
}

void HugePsdHeader(benchmark::State& state, int compression, bool layered) {
    const fs::path file =
        fs::temp_directory_path() / ("kiln-bench-huge-" + std::to_string(::getpid()) + ".psd");
    std::ofstream(file, std::ios::binary) << HugeHeader(compression, layered);
    bench::TChildRun page, merged, peer;
    for (auto _ : state) {
        page = bench::RunOursInChild([&] {
            CMangaEngine read(nullptr, nullptr);
            COpenPSDInfo info;
            return OpenPSD(file, &read, &info, nullptr);
        });
        merged = bench::RunOursInChild([&] {
            CImage32 img;
            return OpenPSD(file, &img);
        });
        peer = bench::RunPeer({"convert", file.string(), "null:"});
        state.SetIterationTime(page.seconds);
    }
    fs::remove(file);
    state.counters["file_bytes"] = double(HugeHeader(compression, layered).size());
    state.counters["page_ms"] = page.seconds * 1e3;
    state.counters["page_peak_MB"] = page.peakMB;
    state.counters["merged_ms"] = merged.seconds * 1e3;
    state.counters["merged_peak_MB"] = merged.peakMB;
    state.counters["convert_ms"] = peer.seconds * 1e3;
    state.counters["convert_peak_MB"] = peer.peakMB;
    state.counters["ratio"] = peer.seconds > 0 ? page.seconds / peer.seconds : 0;
    if (page.answer || merged.answer) state.SkipWithError("a huge header was opened");
}

BENCHMARK_CAPTURE(HugePsdHeader, raw_merged, 0, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HugePsdHeader, packbits_merged, 1, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HugePsdHeader, raw_layered, 0, true)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HugePsdHeader, packbits_layered, 1, true)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
