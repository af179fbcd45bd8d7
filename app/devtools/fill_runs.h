#pragma once
// The fill runs of the benchmark window: three ways of giving every pixel of a tiled image one
// value, each pass timed over ten repetitions and answering one line. The side is the image's
// width and height (the window uses the default; tests a small one).
#include "core/image/blt_info.h"
#include "core/image/image_tile.h"

#include <string>
#include <vector>

namespace kiln {

// Every cell made flat in v ("Fill Once: ").
template <class TImage> std::string FillOncePass(TImage& image, typename TImage::PixelType v);
// Every pixel stored through the tile table; a flat cell already reading v is left alone
// ("Fill PS: ").
template <class TImage> std::string FillPixelPass(TImage& image, typename TImage::PixelType v);
// As the pixel pass, compositing v at the opacity onto each pixel ("Fill PS (DA): ").
template <class TImage>
std::string FillPixelBlendPass(TImage& image, typename TImage::PixelType v, typename TImage::Channel opacity);
// Every row pushed into the main row buffer, filled by the span kernel and popped back
// ("Fill Cache: ").
template <class TImage>
std::string FillRowPass(TImage& image, const CFillInfo<typename TImage::PixelType>& info);

// "Fill 1", "Fill 8", "Fill 32": the passes with resets between them.
std::vector<std::string> RunFill1Bench(int side = 5000);
std::vector<std::string> RunFill8Bench(int side = 5000);
std::vector<std::string> RunFill32Bench(int side = 5000);
// "Fill 64/16": "[64]" and the 64-bit passes, "", "[16]", then the pixel and row passes of
// 16 bits, the second on the image the first filled.
std::vector<std::string> RunFill64And16Bench(int side = 5000);

} // namespace kiln
