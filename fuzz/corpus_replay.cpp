// Replays every seed of a fuzz harness's corpus, so that the normal test build compiles each
// harness and runs it on its seeds under the sanitizers: `replay <corpus folder>`. Each input
// sits in a buffer of exactly its size, as libFuzzer hands it over, so a read past its end is
// caught.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<std::filesystem::path> Seeds(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(argv[1], error)) {
        std::fprintf(stderr, "no corpus folder %s\n", argv[1]);
        return 1;
    }
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<std::filesystem::path> seeds = Seeds(argv[1]);
    if (seeds.empty()) {
        std::fprintf(stderr, "the corpus %s holds no seed\n", argv[1]);
        return 1;
    }
    for (const std::filesystem::path& seed : seeds) {
        const size_t size = std::filesystem::file_size(seed, error);
        std::ifstream in(seed, std::ios::binary);
        const auto input = std::make_unique<uint8_t[]>(size);
        if (error || !in.read(reinterpret_cast<char*>(input.get()), static_cast<std::streamsize>(size))) {
            std::fprintf(stderr, "cannot read %s\n", seed.c_str());
            return 1;
        }
        std::fprintf(stderr, "%s\n", seed.c_str()); // names the seed that a sanitizer report follows
        LLVMFuzzerTestOneInput(input.get(), size);
    }
    std::printf("%zu seeds replayed\n", seeds.size());
    return 0;
}
