// Tiny hostile files must cost time and memory in proportion to their size. A PSD whose 40-byte
// header claims 30000 x 30000 pixels (raw and PackBits, merged and layered), opened as a page and
// by the merged-image reader, against ImageMagick's convert refusing the same file. A ".wqm"
// whose XML lists a million layers, one that lists a full page of 1024, and a 9 KB one listing
// 64 layers of 32000 x 32000 without their blocks, opened as a page against tinyxml2 parsing the
// same XML. Each open runs in a child of its own, so that its peak resident memory is its own.
// Reported: times in ms and peaks in MB of ours and the peer, and the time ratio.
#include "child_peak.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/psd_merged.h"
#include "core/fileio/psd_open.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"
#include "core/image/image32.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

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

// A ".wqm" of an empty page whose XML lists `count` layers of side x side pixels without blocks.
std::string WqmOfLayers(int count, int side) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tolvex width=\"" + std::to_string(side) +
                      "\" height=\"" + std::to_string(side) + "\" dpi=\"600\">\n<Layers>\n";
    // The fewest bytes a layer element can take, so that a million of them stay under the cap
    // of XML files.
    for (int i = 0; i < count; ++i)
        xml += "<Layer id=\"" + std::to_string(i) + "\" width=\"" + std::to_string(side) + "\" height=\"" +
               std::to_string(side) + "\" type=\"32bpp\"/>";
    xml += "</Layers>\n</Tolvex>\n";
    std::string out = std::string("wqdpack\0", 8);
    for (uint32_t v : {0u, uint32_t(xml.size()), 0u})
        for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
    return out + xml;
}

// Opening the file as a page, in a child, against tinyxml2 parsing its XML part alone.
void ManyLayersWqm(benchmark::State& state, int count, int side) {
    const fs::path file =
        fs::temp_directory_path() / ("kiln-bench-layers-" + std::to_string(::getpid()) + ".wqm");
    const std::string bytes = WqmOfLayers(count, side);
    std::ofstream(file, std::ios::binary) << bytes;
    bench::TChildRun ours, peer;
    for (auto _ : state) {
        ours = bench::RunOursInChild([&] {
            // Only the open is timed: the child ends without taking the page down.
            auto* page = new CMangaEngine(nullptr, nullptr);
            CWQDOpenInfo info;
            return OpenWQMProject(page, file, nullptr, &info, nullptr);
        });
        peer = bench::RunOursInChild([&] {
            tinyxml2::XMLDocument document;
            return document.Parse(bytes.data() + kWQDPackSize, bytes.size() - kWQDPackSize) ==
                   tinyxml2::XML_SUCCESS;
        });
        state.SetIterationTime(ours.seconds);
    }
    fs::remove(file);
    state.counters["file_KB"] = double(bytes.size()) / 1024.0;
    state.counters["opened"] = ours.answer ? 1 : 0;
    state.counters["ours_ms"] = ours.seconds * 1e3;
    state.counters["ours_peak_MB"] = ours.peakMB;
    state.counters["tinyxml2_ms"] = peer.seconds * 1e3;
    state.counters["tinyxml2_peak_MB"] = peer.peakMB;
    state.counters["ratio"] = peer.seconds > 0 ? ours.seconds / peer.seconds : 0;
}

BENCHMARK_CAPTURE(ManyLayersWqm, million_layers, 1000000, 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyLayersWqm, page_full_of_layers, 1024, 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyLayersWqm, huge_layers_without_blocks, 64, 32000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
