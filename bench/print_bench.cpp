// Printing a page at a printer resolution other than the page's: the 20-layer A4 600 dpi page
// printed centred to a 1200 dpi PDF (composite over transparent, 256-row bands of the printable
// width drawn at twice the size, non-white bands compressed into the PDF), against memcpy of the
// page's composite. Counters: ours_ms and memcpy_ms with ratio = ours / memcpy (worker pool
// on); bands_ms and bands_ratio for the same bands made but not sent to the PDF; peak_MB and memcpy_peak_MB,
// each measured in a forked child on one thread, with peak_ratio; pdf_MB the file written.
// TOLVEX_PRINT_BENCH_SIDE sets a smaller square page.
#include "app/mainwindow/print/print_document.h"
#include "core/base/parallel.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/filters/raster_services.h"
#include "platform/print_out_info.h"

#include "canvas_document.h"
#include "child_peak.h"
#include "layered_page.h"
#include "offscreen_app.h"

#include <QPageSize>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

const int kWidth = bench::SideFromEnv("TOLVEX_PRINT_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_PRINT_BENCH_SIDE", 7016);

struct TPrintPage {
    TPrintPage() {
        InstallRasterServices();
        page.Initialize(kWidth, kHeight);
        bench::BuildLayeredPage(page, [](const CImageTile32&, const NRECT&) {});
        // The composite the peer copies, as the print path makes it.
        CImageTile32 tiled;
        CPageComposer composer(page, true);
        if (composer.Page(&tiled, nullptr)) composite = PixelRows(tiled);
    }

    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    std::vector<TBpp32> composite;
};

TPrintPage& Page() {
    static TPrintPage* page = new TPrintPage();
    return *page;
}

const std::string& PdfPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("kiln-print-bench-" + std::to_string(::getpid()) + ".pdf"))
            .string();
    return path;
}

bool PrintTo1200DpiPdf(CMangaEngine& page) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(PdfPath()));
    printer.setResolution(1200);
    printer.setPageSize(QPageSize(QPageSize::A4));
    CPrintOutInfo info;
    return info.GetInfo(&printer) && PrintDocument_Print(&printer, page, info, PrintCenter, nullptr);
}

// The bands made but dropped: the print path without the PDF's compression.
class CDroppingSink final : public CPrintBandSink {
public:
    void Put(const CImage32&, int, int) override { bands++; }
    int bands = 0;
};

bool PrintBandsOnly(CMangaEngine& page) {
    CPrintOutInfo info;
    info.dpiX = info.dpiY = 1200;
    info.printableWidth = 9921 - 2 * 200; // A4 at 1200 dpi less margins of 1/6 inch
    info.printableHeight = 14031 - 2 * 200;
    CPageComposer composer(page, NMultiThread());
    CDroppingSink sink;
    return PrintBands(MakePrintPlan(info, page.width, page.height, page.Dpi(), PrintCenter), composer, sink,
                      nullptr) &&
           sink.bands > 0;
}

bool CopyComposite(const std::vector<TBpp32>& composite, TBpp32* copy) {
    std::memcpy(copy, composite.data(), composite.size() * sizeof(TBpp32));
    return copy[composite.size() / 2] == composite[composite.size() / 2];
}

void BM_PrintScaled(benchmark::State& state) {
    bench::BenchApp();
    TPrintPage& pages = Page();
    const size_t pixels = pages.composite.size();
    std::unique_ptr<TBpp32[]> copy(new TBpp32[pixels]);
    bool ok = pixels > 0 && PrintTo1200DpiPdf(pages.page) && CopyComposite(pages.composite, copy.get());
    double ours = 0, peer = 0, bands = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ok = PrintTo1200DpiPdf(pages.page) && ok;
        const auto t1 = Clock::now();
        ok = CopyComposite(pages.composite, copy.get()) && ok;
        const auto t2 = Clock::now();
        ok = PrintBandsOnly(pages.page) && ok;
        const auto t3 = Clock::now();
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        peer += std::chrono::duration<double, std::milli>(t2 - t1).count();
        bands += std::chrono::duration<double, std::milli>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    copy.reset();
    const bench::TChildRun oursAlone = bench::RunOursInChild([&] { return PrintTo1200DpiPdf(pages.page); });
    const bench::TChildRun peerAlone = bench::RunOursInChild([&] {
        std::unique_ptr<TBpp32[]> target(new TBpp32[pixels]);
        return CopyComposite(pages.composite, target.get());
    });
    if (!ok || !oursAlone.answer || !peerAlone.answer)
        state.SkipWithError("the page was not printed or copied");
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["memcpy_ms"] = peer / n;
    state.counters["ratio"] = peer > 0 ? ours / peer : 0;
    state.counters["bands_ms"] = bands / n;
    state.counters["bands_ratio"] = peer > 0 ? bands / peer : 0;
    state.counters["peak_MB"] = oursAlone.peakMB;
    state.counters["memcpy_peak_MB"] = peerAlone.peakMB;
    state.counters["peak_ratio"] = peerAlone.peakMB > 0 ? oursAlone.peakMB / peerAlone.peakMB : 0;
    std::error_code error;
    state.counters["pdf_MB"] = double(std::filesystem::file_size(PdfPath(), error)) / (1024.0 * 1024.0);
    std::filesystem::remove(PdfPath(), error);
}

BENCHMARK(BM_PrintScaled)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
