// Saving a 20-layer A4 600 dpi page (4961 x 7016, painted 32-bit layers) through the document
// window's save, as File > Save runs it: as ".wqm" by the normal writer and by the fast one with
// one layer edited, against the peer work of snappy compressing every raw tile on the worker pool
// plus copying the written file; and as a flat PNG (composited with alpha, then encoded) against
// ImageMagick's convert encoding the same composite from a raw PAM. The native writers compress
// tiles with zlib, so zlib_ms (the peer's tiles through zlib instead, once) shows how much of the
// gap is the codec. Counters: ours_ms, peer_ms, ratio (ours / peer), raw_MB, file_MB.
// TOLVEX_DOC_SAVE_BENCH_LAYERS sets the layer count (default 20, about 2.7 GB of pixels).
#include "app/document/doc_export.h"
#include "app/document/doc_save.h"
#include "core/base/path_text.h"
#include "core/base/system_services.h"
#include "core/control/main_config.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "magick_policy.h"
#include "painted_tiles.h"
#include "peer_ratio.h"
#include "tests/document/fake_document_window.h"
#include "tile_peer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 4961;
constexpr int kHeight = 7016;

int LayerCount() {
    const char* text = std::getenv("TOLVEX_DOC_SAVE_BENCH_LAYERS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 20;
}

fs::path Folder() {
    const fs::path folder = fs::temp_directory_path() / ("kiln_doc_save_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder / "settings");
    return folder;
}

// Every question of the save answered OK (the merge question of a flat export).
class CAnswerOk : public CSystemServices {
public:
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring&, TDialogType, TDialogButton) override {
        return DA_OK;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    fs::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }
};

// The main window a save talks to, answering nothing but the fast writer's switch.
class CBenchHost : public CFakeDocHost {
public:
    CBenchHost() { settingsFolder = Folder() / "settings"; }
    bool SaveWQMFast() const override { return fast; }

    bool fast = false;
};

// A real document, in a window that shows nothing, holding the painted page; its saves ask the
// bench host.
struct TBenchDocument {
    TBenchDocument() {
        std::unique_ptr<CMangaEngine> page = AM()->CreateCore();
        page->Initialize(kWidth, kHeight);
        for (int i = 0; i < LayerCount(); ++i) {
            int index = 0;
            CMangaLayer* layer = page->AddLayer32(&index, false, false);
            PaintStrokesOverWash(layer->img32, kWidth, kHeight, uint32_t(i + 1));
            layer->OnUpdate();
        }
        window.Document().AdoptPage(std::move(page), L"");
    }
    CBenchHost host;
    CallLog log;
    CFakeDocumentWindow window{&log, "bench", host};
};

TBenchDocument& BenchDocument() {
    static TBenchDocument* document = new TBenchDocument;
    return *document;
}

CMangaEngine& Page() {
    return BenchDocument().window.Document().Page();
}

// One save through the window's save; false when it failed.
bool SaveAs(CDocSave& save, const fs::path& path, const std::wstring& ext) {
    bool cancelled = false;
    return save.SaveProjectExt(PathText(path), ext, cancelled, false);
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void BM_SaveWQM(benchmark::State& state) {
    const bool fast = state.range(0) != 0;
    CAnswerOk answers;
    NSetSystemServices(&answers);
    CBenchHost& host = BenchDocument().host;
    CDocSave& save = BenchDocument().window.Document().Saver();
    const fs::path target = Folder() / "page.wqm";
    // The fast writer needs the page's own file to copy from.
    host.fast = false;
    if (!SaveAs(save, target, L".wqm")) state.SkipWithError("the first save failed");
    host.fast = fast;
    bench::CTilePeer peer(Page(), false);
    bool ok = true;
    bench::OursAgainstPeer(
        state,
        [&] {
            // One stroke's worth of change: the fast writer compresses that layer again.
            Page().LayerAt(Page().LayerCount() - 1)->SetEdited(true);
        },
        [&] { ok &= SaveAs(save, target, L".wqm"); },
        [&] {
            peer.Compress();
            fs::copy_file(target, Folder() / "copy.wqm", fs::copy_options::overwrite_existing);
        });
    if (!ok) state.SkipWithError("a save failed");
    bench::CTilePeer zlib(Page(), true);
    const auto start = std::chrono::steady_clock::now();
    zlib.Compress();
    state.counters["zlib_ms"] = Milliseconds(start);
    state.counters["raw_MB"] = peer.RawMB();
    state.counters["file_MB"] = double(fs::file_size(target)) / (1 << 20);
    NSetSystemServices(nullptr);
}

// The page as the PNG export composites it, as a raw RGBA PAM for convert.
void WriteCompositePam(const fs::path& path) {
    CImage32 image;
    image.Resize(kWidth, kHeight);
    CRasterizeOption option = ExportRasterizeOption(Page(), true);
    Page().rasterPart->Rasterize(&image, &option, nullptr);
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH " << kWidth << "\nHEIGHT " << kHeight
        << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    std::vector<unsigned char> row(size_t(kWidth) * 4);
    for (int y = 0; y < kHeight; ++y) {
        const auto* src = reinterpret_cast<const TBpp32*>(image.pixels + y * image.bytesPerLine);
        for (int x = 0; x < kWidth; ++x) {
            row[size_t(x) * 4 + 0] = src[x].r;
            row[size_t(x) * 4 + 1] = src[x].g;
            row[size_t(x) * 4 + 2] = src[x].b;
            row[size_t(x) * 4 + 3] = src[x].a;
        }
        out.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
    }
}

void BM_ExportPNG(benchmark::State& state) {
    CAnswerOk answers;
    NSetSystemServices(&answers);
    UseOwnMagickPolicy(Folder());
    CDocSave& save = BenchDocument().window.Document().Saver();
    const fs::path pam = Folder() / "composite.pam";
    WriteCompositePam(pam);
    const std::string command = "convert '" + pam.string() + "' '" + (Folder() / "magick.png").string() + "'";
    bool ok = true;
    bench::OursAgainstPeer(
        state, [] {}, [&] { ok &= SaveAs(save, Folder() / "page.png", L".png"); },
        [&] { ok &= std::system(command.c_str()) == 0; });
    if (!ok) state.SkipWithError("a save or convert failed");
    state.counters["file_MB"] = double(fs::file_size(Folder() / "page.png")) / (1 << 20);
    state.counters["magick_file_MB"] = double(fs::file_size(Folder() / "magick.png")) / (1 << 20);
    NSetSystemServices(nullptr);
}

BENCHMARK(BM_SaveWQM)
    ->ArgNames({"fast"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPNG)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The files go with the run.
struct CCleanUp {
    ~CCleanUp() {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    }
} cleanUp;

} // namespace
} // namespace kiln
