// Loading settings files of 1, 4 and 16 MB (folders of typed values, as the program writes
// them) against tinyxml2 parsing the same bytes from memory in the same run. The
// counter "vs_parse" is our whole load (file read, scan, values stored) over tinyxml2's parse
// alone; it should stay flat as the file grows, since the load is linear.
#include "core/base/config_file.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using kiln::CConfigFile;

void AddValue(CConfigFile& settings, int i, int folders) {
    const std::string folder = "Window" + std::to_string(i % folders);
    const std::string key = "Key" + std::to_string(i);
    switch (i % 4) {
    case 0:
        kiln::ConfigSetNum(settings, folder, key, i);
        break;
    case 1:
        kiln::ConfigSetReal(settings, folder, key, i * 0.37);
        break;
    case 2:
        kiln::ConfigSetBool(settings, folder, key, i % 3 == 0);
        break;
    default:
        kiln::ConfigSetStrW(settings, folder, key,
                            L"/home/user/漫画/page " + std::to_wstring(i) + L" & notes.wqm");
    }
}

// A settings file of at least the given size, its values spread over the given folders.
std::filesystem::path SettingsFile(size_t megabytes, int folders) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bench_config_" + std::to_string(megabytes) + ".xml");
    CConfigFile settings;
    for (int i = 0;; ++i) {
        AddValue(settings, i, folders);
        if (i % 4096 == 4095 && settings.Save(path) && std::filesystem::file_size(path) >= (megabytes << 20))
            return path;
    }
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_ConfigLoad(benchmark::State& state) {
    const std::filesystem::path path = SettingsFile(size_t(state.range(0)), int(state.range(1)));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    double ours = 0, parse = 0;
    size_t values = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CConfigFile settings;
        if (!settings.Open(path)) state.SkipWithError("the file did not load whole");
        const auto loaded = std::chrono::steady_clock::now();
        tinyxml2::XMLDocument document;
        document.Parse(bytes.data(), bytes.size());
        const auto parsed = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(document.RootElement());
        ours += Seconds(loaded - start);
        parse += Seconds(parsed - loaded);
        state.SetIterationTime(Seconds(loaded - start));
        values = 0;
        for (const auto& folder : settings.FolderValues()) values += folder.size();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["values"] = double(values);
    state.counters["tinyxml2_ms"] = 1000 * parse / double(state.iterations());
    state.counters["vs_parse"] = ours / parse;
    std::filesystem::remove(path);
}

} // namespace

// Megabytes and folders; 4 MB in one folder holds about 80,000 keys.
BENCHMARK(BM_ConfigLoad)
    ->Args({1, 16})
    ->Args({4, 16})
    ->Args({16, 16})
    ->Args({4, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
