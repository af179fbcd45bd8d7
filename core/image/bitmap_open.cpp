#include "core/image/bitmap_open.h"

#include "core/base/bit_ops.h"
#include "core/base/file_seek.h"
#include "core/base/units.h"
#include "core/image/color_helpers.h"
#include "core/image/image1.h"
#include "core/image/image8.h"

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

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Le32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// What the rows need, from headers that passed every check.
struct TBitmapLayout {
    int width = 0;
    int height = 0;                   // row count, always positive
    bool topDown = false;             // the file gave a negative height
    int64_t rowBytes = 0;             // the bytes of a file row that hold pixels
    int64_t rowPad = 0;               // fill after each row up to a multiple of 4
    TBpp32 palette[kPaletteMax] = {}; // entries past the file's count read as black
};

// Reads and checks the headers and the palette against the file's size and leaves the file at
// the first pixel row. *dpi is set once the headers are known to be a bitmap's.
bool ReadBitmapHead(CFileSeek& file, uint64_t fileSize, int depth, int* dpi, TBitmapLayout* out) {
    uint8_t head[kFileHeaderBytes + kInfoHeaderBytes];
    if (!file.Read(head, sizeof head)) return false;
    const uint64_t headerBytes = Le32(head + 14);
    if (head[0] != 'B' || head[1] != 'M' || headerBytes < kInfoHeaderBytes) return false;
    *dpi = PPM2dpi(static_cast<int32_t>(Le32(head + 38)));
    if (Le16(head + 28) != depth || Le32(head + 30) != 0) return false;

    const int32_t width = static_cast<int32_t>(Le32(head + 18));
    const int32_t height = static_cast<int32_t>(Le32(head + 22));
    if (width <= 0 || height == 0 || height == INT32_MIN) return false;
    const uint64_t used = Le32(head + 46);
    const uint64_t count = used ? used : uint64_t{1} << depth;
    if (count > kPaletteMax) return false;

    const uint64_t paletteStart = kFileHeaderBytes + headerBytes;
    const uint64_t paletteEnd = paletteStart + 4 * count;
    const uint64_t pixelStart = Le32(head + 10);
    const int64_t rowBytes = depth == 8 ? int64_t{width} : (int64_t{width} + 7) / 8;
    const int64_t stride = (rowBytes + 3) & ~int64_t{3};
    const uint64_t rows = height < 0 ? uint64_t(-int64_t{height}) : uint64_t(height);
    // Rows may start after a gap but never inside the palette; the last row may lack its fill.
    if (pixelStart < paletteEnd || pixelStart > fileSize ||
        (rows - 1) * uint64_t(stride) + uint64_t(rowBytes) > fileSize - pixelStart)
        return false;
    if (!file.Seek(int64_t(paletteStart - file.Position())) || !file.Read(out->palette, int64_t(4 * count)) ||
        !file.Seek(int64_t(pixelStart - paletteEnd)))
        return false;

    out->width = width;
    out->height = static_cast<int>(rows);
    out->topDown = height < 0;
    out->rowBytes = rowBytes;
    out->rowPad = stride - rowBytes;
    return true;
}

bool OpenBitmapHead(CFileSeek& file, const fs::path& path, int depth, int* dpi, TBitmapLayout* layout) {
    int unused;
    if (!dpi) dpi = &unused;
    *dpi = 96;
    std::error_code ec;
    const uint64_t size = fs::file_size(path, ec);
    return !ec && file.OpenRead(path) && ReadBitmapHead(file, size, depth, dpi, layout);
}

// Hands each file row to store(image row, bytes); false when a row cannot be read.
template <class StoreRow>
bool ReadBitmapRows(CFileSeek& file, const TBitmapLayout& layout, TProgressCallback callback,
                    StoreRow store) {
    const std::unique_ptr<uint8_t, decltype(&std::free)> row(
        static_cast<uint8_t*>(std::malloc(static_cast<size_t>(layout.rowBytes))), &std::free);
    if (!row) return false;
    for (int i = 0; i < layout.height; ++i) {
        if (!file.Read(row.get(), layout.rowBytes)) return false;
        if (layout.rowPad && i + 1 < layout.height && !file.Seek(layout.rowPad)) return false;
        store(layout.topDown ? i : layout.height - 1 - i, row.get());
        CallbackPercent(callback, i, layout.height);
    }
    return true;
}

} // namespace

bool OpenBitmap1(CImage1& img, const fs::path& path, int* dpi, TProgressCallback callback) {
    CFileSeek file;
    TBitmapLayout layout;
    if (!OpenBitmapHead(file, path, 1, dpi, &layout)) return false;
    // A set bit stands for the darker entry (ink); with equal lumas entry 1 is set.
    const bool invert = ARGB2Y(layout.palette[0]) < ARGB2Y(layout.palette[1]);
    if (!img.Resize(layout.width, layout.height)) return false;
    return ReadBitmapRows(file, layout, callback, [&](int y, const uint8_t* row) {
        for (int64_t k = 0; 8 * k < layout.width; ++k) {
            // The file's leftmost pixel is the byte's top bit; the image's is bit 0.
            uint8_t bits = row[k];
            BitUpsideDown8(&bits);
            img.PixelSet8(static_cast<int>(8 * k), y, invert ? static_cast<uint8_t>(~bits) : bits);
        }
    });
}

bool OpenBitmap8(CImage8& img, const fs::path& path, int* dpi, TProgressCallback callback) {
    CFileSeek file;
    TBitmapLayout layout;
    if (!OpenBitmapHead(file, path, 8, dpi, &layout)) return false;
    // Ink density: white paper 0, black ink 255.
    uint8_t ink[kPaletteMax];
    for (uint64_t i = 0; i < kPaletteMax; ++i)
        ink[i] = static_cast<uint8_t>(255 - ARGB2Y2(layout.palette[i]));
    if (!img.Resize(layout.width, layout.height)) return false;
    return ReadBitmapRows(file, layout, callback, [&](int y, const uint8_t* row) {
        for (int x = 0; x < layout.width; ++x) img.PixelSet(x, y, TBpp8{ink[row[x]]});
    });
}

} // namespace kiln
