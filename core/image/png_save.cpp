/*
 * Turns an in-memory image into a PNG stream, one packed row at a time. The public functions only
 * pick a pixel layout; SavePng checks the image, then owns the row buffer, the output file and the
 * libpng structs, while WritePng makes the libpng calls that can jump. Each image row is fetched,
 * packed into the single shared buffer and handed to libpng, whose output goes to the file through
 * WriteData. Header chunks must precede the rows and the end chunk must follow them; the file is
 * closed only after all of that succeeded.
 */
#include "core/image/png_save.h"

#include "core/base/file_seek.h"
#include "core/image/image_row_access.h"
#include "core/image/image_size.h"
#include "core/image/png_jump.h"

#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <png.h>

namespace kiln {

namespace {

// libpng's error path leaves through longjmp; the first failed write stops the file there.
void WriteData(png_structp png, png_bytep data, size_t n) {
    // The io pointer is the CFileSeek that SavePng registered, which outlives every libpng call
    // made there.
    if (!static_cast<CFileSeek*>(png_get_io_ptr(png))->Write(data, static_cast<int64_t>(n)))
        png_error(png, "write failed");
}
void FlushData(png_structp) {}

constexpr double kMetresPerInch = 0.0254;

// How one writer lays out its samples: the colour type, the samples per pixel and the bytes of
// one image pixel in the file.
enum class TPngForm { Rgba, Rgb, Density, Ink };

// Both the row buffer's size and the pixel stride in PackPngRow come from here, so the two must
// stay in step.
constexpr int SamplesOf(TPngForm form) {
    return form == TPngForm::Rgba ? 4 : form == TPngForm::Rgb ? 3 : 1;
}

template <TPngForm kForm, class Pixel> void PackPngRow(const Pixel* src, int width, uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        if constexpr (kForm == TPngForm::Ink) {
            // Pixels are packed eight to a byte, lowest bit first: x = 10 reads byte 1, bit 2. The
            // row pointer is therefore viewed as bytes, not indexed by pixel.
            const uint8_t byte = reinterpret_cast<const uint8_t*>(src)[x >> 3];
            out[x] = (byte >> (x & 7)) & 1 ? 0 : 255;
        } else if constexpr (kForm == TPngForm::Density) {
            out[x] = uint8_t(255 - src[x].v);
        } else {
            // The 64-bit product keeps the offset from overflowing int on very wide rows.
            uint8_t* o = out + SamplesOf(kForm) * int64_t{x};
            o[0] = src[x].r;
            o[1] = src[x].g;
            o[2] = src[x].b;
            if constexpr (kForm == TPngForm::Rgba) o[3] = src[x].a;
        }
    }
}

// The libpng calls, between the setjmp and the functions that may jump back to it. Nothing here
// or in the callbacks has a destructor, so the jump skips no C++ clean-up.
template <TPngForm kForm, class Image>
bool WritePng(png_structp png, png_infop info, const Image& img, uint8_t* row, TProgressCallback callback,
              int dpi) {
    // Returns 0 when first called; a libpng error later comes back here with 1, and the caller
    // still frees the structs.
    if (setjmp(png_jmpbuf(png))) return false;
    const int width = ImageWidth(&img), height = ImageHeight(&img);
    constexpr int kColourType = kForm == TPngForm::Rgba  ? PNG_COLOR_TYPE_RGB_ALPHA
                                : kForm == TPngForm::Rgb ? PNG_COLOR_TYPE_RGB
                                                         : PNG_COLOR_TYPE_GRAY;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, kColourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_8 bits{};
    if constexpr (SamplesOf(kForm) == 1)
        bits.gray = 8;
    else
        bits.red = bits.green = bits.blue = 8;
    if constexpr (kForm == TPngForm::Rgba) bits.alpha = 8;
    png_set_sBIT(png, info, &bits);
    if (dpi > 0) {
        // pHYs holds whole pixels per metre, so the value is rounded: 300 dpi / 0.0254 = 11811.02
        // gives 11811.
        const auto perMetre = png_uint_32(std::lround(dpi / kMetresPerInch));
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    // Writes the chunks set above, so sBIT and pHYs have to be set before it.
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = ReadRow(img, y);
        // A row that cannot be read abandons the file midway; the false answer keeps SavePng from
        // closing it as complete.
        if (!pixels) return false;
        PackPngRow<kForm>(pixels, width, row);
        png_write_row(png, row);
        CallbackPercent(callback, y, height);
    }
    png_write_end(png, nullptr);
    return true;
}

template <TPngForm kForm, class Image>
bool SavePng(const std::filesystem::path& path, const Image* img, TProgressCallback callback, int dpi) {
    if (!img || ImageWidth(img) < 1 || ImageHeight(img) < 1) return false;
    // Allocated outside WritePng so that a jump cannot leak it.
    const std::unique_ptr<uint8_t, decltype(&std::free)> row(
        static_cast<uint8_t*>(std::malloc(size_t(SamplesOf(kForm)) * size_t(ImageWidth(img)))), &std::free);
    if (!row) return false;
    CFileSeek file;
    if (!file.OpenWriteReplace(path)) return false;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngJumpOnError, PngIgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info) {
        png_set_write_fn(png, &file, WriteData, FlushData);
        ok = WritePng<kForm>(png, info, *img, row.get(), callback, dpi);
    }
    // Reached on success and failure alike; info may still be null here, which libpng accepts.
    png_destroy_write_struct(&png, &info);
    if (!ok) return false; // the stream's destructor drops the temporary file
    // The error state is asked for after closing, so a failure recorded during the close also
    // makes the answer false.
    file.Close();
    return !file.WriteError();
}

} // namespace

bool SavePng32(const std::filesystem::path& path, const CImage32* img, const CPngColorProfile*,
               TProgressCallback callback, int dpi) {
    return SavePng<TPngForm::Rgba>(path, img, callback, dpi);
}
bool SavePng32(const std::filesystem::path& path, const CImageTile32* img, const CPngColorProfile*,
               TProgressCallback callback, int dpi) {
    return SavePng<TPngForm::Rgba>(path, img, callback, dpi);
}
bool SavePng24(const std::filesystem::path& path, const CImage32* img, const CPngColorProfile*,
               TProgressCallback callback, int dpi) {
    return SavePng<TPngForm::Rgb>(path, img, callback, dpi);
}
bool SavePng24(const std::filesystem::path& path, const CImageTile32* img, const CPngColorProfile*,
               TProgressCallback callback, int dpi) {
    return SavePng<TPngForm::Rgb>(path, img, callback, dpi);
}
bool SavePng8(const std::filesystem::path& path, const CImageTile8* img, TProgressCallback callback,
              int dpi) {
    return SavePng<TPngForm::Density>(path, img, callback, dpi);
}
bool SavePng1(const std::filesystem::path& path, const CImageTile1* img, TProgressCallback callback,
              int dpi) {
    return SavePng<TPngForm::Ink>(path, img, callback, dpi);
}

} // namespace kiln
