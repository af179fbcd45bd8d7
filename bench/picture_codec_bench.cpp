// PNG and JPEG (quality 90) encoding and decoding of a painted A4 page at 600 dpi (4961 x 7016),
// against ImageMagick's convert on the same picture in the same run. Ours is timed over the
// iterations, decoding into the same image each time (a fresh 139 MB buffer costs more in page
// faults on these machines than the decoding); then convert runs three times, interleaved with
// `convert page.pam copy.pam`, which starts the program and reads and writes the raw picture,
// and the best of each is kept. Subtracting the copy leaves a decoder's time less that of
// reading the raw picture, which can be negative, so decoding is also timed as
// `convert page.png null:` less `convert xc: null:`, the decoding alone. Reported: MB/s of raw
// RGBA pixels for ours and for convert (whole, net of the copy, and decoding alone), convert's
// time over ours (above 1: we are faster) and the file sizes.
// PICTURE_BENCH_SCALE (1..8, default 1) divides both sides of the page, for a quick look.
#include "core/fileio/jpeg_load.h"
#include "core/fileio/jpeg_save.h"
#include "core/image/image32.h"
#include "core/image/png_decode.h"
#include "core/image/png_save.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int Scale() {
    const char* s = std::getenv("PICTURE_BENCH_SCALE");
    return s ? std::clamp(std::atoi(s), 1, 8) : 1;
}

// White paper with what a comic page holds: black line art, a grey-toned panel, a sky gradient,
// dotted screen tone and a few coloured areas.
void Paint(CImage32& page) {
    const int w = page.width, h = page.height;
    page.Fill(Bpp32(0xFFFFFFFF));
    for (int y = 0; y < h; ++y) {
        TBpp32* row = page.PixelAddressNC(0, y);
        for (int x = 0; x < w; ++x) {
            if (y < h / 3 && x < w / 2) // sky
                row[x] = TBpp32{255, uint8_t(200 - 120 * y / (h / 3)), uint8_t(120 - 100 * y / (h / 3)), 255};
            else if (y > h / 2 && x > w / 2 && (x / 6 + y / 6) % 2 == 0 &&
                     (x % 6 - 3) * (x % 6 - 3) + (y % 6 - 3) * (y % 6 - 3) < 5)
                row[x] = Bpp32(0xFF202020); // screen tone
            else if (y > 2 * h / 3 && x < w / 3)
                row[x] = TBpp32{uint8_t(150 + x % 40), uint8_t(170 + y % 30), 230, 255};
        }
    }
    // Panel borders and strokes of varying weight.
    uint32_t seed = 7;
    const auto rnd = [&seed] { return (seed = seed * 214013 + 2531011) >> 16 & 0x7FFF; };
    for (int i = 0; i < 4000; ++i) {
        double x = rnd() % w, y = rnd() % h;
        const double angle = rnd() / 32768.0 * 6.283, length = 30 + rnd() % 400, weight = 1 + rnd() % 5;
        for (double t = 0; t < length; t += 0.5, x += 0.5 * std::cos(angle), y += 0.5 * std::sin(angle))
            for (int dy = 0; dy < weight; ++dy)
                for (int dx = 0; dx < weight; ++dx)
                    page.PixelSet(int(x) + dx, int(y) + dy, Bpp32(0xFF000000));
    }
    for (int b = 1; b < 3; ++b) page.Fill(0, b * h / 3, w, 20, Bpp32(0xFF000000));
    page.Fill(w / 2, 0, 20, h, Bpp32(0xFF000000));
}

