/*
 * Times how long it takes to give a whole tiled image one value by flat cells, by single pixels,
 * by blended pixels and by rows. Each pass repeats its work ten times inside one time span and
 * returns the finished line. FillSequence strings the passes together on one image and clears it
 * between them, since what a pass finds in the tiles affects its time. The Run functions choose
 * the pixel format and colours for each button.
 */
#include "app/devtools/fill_runs.h"

#include "app/devtools/bench_span.h"
#include "app/devtools/tile_pixel_walk.h"
#include "core/image/row_kernels.h"

#include <type_traits>

namespace kiln {
namespace {

constexpr int kFillRepeats = 10;
constexpr TBpp32 kGreen32 = Bpp32(0xFF00FF00u);
constexpr TBpp64 kGreen64 = Bpp64(65535, 0, 65535, 0);

// Only the colour is set; everything else keeps the defaults of CFillInfo.
template <class TPixel> CFillInfo<TPixel> CopyFill(TPixel color) {
    CFillInfo<TPixel> info;
    info.color = color;
    return info;
}

// The blended pixel pass's colour and opacity; TNoBlend for the formats that skip that pass.
struct TNoBlend {};
// The opacity has the type of the pixel's channel, so the same share is written differently by
// depth: 229 of 255 and 0xE665 (58981) of 65535 are both about 90 %.
template <class TPixel> struct TBlend {
    TPixel color;
    typename TPixel::Channel opacity;
};

// Once, reset, PS, [reset, PS (DA),] reset, Cache.
template <class TImage, class Blend>
std::vector<std::string> FillSequence(int side, typename TImage::PixelType v, Blend blend,
                                      typename TImage::PixelType rowColor) {
    TImage image;
    image.Resize(side, side);
    std::vector<std::string> lines;
    lines.push_back(FillOncePass(image, v));
    // Without this reset the pixel pass would meet flat cells that already read v, leave them
    // alone and time next to nothing.
    image.Clear();
    lines.push_back(FillPixelPass(image, v));
    // Has to be decided at compile time: TNoBlend has no colour or opacity, and the blend pass is
    // instantiated for the 32 and 64-bit images only.
    if constexpr (!std::is_same_v<Blend, TNoBlend>) {
        image.Clear();
        lines.push_back(FillPixelBlendPass(image, blend.color, blend.opacity));
    }
    image.Clear();
    lines.push_back(FillRowPass(image, CopyFill(rowColor)));
    image.Free();
    return lines;
}

} // namespace

template <class TImage> std::string FillOncePass(TImage& image, typename TImage::PixelType v) {
    CBenchSpan span;
    for (int i = 0; i < kFillRepeats; ++i) image.Fill(v);
    return span.End("Fill Once: ");
}

template <class TImage> std::string FillPixelPass(TImage& image, typename TImage::PixelType v) {
    CBenchSpan span;
    // The value goes to the walk as well as to the stores, because the walk needs it to recognise
    // the flat cells it may pass over.
    for (int i = 0; i < kFillRepeats; ++i)
        EachPixelThroughTiles(image, v, [v](auto& tile, int x, int y) { tile.PixelSetNC(x, y, v); });
    return span.End("Fill PS: ");
}

template <class TImage>
std::string FillPixelBlendPass(TImage& image, typename TImage::PixelType v,
                               typename TImage::Channel opacity) {
    CBenchSpan span;
    // The image is not reset between repetitions, so each one composites over the result of the
    // one before.
    for (int i = 0; i < kFillRepeats; ++i)
        EachPixelThroughTiles(image, v,
                              [v, opacity](auto& tile, int x, int y) { tile.PixelSetDA(x, y, v, opacity); });
    return span.End("Fill PS (DA): ");
}

template <class TImage>
std::string FillRowPass(TImage& image, const CFillInfo<typename TImage::PixelType>& info) {
    const int w = image.Width();
    CBenchSpan span;
    for (int i = 0; i < kFillRepeats; ++i)
        for (int y = 0; y < image.Height(); ++y) {
            // The same buffer is pushed, filled and popped, so the three calls must stay together
            // for one row. A row that cannot be pushed is skipped and never popped.
            auto* row = image.MainCache();
            if (!image.CachePush(row, 0, y, w)) continue;
            Fill(&info, row, 0, w);
            image.CachePop(reinterpret_cast<unsigned char*>(row), 0, y, w);
        }
    return span.End("Fill Cache: ");
}

// The templates are defined in this source and not in the header, so other sources can link only
// to the formats listed here. A new format needs its line below, and one of its own for the blend
// pass.
#define KILN_FILL_PASSES(TImage)                                                                             \
    template std::string FillOncePass(TImage&, TImage::PixelType);                                           \
    template std::string FillPixelPass(TImage&, TImage::PixelType);                                          \
    template std::string FillRowPass(TImage&, const CFillInfo<TImage::PixelType>&);
KILN_FILL_PASSES(CImageTile1)
KILN_FILL_PASSES(CImageTile8)
KILN_FILL_PASSES(CImageTile16)
KILN_FILL_PASSES(CImageTile32)
KILN_FILL_PASSES(CImageTile64)
#undef KILN_FILL_PASSES
template std::string FillPixelBlendPass(CImageTile32&, TBpp32, uint8_t);
template std::string FillPixelBlendPass(CImageTile64&, TBpp64, uint16_t);

std::vector<std::string> RunFill1Bench(int side) {
    // The row pass writes zeros into the empty image, so it allocates nothing.
    return FillSequence<CImageTile1>(side, Bpp1(1), TNoBlend{}, Bpp1(0));
}

std::vector<std::string> RunFill8Bench(int side) {
    return FillSequence<CImageTile8>(side, Bpp8(200), TNoBlend{}, Bpp8(200));
}

std::vector<std::string> RunFill32Bench(int side) {
    return FillSequence<CImageTile32>(side, kGreen32, TBlend<TBpp32>{Bpp32(0x0800FF00u), 229}, kGreen32);
}

// Gives nine lines: a heading, four passes, a blank, a heading and two passes. The 64-bit image is
// freed before the 16-bit one is made; at side 5000 its pixels alone can take 200 MB. The 16-bit
// image is not cleared between its passes, so the row pass works on tiles already filled.
std::vector<std::string> RunFill64And16Bench(int side) {
    std::vector<std::string> lines{"[64]"};
    for (std::string& line : FillSequence<CImageTile64>(
             side, kGreen64, TBlend<TBpp64>{Bpp64(128, 0, 65535, 0), 0xE665}, kGreen64))
        lines.push_back(std::move(line));
    lines.push_back("");
    lines.push_back("[16]");
    CImageTile16 image;
    image.Resize(side, side);
    lines.push_back(FillPixelPass(image, Bpp16(65535)));
    lines.push_back(FillRowPass(image, CopyFill(Bpp16(65535))));
    image.Free();
    return lines;
}

} // namespace kiln
