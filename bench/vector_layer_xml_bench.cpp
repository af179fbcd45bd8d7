// Vector layers in a document: 1,000 strokes of 1,000 points on one layer and 1,000 pictures of
// 32 x 32 on another, written into an element and a packer file and read back, against tinyxml2
// printing and parsing the same XML plus zlib compressing and inflating the same rows, in the same
// run. Counters: ours_MBps and peer_MBps (XML bytes plus raw row bytes per second), ratio (our time
// / the peer's), and for reading lookup_share: the time the 1,000 record look-ups take, as a share
// of our whole read, and parse_share: that of the XML parse both sides run.
#include "core/base/bit_stream.h"
#include "core/base/xml_printer.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/packed_tile.h"
#include "core/fileio/vector_layer_open.h"
#include "core/fileio/vector_layer_save.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <tinyxml2.h>
#include <zlib.h>

namespace {

using namespace kiln;
namespace fs = std::filesystem;

constexpr int kObjects = 1000;
constexpr int kPoints = 1000;
constexpr int kSide = 32;

struct TWork {
    CMangaEngine page{nullptr, nullptr};
    CMangaLayer* strokes = nullptr;
    CMangaLayer* pictures = nullptr;
    CMangaLayer* readStrokes = nullptr;
    CMangaLayer* readPictures = nullptr;
    fs::path packerPath = fs::temp_directory_path() / "kiln-vector-layer-bench";
    std::string xml;
    // The rows of every picture, raw and as zlib made them, for the peer.
    std::vector<std::vector<unsigned char>> rows;
    std::vector<std::vector<unsigned char>> packed;
    double rawBytes = 0;

    TWork() {
        page.Initialize(4961, 7016, Layer32bpp);
        int index = 0;
        strokes = page.AddLayerVector(&index, false);
        pictures = page.AddLayerVector(&index, false);
        readStrokes = page.AddLayerVector(&index, false);
        readPictures = page.AddLayerVector(&index, false);
        for (int i = 0; i < kObjects; ++i) {
            std::vector<CStrokePoint> points(kPoints);
            for (int k = 0; k < kPoints; ++k)
                points[size_t(k)] = {100 + i * 4.125 + k * 0.37, 200 + std::sin(k * 0.01 + i) * 150,
                                     0.5 + 0.5 * std::sin(k * 0.02)};
            page.AddVector(strokes, -1)->SetStroke(points, 3, 0.25, true);
        }
        CImageTile32 picture;
        picture.Resize(kSide, kSide);
        for (int i = 0; i < kObjects; ++i) {
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    picture.PixelSet(x, y, TBpp32{uint8_t(x * 8 + i), uint8_t(y * 8), uint8_t(i), 255});
            CMangaVector* v = page.AddVector(pictures, -1);
            v->SetImg32(picture, VectorImage);
            v->SetOffset(i * 5, i * 7);
            CBitStream stream(1 << 16);
            GetPackedTile(v->m_image32, &stream);
            rows.emplace_back(stream.Buffer(), stream.Buffer() + stream.Length());
            rawBytes += double(stream.Length());
        }
        packed.resize(rows.size());
        xml = Write();
        rawBytes += double(xml.size());
    }

    // Our writer: both layers into a document and their records into the packer file.
    std::string Write() {
        tinyxml2::XMLDocument document;
        tinyxml2::XMLElement* root = document.NewElement("Layers");
        document.InsertEndChild(root);
        CPackerEncode packer;
        packer.Open(packerPath);
        SaveVectorLayer(strokes, *root->InsertNewChildElement("Layer"), &packer, "layer0vector");
        SaveVectorLayer(pictures, *root->InsertNewChildElement("Layer"), &packer, "layer1vector");
        packer.Save();
        return PrintXml(document);
    }

    void Read() {
        tinyxml2::XMLDocument document;
        document.Parse(xml.data(), xml.size());
        const tinyxml2::XMLElement* layer = document.RootElement()->FirstChildElement("Layer");
        CPackerDecode packer;
        packer.Open(packerPath);
        OpenVectorLayer(readStrokes, layer, &packer, "layer0vector", nullptr, nullptr);
        OpenVectorLayer(readPictures, layer->NextSiblingElement("Layer"), &packer, "layer1vector", nullptr,
                        nullptr);
    }

    void ClearRead() {
        readStrokes->vectors.clear();
        readPictures->vectors.clear();
    }

    // The peer's writing: tinyxml2 prints the same XML, zlib compresses the same rows.
    void PeerWrite() {
        tinyxml2::XMLDocument document;
        document.Parse(xml.data(), xml.size());
        tinyxml2::XMLPrinter printer;
        document.Print(&printer);
        benchmark::DoNotOptimize(printer.CStrSize());
        for (size_t i = 0; i < rows.size(); ++i) {
            uLongf length = compressBound(uLong(rows[i].size()));
            packed[i].resize(length);
            compress2(packed[i].data(), &length, rows[i].data(), uLong(rows[i].size()),
                      Z_DEFAULT_COMPRESSION);
            packed[i].resize(length);
        }
    }

    void PeerRead() {
        tinyxml2::XMLDocument document;
        document.Parse(xml.data(), xml.size());
        benchmark::DoNotOptimize(document.RootElement());
        std::vector<unsigned char> out;
        for (size_t i = 0; i < rows.size(); ++i) {
            out.resize(rows[i].size());
            uLongf length = uLongf(out.size());
            uncompress(out.data(), &length, packed[i].data(), uLong(packed[i].size()));
        }
    }
};

TWork& Work() {
    static TWork work;
    return work;
}

void Rates(benchmark::State& state) {
    const double bytes = Work().rawBytes / 1e6;
    state.counters["ours_MBps"] = bytes / (state.counters["ours_ms"] / 1e3);
    state.counters["peer_MBps"] = bytes / (state.counters["peer_ms"] / 1e3);
}

void BM_Write(benchmark::State& state) {
    TWork& w = Work();
    w.PeerWrite();
    bench::OursAgainstPeer(
        state, [] {}, [&] { benchmark::DoNotOptimize(w.Write()); }, [&] { w.PeerWrite(); });
    Rates(state);
}

void BM_Read(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TWork& w = Work();
    w.Write();
    w.PeerWrite();
    bench::OursAgainstPeer(
        state, [&] { w.ClearRead(); }, [&] { w.Read(); }, [&] { w.PeerRead(); });
    Rates(state);
    // The look-ups alone: each picture's record found by name, as the reader finds it.
    CPackerDecode packer;
    packer.Open(w.packerPath);
    TPackerHeader header;
    const auto t0 = Clock::now();
    for (int i = 0; i < kObjects; ++i) packer.GetHeader("layer1vector" + std::to_string(i), &header);
    const double lookup = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["lookup_share"] = lookup / (state.counters["ours_ms"] / 1e3);
    // The XML parse alone, which both sides run: the rest of our read is building the objects.
    const auto t1 = Clock::now();
    tinyxml2::XMLDocument document;
    document.Parse(w.xml.data(), w.xml.size());
    const double parse = std::chrono::duration<double>(Clock::now() - t1).count();
    state.counters["parse_share"] = parse / (state.counters["ours_ms"] / 1e3);
    w.ClearRead();
}

BENCHMARK(BM_Write)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Read)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