class CBenchFiles {
public:
    CBenchFiles() : dir_(fs::temp_directory_path() / ("kiln_picture_bench_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        const int s = Scale();
        page_.Resize(4961 / s, 7016 / s);
        Paint(page_);
        tiled_.Copy(&page_);
        // The raw picture for convert: a PAM of RGBA bytes.
        std::ofstream pam(Path("page.pam"), std::ios::binary);
        pam << "P7\nWIDTH " << page_.width << "\nHEIGHT " << page_.height
            << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
        std::string row(size_t(page_.width) * 4, '\0');
        for (int y = 0; y < page_.height; ++y) {
            const TBpp32* p = page_.PixelAddressNC(0, y);
            for (int x = 0; x < page_.width; ++x) {
                row[4 * size_t(x)] = char(p[x].r), row[4 * size_t(x) + 1] = char(p[x].g);
                row[4 * size_t(x) + 2] = char(p[x].b), row[4 * size_t(x) + 3] = char(p[x].a);
            }
            pam.write(row.data(), std::streamsize(row.size()));
        }
        ok_ = bool(pam) && SavePng32(Path("page.png"), &tiled_, nullptr, nullptr) &&
              SaveJpeg(&page_, Path("page.jpg"), 90) && std::system("command -v convert > /dev/null") == 0;
    }
    ~CBenchFiles() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Ok() const { return ok_; }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    const CImage32& Page() const { return page_; }
    const CImageTile32& Tiled() const { return tiled_; }
    double RawMB() const { return double(page_.width) * page_.height * 4 / 1e6; }

    // The best of three runs of each command, run in turns, in seconds.
    static bool Best(const std::vector<std::string>& commands, std::vector<double>* seconds) {
        seconds->assign(commands.size(), 1e9);
        for (int i = 0; i < 3; ++i)
            for (size_t k = 0; k < commands.size(); ++k) {
                const auto start = Clock::now();
                if (std::system(commands[k].c_str()) != 0) return false;
                (*seconds)[k] =
                    std::min((*seconds)[k], std::chrono::duration<double>(Clock::now() - start).count());
            }
        return true;
    }

private:
    fs::path dir_;
    CImage32 page_;
    CImageTile32 tiled_;
    bool ok_ = false;
};

const CBenchFiles& Files() {
    static const CBenchFiles files;
    return files;
}

// Times ours over the iterations and convert once, and reports both rates and their ratio.
template <class Ours>
void Compare(benchmark::State& state, Ours ours, const std::string& in, const std::string& out,
             const std::string& options, const std::string& sizeOf) {
    const CBenchFiles& f = Files();
    if (!f.Ok()) {
        state.SkipWithError("the page or ImageMagick's convert is not available");
        return;
    }
    // Once untimed, so that the memory every run reuses is in place: convert is taken at its best.
    if (!ours()) {
        state.SkipWithError("our codec failed");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!ours()) {
            state.SkipWithError("our codec failed");
            return;
        }
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(t);
        seconds += t;
    }
    const bool decoding = out.find(".pam") != std::string::npos;
    std::vector<std::string> commands = {"convert '" + f.Path(in) + "' " + options + " '" + f.Path(out) + "'",
                                         "convert '" + f.Path("page.pam") + "' '" + f.Path("copy.pam") + "'"};
    if (decoding) {
        commands.push_back("convert '" + f.Path(in) + "' null:");
        commands.push_back("convert -size 1x1 xc: null:");
    }
    std::vector<double> t;
    if (!CBenchFiles::Best(commands, &t)) {
        state.SkipWithError("convert failed");
        return;
    }
    const double mine = seconds / double(state.iterations()), net = t[0] - t[1];
    state.counters["ours_MB/s"] = f.RawMB() / mine;
    state.counters["magick_whole_MB/s"] = f.RawMB() / t[0];
    state.counters["magick_net_MB/s"] = f.RawMB() / net;
    state.counters["magick_net_over_ours"] = net / mine;
    if (decoding) {
        const double alone = t[2] - t[3];
        state.counters["magick_decode_MB/s"] = f.RawMB() / alone;
        state.counters["magick_decode_over_ours"] = alone / mine;
    }
    state.counters["file_MB"] = double(fs::file_size(f.Path(sizeOf))) / 1e6;
    state.counters["magick_file_MB"] = fs::exists(f.Path(out)) && out.find(".pam") == std::string::npos
                                           ? double(fs::file_size(f.Path(out))) / 1e6
                                           : 0;
}

void BM_PngEncode(benchmark::State& state) {
    Compare(
        state, [] { return SavePng32(Files().Path("ours.png"), &Files().Tiled(), nullptr, nullptr); },
        "page.pam", "magick.png", "", "ours.png");
}
BENCHMARK(BM_PngEncode)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PngDecode(benchmark::State& state) {
    Compare(
        state,
        [] {
            static CImageTile32 img;
            CPngDecoder decoder;
            return decoder.OpenFile(Files().Path("page.png")) && DecodePng32(&decoder, &img, nullptr);
        },
        "page.png", "decoded.pam", "", "page.png");
}
BENCHMARK(BM_PngDecode)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_JpegEncode(benchmark::State& state) {
    Compare(
        state, [] { return SaveJpeg(&Files().Page(), Files().Path("ours.jpg"), 90); }, "page.pam",
        "magick.jpg", "-quality 90", "ours.jpg");
}
BENCHMARK(BM_JpegEncode)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_JpegDecode(benchmark::State& state) {
    Compare(
        state,
        [] {
            static CImage32 img;
            return LoadJpeg(&img, Files().Path("page.jpg"));
        },
        "page.jpg", "decoded.pam", "", "page.jpg");
}
BENCHMARK(BM_JpegDecode)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
