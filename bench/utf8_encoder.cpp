// The UTF-16 to UTF-8 encoder on a mixed Japanese and ASCII text, against a plain copy of its
// output bytes (the floor any encoder sits above) and the byte-by-byte std::string growth the
// encoder's output chunks avoid.
#include "charset/utf8_engines.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

babel::wide_string sample_text(size_t units) {
    const babel::wide_string line = u"Page 12: \u3042\u3044\u3046\u6f22\u5b57 \U0001F600 settings value, ";
    babel::wide_string text;
    while (text.size() < units) text += line;
    text.resize(units);
    return text;
}

void BM_Utf8Encoder(benchmark::State& state) {
    const babel::wide_string text = sample_text(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(babel::unicode_to_utf8_engine::ignite(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
}

void BM_CopyOfTheOutput(benchmark::State& state) {
    const std::string utf8 =
        babel::unicode_to_utf8_engine::ignite(sample_text(static_cast<size_t>(state.range(0))));
    std::string copy(utf8.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), utf8.data(), utf8.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(state.range(0) * 2));
}

void BM_AppendByteByByte(benchmark::State& state) {
    const std::string utf8 =
        babel::unicode_to_utf8_engine::ignite(sample_text(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        std::string out;
        for (char b : utf8) out += b;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(state.range(0) * 2));
}

} // namespace

BENCHMARK(BM_Utf8Encoder)->Arg(64)->Arg(1 << 20);
BENCHMARK(BM_CopyOfTheOutput)->Arg(64)->Arg(1 << 20);
BENCHMARK(BM_AppendByteByByte)->Arg(64)->Arg(1 << 20);
