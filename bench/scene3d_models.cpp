// Reading OBJ and MQO model files the benchmark writes (TOLVEX_SCENE3D_BENCH_MB megabytes
// each, 8 by default), against a memchr scan of the same file for its line ends, read through
// one buffer the same way: the floor of any line-based reader. Each reader reports its MB/s and
// how many times slower than the scan of the same file it is.
#include "core/scene3d/mqo_file.h"
#include "core/scene3d/obj_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kiln {
namespace {

// The models are made of 100 x 100 grids of a wavy surface, one object each.
constexpr int kSide = 100;

size_t TargetBytes() {
    const char* mb = std::getenv("TOLVEX_SCENE3D_BENCH_MB");
    const long n = mb ? std::atol(mb) : 0;
    return size_t(n > 0 ? n : 8) << 20;
}

double Height(int part, int i, int j) {
    return 10.0 * std::sin(0.1 * i + part) * std::cos(0.07 * j);
}

void AddLine(std::string& text, const char* format, auto... values) {
    char line[256];
    const int n = std::snprintf(line, sizeof line, format, values...);
    text.append(line, size_t(n));
}

// As Blender writes it: positions, texture coordinates, normals and quadrilaterals whose
// corners carry all three numbers.
std::string ObjText() {
    std::string text = "# wavy surface\nmtllib surface.mtl\n";
    for (int part = 0; text.size() < TargetBytes(); ++part) {
        const int first = part * kSide * kSide + 1;
        AddLine(text, "o part%d\n", part);
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j)
                AddLine(text, "v %.6f %.6f %.6f\n", i * 1.5, Height(part, i, j), j * 1.5 - part * 200.0);
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j) AddLine(text, "vt %.6f %.6f\n", i / 99.0, j / 99.0);
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j) AddLine(text, "vn %.4f %.4f %.4f\n", 0.1, 0.99, 0.05);
        text += "usemtl Material\ns off\n";
        for (int i = 0; i + 1 < kSide; ++i) {
            for (int j = 0; j + 1 < kSide; ++j) {
                const int a = first + i * kSide + j, b = a + 1, c = a + kSide + 1, d = a + kSide;
                AddLine(text, "f %d/%d/%d %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, c, c, c, d, d, d);
            }
        }
    }
    return text;
}

// As Metasequoia writes it: tab-indented chunks, CRLF, faces with material and UV words.
std::string MqoText() {
    std::string text =
        "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\nMaterial 1 {\r\n"
        "\t\"mat1\" col(1.000 1.000 1.000 1.000) dif(0.800) amb(0.600) emi(0.000) spc(0.000)\r\n}\r\n";
    for (int part = 0; text.size() < TargetBytes(); ++part) {
        AddLine(text, "Object \"part%d\" {\r\n\tdepth 0\r\n\tvisible 15\r\n\tvertex %d {\r\n", part,
                kSide * kSide);
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j)
                AddLine(text, "\t\t%.4f %.4f %.4f\r\n", i * 1.5, Height(part, i, j), j * 1.5 - part * 200.0);
        AddLine(text, "\t}\r\n\tface %d {\r\n", (kSide - 1) * (kSide - 1));
        for (int i = 0; i + 1 < kSide; ++i) {
            for (int j = 0; j + 1 < kSide; ++j) {
                const int a = i * kSide + j, b = a + 1, c = a + kSide + 1, d = a + kSide;
                const double u = j / 99.0, v = i / 99.0, du = 1 / 99.0;
                AddLine(text, "\t\t4 V(%d %d %d %d) M(0) UV(%.5f %.5f %.5f %.5f %.5f %.5f %.5f %.5f)\r\n", a,
                        d, c, b, u, v, u, v + du, u + du, v + du, u + du, v);
            }
        }
        text += "\t}\r\n}\r\n";
    }
    return text + "Eof\r\n";
}

class ModelFile {
public:
    explicit ModelFile(const std::string& text, const char* name)
        : path_(std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)),
          size_(text.size()) {
        std::ofstream(path_, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    }
    ~ModelFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }
    int64_t size() const { return int64_t(size_); }

private:
    std::filesystem::path path_;
    size_t size_;
};

const ModelFile& Obj() {
    static const ModelFile file(ObjText(), "bench.obj");
    return file;
}

const ModelFile& Mqo() {
    static const ModelFile file(MqoText(), "bench.mqo");
    return file;
}

// Reads the file in 1 MiB pieces through one buffer, as the readers do, and counts its line
// ends with memchr.
size_t ScanLines(const std::filesystem::path& path) {
    static std::vector<char> piece(size_t(1) << 20);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    size_t lines = 0;
    for (size_t got; (got = std::fread(piece.data(), 1, piece.size(), file)) > 0;) {
        const char* p = piece.data();
        const char* end = p + got;
        while ((p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))))) {
            ++lines;
            ++p;
        }
    }
    std::fclose(file);
    return lines;
}

double SecondsOfScan(const std::filesystem::path& path) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ScanLines(path));
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

using ModelReader = bool (*)(const std::filesystem::path&, CVertices3D&, CMesh3D&);

void BM_Read(benchmark::State& state, ModelReader open, const ModelFile& (*file)()) {
    const ModelFile& model = file();
    int64_t faces = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CVertices3D v;
        CMesh3D m;
        if (!open(model.path(), v, m)) {
            state.SkipWithError("the reader refused the file");
            return;
        }
        faces = m.Count();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(state.iterations() * model.size());
    state.counters["faces"] = double(faces);
    state.counters["MB"] = double(model.size()) / (1 << 20);
    // Seconds per read over seconds per scan, the scan measured after the reads, when the file
    // is as warm in the page cache as for them.
    state.counters["x_memchr_scan"] = seconds / double(state.iterations()) / SecondsOfScan(model.path());
}

void BM_MemchrLineScan(benchmark::State& state, const ModelFile& (*file)()) {
    const ModelFile& model = file();
    for (auto _ : state) benchmark::DoNotOptimize(ScanLines(model.path()));
    state.SetBytesProcessed(state.iterations() * model.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_Read, OpenObj, OpenObj, Obj)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MemchrLineScan, obj, Obj)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Read, OpenMqo, OpenMqo, Mqo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MemchrLineScan, mqo, Mqo)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace kiln
