// A project's web export: 20 A4 pages at 300 dpi (2480 x 3508), each a painted 8-bit page, read
// from their documents, flattened, fitted within 512 x 512 by area average and written as grey
// PNG files, one page at a time as the project window does it. Against it, in the same run,
// ImageMagick's convert resizing the same 20 flattened pages ("-filter Box -resize 512x512", the
// area average) and writing them as PNG: its input is each page's flattened picture as raw grey
// bytes written outside the timing, so the peer does less than we do (no document read, no
// compositing) but pays its program start. Counters: ours_ms, magick_ms and ratio = ours /
// magick. TOLVEX_PROJECT_EXPORT_BENCH_PAGES sets fewer pages for a quick run.
#include "core/base/rect_fit.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_save.h"
#include "core/project/manga_project_view.h"
#include "core/project/project_export.h"

#include "canvas_document.h"
#include "magick_policy.h"
#include "temp_path.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

const int kPages = bench::SideFromEnv("TOLVEX_PROJECT_EXPORT_BENCH_PAGES", 20);
constexpr int kWidth = 2480;
constexpr int kHeight = 3508;
constexpr int kBox = 512;

std::filesystem::path Folder() {
    return bench::TempPath("kiln-bench-project-export");
}

// Ink strokes: slanted bands of varying density, a few hundred pixels apart, over white paper.
void PaintInk(CImageTile8& ink) {
    ink.Resize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int band = (x + y / 3) % 240;
            if (band < 12) ink.PixelSet(x, y, Bpp8(uint8_t(255 - band * 8)));
        }
}

// The project, its page documents and their flattened pictures as grey bytes for ImageMagick,
// made once for the run and removed after it.
struct TBook {
    TBook() {
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder() / "out");
        std::filesystem::create_directories(Folder() / "magick");
        UseOwnMagickPolicy(Folder());
        CImageTile8 ink;
        PaintInk(ink);
        std::unique_ptr<CMangaEngine> page = AM()->CreateCore(nullptr, &ink, nullptr, 300);
        CWQDSaveInfo info;
        SaveWQMProject(page.get(), Folder() / "page.wqm", &info);
        project.SetPageNum(kPages);
        project.projectPath = (Folder() / "book.wqms").wstring();
        for (CMangaPage& p : project.pages) p.filename = L"page.wqm";
        CImageTile8 flat;
        FlattenExportPage(*page, TExportLook{}, nullptr, &flat);
        // The PNG's grey: white paper where there is no ink.
        std::vector<uint8_t> grey(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                grey[size_t(y) * kWidth + x] = uint8_t(255 - flat.PixelGet(x, y).v);
        std::ofstream(Folder() / "flat.gray", std::ios::binary)
            .write(reinterpret_cast<const char*>(grey.data()), std::streamsize(grey.size()));
    }
    ~TBook() {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }

    bool Ours() {
        TWebExport options;
        options.width = options.height = kBox;
        std::vector<int> pages(static_cast<size_t>(kPages));
        for (int i = 0; i < kPages; ++i) pages[size_t(i)] = i;
        const TExportReport report = ExportEachPage(
            project, pages, nullptr, [] { return AM()->CreateCore(); },
            [&](CMangaEngine& document, int index) {
                return WriteWebPage(document, project.pages[size_t(index)], options,
                                    Folder() / "out" / (std::to_string(index) + ".png"));
            },
            nullptr);
        return report.unread.empty() && report.unwritten.empty();
    }

    // Resizing and writing only: the flattened page is read as raw bytes.
    double Magick() {
        const auto t0 = Clock::now();
        for (int i = 0; i < kPages; ++i) {
            const std::string command =
                "convert -size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                " -depth 8 'gray:" + (Folder() / "flat.gray").string() + "' -filter Box -resize " +
                std::to_string(kBox) + "x" + std::to_string(kBox) + " '" +
                (Folder() / "magick" / (std::to_string(i) + ".png")).string() + "'";
            if (std::system(command.c_str()) != 0) return 0;
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

    CMangaProjectView project;
};

void BM_ProjectWebExport(benchmark::State& state) {
    TBook book;
    // One untimed round on each side: the first reads of the page file and of ImageMagick's
    // program and libraries come from disk.
    bool ok = book.Ours() && book.Magick() > 0;
    double ours = 0, magick = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ok = book.Ours() && ok;
        const double o = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ours += o;
        state.SetIterationTime(o / 1e3);
        magick += book.Magick();
    }
    if (!ok || magick <= 0) state.SkipWithError("a page was not written");
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["magick_ms"] = magick / n;
    state.counters["ratio"] = magick > 0 ? ours / magick : 0;
}

BENCHMARK(BM_ProjectWebExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
