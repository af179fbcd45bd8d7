// Opening a 200-page project: CMangaProjectView::Open reads each page document's stored thumbnail
// and summary, never its pixels. Against it, in the same run, the same 200 files taken whole: as
// bytes into memory (BM_OpenProjectAgainstReading: the least any whole-file reader pays) and
// opened as documents (BM_OpenProjectAgainstOpening: what showing pages from their documents
// would cost). Each page is an A4 page at 150 dpi (1240 x 1754) with two painted 32-bit layers;
// the files are warm in the page cache for every side. Counters: ours_ms, peer_ms, ratio (our
// time / the peer's), file_MB (one page document).
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "core/project/manga_project_view.h"
#include "painted_tiles.h"
#include "peer_ratio.h"
#include "temp_path.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace kiln;

constexpr int kPages = 200;
constexpr int kWidth = 1240;
constexpr int kHeight = 1754;

std::filesystem::path Folder() {
    return bench::TempPath("kiln-bench-project");
}

std::wstring PageName(int i) {
    wchar_t name[16];
    std::swprintf(name, 16, L"%04d.wqm", i + 1);
    return name;
}

// The project file and its 200 page documents (about 1.5 GB), made once and removed when the
// program ends.
class CProjectFiles {
public:
    CProjectFiles() {
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        CMangaEngine page(nullptr, nullptr);
        page.Initialize(kWidth, kHeight);
        page.SetDpi(150);
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            int index = 0;
            CMangaLayer* layer = page.AddLayer32(&index, false, false);
            PaintStrokesOverWash(layer->img32, kWidth, kHeight, seed);
            layer->OnUpdate();
        }
        CWQDSaveInfo info;
        SaveWQMProject(&page, Folder() / "0001.wqm", &info);
        CMangaProjectView project;
        project.SetPageNum(kPages);
        for (int i = 0; i < kPages; ++i) {
            if (i > 0) std::filesystem::copy_file(Folder() / "0001.wqm", Folder() / PageName(i));
            project.pages[size_t(i)].filename = PageName(i);
        }
        project.projectPath = file.wstring();
        project.Save();
    }
    ~CProjectFiles() {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }

    const std::filesystem::path file = Folder() / "book.wqms";
};

const std::filesystem::path& Project() {
    static const CProjectFiles files;
    return files.file;
}

// Every byte of a file, as a reader taking the document whole would start.
size_t ReadWhole(const std::filesystem::path& path, std::vector<char>& buffer) {
    std::ifstream in(path, std::ios::binary);
    buffer.resize(size_t(std::filesystem::file_size(path)));
    in.read(buffer.data(), std::streamsize(buffer.size()));
    return size_t(in.gcount());
}

// Ours against peer, which takes the pages whole.
template <class Peer> void OpenProjectAgainst(benchmark::State& state, Peer peer) {
    const std::filesystem::path& file = Project();
    CMangaProjectView project;
    bool opened = true;
    bench::OursAgainstPeer(
        state, [] {},
        [&] {
            bool missing = false;
            opened = project.Open(file, &missing) && !missing && project.Count() == kPages;
        },
        peer);
    if (!opened || !project.pages.back().thumbSource.OwnsPixels())
        state.SkipWithError("the project did not open");
    state.counters["file_MB"] = double(std::filesystem::file_size(Folder() / "0001.wqm")) / (1 << 20);
}

void BM_OpenProjectAgainstReading(benchmark::State& state) {
    std::vector<char> buffer;
    size_t bytes = 0;
    OpenProjectAgainst(state, [&] {
        for (int i = 0; i < kPages; ++i) bytes += ReadWhole(Folder() / PageName(i), buffer);
    });
    benchmark::DoNotOptimize(bytes);
}

void BM_OpenProjectAgainstOpening(benchmark::State& state) {
    bool read = true;
    OpenProjectAgainst(state, [&] {
        for (int i = 0; i < kPages; ++i) {
            CMangaEngine page(nullptr, nullptr);
            CWQDOpenInfo info;
            read = OpenWQMProject(&page, Folder() / PageName(i), nullptr, &info, nullptr) && read;
        }
    });
    if (!read) state.SkipWithError("a page document did not open");
}

BENCHMARK(BM_OpenProjectAgainstReading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenProjectAgainstOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
