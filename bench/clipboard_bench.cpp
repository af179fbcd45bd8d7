// Copy and paste of a painted 32-bit layer of an A4 page at 600 dpi (4961 x 7016) through the
// system clipboard (Qt's, on the offscreen platform), against libpng on the same pixels in the
// same run. EventCopy places the layer as a packed DIB for this program and offers a PNG to every
// other program, encoded when one of them asks for it; its peer is libpng writing those pixels at
// the clipboard's settings (RGBA, 8 bits, zlib level 4, libpng's default filters, rows in
// memory), once for the copy alone and once for the copy with another program's read of the PNG.
// EventPaste reads the picture back and makes it a new layer with its undo record; its peer is
// libpng reading that PNG into a page-sized image it allocates, as a paste makes its layer anew
// (memory new to the process costs its page faults on either side). Reported per command: ours
// and the peer in ms and their ratio (below 1: we are faster), and the PNG's size.
// TOLVEX_CLIPBOARD_BENCH_SIDE makes the page a square of that side for a quick run.
#include "core/base/clipboard_services.h"
#include "core/commands/clipboard_commands.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/image/blt_rect.h"
#include "core/image/image32.h"
#include "core/view/manga_view.h"
#include "platform/qt_clipboard_services.h"

#include "canvas_document.h"
#include "painted_tiles.h"
#include "peer_ratio.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace kiln;

int Side(int a4) {
    return bench::SideFromEnv("TOLVEX_CLIPBOARD_BENCH_SIDE", a4);
}

QGuiApplication& App() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_clipboard";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// The settings the copy and paste commands keep their bookkeeping in.
CMangaSystem& System() {
    static CMangaSystem* system = new CMangaSystem;
    return *system;
}

// One document with its painted layer, the program's clipboard installed, and the layer's
// pixels as plain rows for libpng.
struct TDocument : bench::TCanvasDocument {
    TDocument() : TCanvasDocument(800, 600, &System()) {
        App();
        NSetClipboardServices(&clipboard);
        const int w = Side(4961), h = Side(7016);
        page.Initialize(w, h, Layer32bpp);
        PaintStrokesOverWash(page.ActiveLayer()->img32, w, h, 3);
        page.ActiveLayer()->OnUpdate();
        plain.Resize(w, h);
        CBltInfo<TBpp32> copy;
        BltRect(&copy, plain, 0, 0, page.ActiveLayer()->img32, 0, 0, w, h);
    }
    // Only the painted layer, and an empty history.
    void Restore() {
        while (page.LayerCount() > 1) page.RemoveLayer(page.LayerCount() - 1);
        page.SetActive(0);
        undo.Clear();
    }

    CQtClipboardServices clipboard;
    CImage32 plain;
};

TDocument& Document() {
    static TDocument* document = new TDocument;
    return *document;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The pixels as the clipboard's PNG is written: 8-bit RGBA at zlib level 4, libpng's default filters.
void EncodePng(const CImage32& image, std::vector<uint8_t>& out) {
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return;
    }
    png_set_write_fn(png, &out, WriteToVector, nullptr);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 4);
    png_write_info(png, info);
    png_set_bgr(png);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(image.PixelAddressNC(0, y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

struct TReader {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

void ReadFromVector(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<TReader*>(png_get_io_ptr(png));
    if (reader->at + length > reader->bytes->size()) png_error(png, "short");
    std::memcpy(data, reader->bytes->data() + reader->at, length);
    reader->at += length;
}

void DecodePng(const std::vector<uint8_t>& bytes, CImage32& image) {
    TReader reader{&bytes, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    png_set_read_fn(png, &reader, ReadFromVector);
    png_read_info(png, info);
    png_set_bgr(png);
    const int h = int(png_get_image_height(png, info));
    for (int y = 0; y < h && y < image.height; ++y)
        png_read_row(png, reinterpret_cast<png_bytep>(image.PixelAddressNC(0, y)), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

void BM_CopyLayerAgainstPngEncode(benchmark::State& state) {
    TDocument& d = Document();
    std::vector<uint8_t> png;
    bench::OursAgainstPeer(
        state,
        [&] {
            d.Restore();
            QGuiApplication::clipboard()->clear();
        },
        [&] { EventCopy(&d.event); }, [&] { EncodePng(d.plain, png); });
    state.counters["png_MB"] = double(png.size()) / 1e6;
    state.counters["pixels_MB"] = double(d.plain.width) * d.plain.height * 4 / 1e6;
}

void BM_CopyLayerReadByAnotherProgramAgainstPngEncode(benchmark::State& state) {
    TDocument& d = Document();
    std::vector<uint8_t> png;
    QByteArray read;
    bench::OursAgainstPeer(
        state,
        [&] {
            d.Restore();
            QGuiApplication::clipboard()->clear();
        },
        [&] {
            EventCopy(&d.event);
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            read = data ? data->data("image/png") : QByteArray();
        },
        [&] { EncodePng(d.plain, png); });
    if (read.isEmpty()) state.SkipWithError("no PNG for another program");
    // Alike sizes say that both sides compressed alike.
    state.counters["png_MB"] = double(read.size()) / 1e6;
    state.counters["peer_png_MB"] = double(png.size()) / 1e6;
}

void BM_PasteLayerAgainstPngDecode(benchmark::State& state) {
    TDocument& d = Document();
    d.Restore();
    EventCopy(&d.event);
    std::vector<uint8_t> png;
    EncodePng(d.plain, png);
    CImage32 decoded;
    bench::OursAgainstPeer(
        state, [&] { d.Restore(); },
        [&] {
            if (EventPaste(&d.event) != 0x9A0 || d.page.LayerCount() != 2) state.SkipWithError("no paste");
        },
        [&] {
            decoded = CImage32();
            decoded.Resize(d.plain.width, d.plain.height);
            DecodePng(png, decoded);
        });
    if (std::memcmp(decoded.PixelAddressNC(0, decoded.height - 1),
                    d.plain.PixelAddressNC(0, d.plain.height - 1), size_t(d.plain.width) * 4) != 0)
        state.SkipWithError("the peer decoded other pixels");
    state.counters["png_MB"] = double(png.size()) / 1e6;
}

BENCHMARK(BM_CopyLayerAgainstPngEncode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_CopyLayerReadByAnotherProgramAgainstPngEncode)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_PasteLayerAgainstPngDecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
