// Shift_JIS -> UTF-16 and UTF-16 -> EUC-JP on the same mixed Japanese text as Python's cp932
// and euc_jp codecs, which run in a child process in the same run and time only their own
// conversion; and encoding detection of 1 MiB against one plain search of the same bytes.
// TOLVEX_CHARSET_BENCH_MIB sets the size of the conversions (default 64 MiB).
#include "charset/code_page_engines.h"
#include "charset/encoding_detection.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

size_t conversion_bytes() {
    const char* mib = std::getenv("TOLVEX_CHARSET_BENCH_MIB");
    return (mib != nullptr ? std::strtoull(mib, nullptr, 10) : 64) << 20;
}

// Characters both of Python's codecs know: ASCII, hiragana, katakana, kanji of the full rows of JIS level 1,
// punctuation and some half-width katakana, in proportions like running text.
babel::wide_string sample_text(size_t units) {
    std::mt19937 rng(7);
    babel::wide_string block;
    while (block.size() < (1u << 19)) {
        const unsigned kind = rng() % 100;
        if (kind < 40)
            block += static_cast<char16_t>(0x3041 + rng() % 83);
        else if (kind < 65)
            block += static_cast<char16_t>(babel::bbl_lookup(
                babel::bbl_transmap::euc2_unicode_table, (0xB0 + rng() % 0x1F) << 8 | (0xA1 + rng() % 94)));
        else if (kind < 75)
            block += static_cast<char16_t>(0x30A1 + rng() % 86);
        else if (kind < 90)
            block += static_cast<char16_t>(rng() % 6 == 0 ? u' ' : u'a' + rng() % 26);
        else if (kind < 97)
            block += u"、。「」ー\n"[rng() % 6];
        else
            block += static_cast<char16_t>(0xFF71 + rng() % 40);
    }
    babel::wide_string text;
    while (text.size() < units) text += block;
    text.resize(units);
    return text;
}

class Folder {
public:
    Folder() : path_(fs::temp_directory_path() / ("bench_charset_" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    std::string file(const char* name, const std::string& data) const {
        std::ofstream(path_ / name, std::ios::binary) << data;
        return (path_ / name).string();
    }

private:
    fs::path path_;
};

// Runs script with the file as its argument; the script prints its seconds. -1 on failure.
double python_seconds(const Folder& folder, const char* script, const std::string& data) {
    const std::string command =
        "python3 '" + folder.file("run.py", script) + "' '" + folder.file("in.bin", data) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
    return pclose(pipe) == 0 ? seconds : -1;
}

constexpr const char* kPythonDecode = R"(import sys, time
data = open(sys.argv[1], "rb").read()
start = time.perf_counter(); text = data.decode("cp932"); print(time.perf_counter() - start)
)";

constexpr const char* kPythonEncode = R"(import sys, time
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
start = time.perf_counter(); data = text.encode("euc_jp"); print(time.perf_counter() - start)
)";

std::string utf16le(const babel::wide_string& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Times ours per iteration and reports Python's time and how many times faster ours is.
template <class Convert>
void against_python(benchmark::State& state, const std::string& python_input, const char* script,
                    size_t bytes, Convert convert) {
    Folder folder;
    double ours_total = 0, python_total = 0;
    for (auto _ : state) {
        const auto start = clock_type::now();
        convert();
        const double ours = std::chrono::duration<double>(clock_type::now() - start).count();
        const double python = python_seconds(folder, script, python_input);
        if (python < 0) {
            state.SkipWithError("python3 could not be run");
            return;
        }
        state.SetIterationTime(ours);
        ours_total += ours;
        python_total += python;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["python_s"] = python_total / static_cast<double>(state.iterations());
    state.counters["x_python"] = python_total / ours_total;
}

void BM_SjisToUtf16(benchmark::State& state) {
    const babel::byte_string sjis = [] {
        babel::byte_string text =
            babel::unicode_to_sjis_cp932_engine::ignite(sample_text(conversion_bytes()));
        text.resize(conversion_bytes()); // a cut last character only adds a "?"
        return text;
    }();
    against_python(state, sjis, kPythonDecode, sjis.size(),
                   [&] { benchmark::DoNotOptimize(babel::sjis_cp932_to_unicode_engine::ignite(sjis)); });
}

void BM_Utf16ToEuc(benchmark::State& state) {
    const babel::wide_string text = sample_text(conversion_bytes() / 2);
    against_python(state, utf16le(text), kPythonEncode, text.size() * 2,
                   [&] { benchmark::DoNotOptimize(babel::unicode_to_euc_engine::ignite(text)); });
}

const babel::byte_string& detection_sample() {
    static const babel::byte_string text = [] {
        babel::byte_string sjis = babel::unicode_to_sjis_cp932_engine::ignite(sample_text(1 << 20));
        sjis.resize(1 << 20);
        return sjis;
    }();
    return text;
}

void BM_DetectEncoding1MiB(benchmark::State& state) {
    const babel::byte_string& text = detection_sample();
    for (auto _ : state) benchmark::DoNotOptimize(babel::analyze_base_encoding(text, 0xFFFFFFFF));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The floor: one search through the same MiB for a sequence it does not hold.
void BM_SearchOfTheSame1MiB(benchmark::State& state) {
    const babel::byte_string& text = detection_sample();
    for (auto _ : state) benchmark::DoNotOptimize(text.find("\x1B$B"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_SjisToUtf16)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToEuc)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectEncoding1MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchOfTheSame1MiB)->Unit(benchmark::kMicrosecond);
