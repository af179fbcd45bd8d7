#include "core/image/png_save.h"

#include "core/base/file_seek.h"
#include "core/image/image32.h"

#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <png.h>

namespace kiln {

namespace {

// libpng's error path leaves through longjmp; the first failed write stops the file there.
void WriteData(png_structp png, png_bytep data, size_t n) {
    if (!static_cast<CFileSeek*>(png_get_io_ptr(png))->Write(data, static_cast<int64_t>(n)))
        png_error(png, "write failed");
}
void FlushData(png_structp) {}
[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// The libpng calls, between the setjmp and the functions that may jump back to it. Nothing here
// or in the callbacks has a destructor, so the jump skips no C++ clean-up.
bool WritePng(png_structp png, png_infop info, const CImage32& img, uint8_t* row,
              TProgressCallback callback) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color_8 bits{};
    bits.red = bits.green = bits.blue = bits.alpha = 8;
    png_set_sBIT(png, info, &bits);
    png_write_info(png, info);
    for (int y = 0; y < img.height; ++y) {
        const TBpp32* src = img.PixelAddress(0, y);
        for (int x = 0; x < img.width; ++x) {
            uint8_t* out = row + 4 * int64_t{x};
            out[0] = src[x].r;
            out[1] = src[x].g;
            out[2] = src[x].b;
            out[3] = src[x].a;
        }
        png_write_row(png, row);
        CallbackPercent(callback, y, img.height);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool SavePng32(const std::filesystem::path& path, const CImage32* img, const CPngColorProfile*,
               TProgressCallback callback) {
    if (!img || !img->PixelAddress(0, 0)) return false;
    const std::unique_ptr<uint8_t, decltype(&std::free)> row(
        static_cast<uint8_t*>(std::malloc(4 * static_cast<size_t>(img->width))), &std::free);
    if (!row) return false;
    CFileSeek file;
    if (!file.OpenWriteReplace(path)) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info) {
        png_set_write_fn(png, &file, WriteData, FlushData);
        ok = WritePng(png, info, *img, row.get(), callback);
    }
    png_destroy_write_struct(&png, &info);
    if (!ok) return false; // the stream's destructor drops the temporary file
    file.Close();
    return !file.WriteError();
}

} // namespace kiln
