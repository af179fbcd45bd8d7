// The rotation dialog's preview as a drag refreshes it: one pointer step round the 300 x 300
// preview and the layer's picture turned over the checker, smoothed (filtering on). Against a
// bare QPainter drawing the same picture turned by the same angle with smooth transformation
// onto the same checker. Counters: ours_ms, peer_ms, ratio = ours / peer, and frame_share = ours
// over one 60 Hz frame (16.7 ms): below 1 the preview keeps up with the pointer.
#include "app/projects/rotate_preview_model.h"

#include "peer_ratio.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

using namespace kiln;

// A 300 x 200 picture as the command fits a landscape layer: strokes of ink over a wash.
CImage32 Picture() {
    CImage32 picture;
    picture.Resize(kRotatePreviewSide, 200);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const bool ink = (x / 7 + y / 11) % 5 == 0;
            *picture.PixelAddressNC(x, y) =
                ink ? TBpp32{20, 20, 20, 255} : TBpp32{uint8_t(x), uint8_t(y), 200, 160};
        }
    return picture;
}

void BM_RotatePreviewDragStep(benchmark::State& state) {
    const CImage32 picture = Picture();
    CRotatePreviewModel model;
    model.Start(picture);
    model.filtering = true;
    CImage32 surface;
    surface.Resize(kRotatePreviewSide, kRotatePreviewSide);
    const int centre = kRotatePreviewSide / 2;
    int step = 0;
    model.MouseMove(centre + 100, centre, false);
    const auto pointer = [&] {
        ++step;
        const double a = step * 0.05;
        model.MouseMove(centre + int(100 * std::cos(a)), centre + int(100 * std::sin(a)), true);
    };

    // The peer: the same picture and angle, drawn by Qt over the same checker.
    // Bytes B, G, R, A with straight alpha: Qt's ARGB32 as it is, row by row.
    QImage source(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(source.scanLine(y), picture.PixelAddressNC(0, y), size_t(picture.width) * 4);
    QImage checker(kRotatePreviewSide, kRotatePreviewSide, QImage::Format_ARGB32);
    CImage32 checkerImage;
    checkerImage.Resize(kRotatePreviewSide, kRotatePreviewSide);
    checkerImage.FillChecker(TBpp32{0xF0, 0xF0, 0xF0, 0xFF}, TBpp32{0xE0, 0xE0, 0xE0, 0xFF}, 16);
    for (int y = 0; y < kRotatePreviewSide; ++y)
        std::memcpy(checker.scanLine(y), checkerImage.PixelAddressNC(0, y), size_t(kRotatePreviewSide) * 4);
    QImage target(kRotatePreviewSide, kRotatePreviewSide, QImage::Format_ARGB32);

    bench::OursAgainstPeer(
        state, [] {},
        [&] {
            pointer();
            model.DrawPreview(&surface);
            benchmark::DoNotOptimize(surface.PixelAddressNC(0, 0));
        },
        [&] {
            target = checker;
            QPainter painter(&target);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.translate(centre, centre);
            painter.rotate(-model.Angle() * 180 / std::numbers::pi);
            painter.drawImage(-source.width() / 2, -source.height() / 2, source);
            painter.end();
            benchmark::DoNotOptimize(target.constBits());
        });
    state.counters["frame_share"] = state.counters["ours_ms"] / (1000.0 / 60.0);
}
BENCHMARK(BM_RotatePreviewDragStep)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
