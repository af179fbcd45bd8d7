#include "core/image/bitmap_open.h"

#include "core/base/bit_ops.h"
#include "core/base/byte_fields.h"
#include "core/base/file_seek.h"
#include "core/base/units.h"
#include "core/image/color_helpers.h"
#include "core/image/image_row_access.h"

#include <cstdlib>
#include <memory>

namespace kiln {
namespace fs = std::filesystem;

namespace {

constexpr uint64_t kFileHeaderBytes = 14;
// The 40-byte information header; the longer V4 and V5 headers begin with the same fields.
constexpr uint64_t kInfoHeaderBytes = 40;
constexpr uint64_t kPaletteMax = 256;

// Palette entries are blue, green, red, reserved: the byte order of TBpp32.
static_assert(sizeof(TBpp32) == 4);

// What the rows need, from headers that passed every check.
struct TBitmapLayout {
    int depth = 0;
    bool compressed = false;
    int width = 0;
    int height = 0;                   // row count, always positive
    bool topDown = false;             // the file gave a negative height
    int64_t rowBytes = 0;             // the bytes of a file row that hold pixels
    int64_t rowPad = 0;               // fill after each row up to a multiple of 4
    TBpp32 palette[kPaletteMax] = {}; // entries past the file's count read as black
};

// Reads and checks the headers and the palette against the file's size and leaves the file at
// the first pixel row. *dpi, the depth and the compression are set once the headers are known
// to be a bitmap's, so a probe can report them for a file it then refuses.
bool ReadBitmapLayout(CFileSeek& file, uint64_t fileSize, int* dpi, TBitmapLayout* out) {
    uint8_t head[kFileHeaderBytes + kInfoHeaderBytes];
    if (!file.Read(head, sizeof head)) return false;
    const uint64_t headerBytes = Le32(head + 14);
    if (head[0] != 'B' || head[1] != 'M' || headerBytes < kInfoHeaderBytes) return false;
    *dpi = PPM2dpi(static_cast<int32_t>(Le32(head + 38)));
    const int depth = Le16(head + 28);
    out->depth = depth;
    out->compressed = Le32(head + 30) != 0;
    if ((depth != 1 && depth != 8 && depth != 24) || out->compressed) return false;

    const int32_t width = static_cast<int32_t>(Le32(head + 18));
    const int32_t height = static_cast<int32_t>(Le32(head + 22));
    if (width <= 0 || height == 0 || height == INT32_MIN) return false;
    const uint64_t used = Le32(head + 46);
    const uint64_t count = used ? used : depth <= 8 ? uint64_t{1} << depth : 0;
    if (count > kPaletteMax) return false;

    const uint64_t paletteStart = kFileHeaderBytes + headerBytes;
    const uint64_t paletteEnd = paletteStart + 4 * count;
    const uint64_t pixelStart = Le32(head + 10);
    const int64_t rowBytes = (int64_t{width} * depth + 7) / 8;
    const int64_t stride = (rowBytes + 3) & ~int64_t{3};
    const uint64_t rows = height < 0 ? uint64_t(-int64_t{height}) : uint64_t(height);
    // Rows may start after a gap but never inside the palette; the last row may lack its fill.
    if (pixelStart < paletteEnd || pixelStart > fileSize ||
        (rows - 1) * uint64_t(stride) + uint64_t(rowBytes) > fileSize - pixelStart)
        return false;
    if (!file.Seek(int64_t(paletteStart - file.Position())) ||
        (count && !file.Read(out->palette, int64_t(4 * count))) ||
        !file.Seek(int64_t(pixelStart - paletteEnd)))
        return false;

    for (TBpp32& entry : out->palette) entry.a = 255;
    out->width = width;
    out->height = static_cast<int>(rows);
    out->topDown = height < 0;
    out->rowBytes = rowBytes;
    out->rowPad = stride - rowBytes;
    return true;
}

bool OpenBitmapLayout(CFileSeek& file, const fs::path& path, int* dpi, TBitmapLayout* layout) {
    int unused;
    if (!dpi) dpi = &unused;
    *dpi = 96;
    std::error_code ec;
    const uint64_t size = fs::file_size(path, ec);
    return !ec && file.OpenRead(path) && ReadBitmapLayout(file, size, dpi, layout);
}

// The one row walk of every reader: checks the file, sizes the image and hands each file row
// to convert(file row, image row).
template <class Image, class MakeConvert>
bool ReadBitmap(Image& img, const fs::path& path, int depth, int* dpi, TProgressCallback callback,
                MakeConvert makeConvert) {
    CFileSeek file;
    TBitmapLayout layout;
    if (!OpenBitmapLayout(file, path, dpi, &layout) || layout.depth != depth) return false;
    const std::unique_ptr<uint8_t, decltype(&std::free)> row(
        static_cast<uint8_t*>(std::malloc(static_cast<size_t>(layout.rowBytes))), &std::free);
    if (!row || !img.Resize(layout.width, layout.height)) return false;
    const auto convert = makeConvert(layout);
    for (int i = 0; i < layout.height; ++i) {
        if (!file.Read(row.get(), layout.rowBytes)) return false;
        if (layout.rowPad && i + 1 < layout.height && !file.Seek(layout.rowPad)) return false;
        const int y = layout.topDown ? i : layout.height - 1 - i;
        auto* pixels = RowToFill(img, y);
        if (!pixels) return false;
        convert(row.get(), pixels);
        RowFilled(img, y);
        if (!CallbackPercent(callback, i, layout.height)) return false;
    }
    return true;
}

template <class Image> bool ReadColour24(Image& img, const fs::path& path, int* dpi, TProgressCallback cb) {
    return ReadBitmap(img, path, 24, dpi, cb, [](const TBitmapLayout& layout) {
        return [width = layout.width](const uint8_t* in, TBpp32* out) {
            for (int x = 0; x < width; ++x, in += 3) out[x] = TBpp32{in[0], in[1], in[2], 255};
        };
    });
}

template <class Image> bool ReadColour8(Image& img, const fs::path& path, int* dpi, TProgressCallback cb) {
    return ReadBitmap(img, path, 8, dpi, cb, [](const TBitmapLayout& layout) {
        return [&layout](const uint8_t* in, TBpp32* out) {
            for (int x = 0; x < layout.width; ++x) out[x] = layout.palette[in[x]];
        };
    });
}

template <class Image> bool ReadDensity8(Image& img, const fs::path& path, int* dpi, TProgressCallback cb) {
    return ReadBitmap(img, path, 8, dpi, cb, [](const TBitmapLayout& layout) {
        // Ink density: white paper 0, black ink 255.
        struct {
            int width;
            uint8_t ink[kPaletteMax];
            void operator()(const uint8_t* in, TBpp8* out) const {
                for (int x = 0; x < width; ++x) out[x] = TBpp8{ink[in[x]]};
            }
        } convert{layout.width, {}};
        for (uint64_t i = 0; i < kPaletteMax; ++i)
            convert.ink[i] = static_cast<uint8_t>(255 - ARGB2Y2(layout.palette[i]));
        return convert;
    });
}

template <class Image> bool ReadInk1(Image& img, const fs::path& path, int* dpi, TProgressCallback cb) {
    return ReadBitmap(img, path, 1, dpi, cb, [](const TBitmapLayout& layout) {
        // A set bit stands for the darker entry (ink); with equal lumas entry 1 is set.
        const uint8_t flip = ARGB2Y(layout.palette[0]) < ARGB2Y(layout.palette[1]) ? 0xFF : 0;
        return [flip, bytes = layout.rowBytes](const uint8_t* in, TBpp1* out) {
            auto* row = reinterpret_cast<uint8_t*>(out);
            for (int64_t k = 0; k < bytes; ++k) {
                // The file's leftmost pixel is the byte's top bit; the image's is bit 0.
                uint8_t bits = in[k];
                BitUpsideDown8(&bits);
                row[k] = uint8_t(bits ^ flip);
            }
        };
    });
}

} // namespace

bool OpenBitmap24(CImage32& img, const fs::path& path, int* dpi, TProgressCallback callback) {
    return ReadColour24(img, path, dpi, callback);
}
bool OpenBitmap24(CImageTile32& img, const fs::path& path, int* dpi, TProgressCallback callback) {
    return ReadColour24(img, path, dpi, callback);
}
bool OpenBitmap8Color(CImage32& img, const fs::path& path, int* dpi, TProgressCallback callback) {
    return ReadColour8(img, path, dpi, callback);
}
bool OpenBitmap8Color(CImageTile32& img, const fs::path& path, int* dpi, TProgressCallback callback) {
    return ReadColour8(img, path, dpi, callback);
}
bool OpenBitmap8(CImage8& img, const fs::path& path, int* dpi, TProgressCallback callback) {
    return ReadDensity8(img, path, dpi, callback);
}
bool OpenBitmap8(CImageTile8& img, const fs::path& path, int* dpi, TProgressCallback callback) {
    return ReadDensity8(img, path, dpi, callback);
}
bool OpenBitmap1(CImage1& img, const fs::path& path, int* dpi, TProgressCallback callback) {
    return ReadInk1(img, path, dpi, callback);
}
bool OpenBitmap1(CImageTile1& img, const fs::path& path, int* dpi, TProgressCallback callback) {
    return ReadInk1(img, path, dpi, callback);
}

bool CheckBitmapHeader(const fs::path& path, int* depth, bool* compressed, bool* color) {
    CFileSeek file;
    TBitmapLayout layout;
    int dpi;
    const bool ok = OpenBitmapLayout(file, path, &dpi, &layout);
    if (depth) *depth = layout.depth;
    if (compressed) *compressed = layout.compressed;
    if (color) *color = ok && layout.depth == 8 && !IsGrayscale(layout.palette, int(kPaletteMax));
    return ok;
}

} // namespace kiln
