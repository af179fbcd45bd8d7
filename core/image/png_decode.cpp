#include "core/image/png_decode.h"

#include "core/base/byte_fields.h"
#include "core/image/image_row_access.h"
#include "core/image/page_side.h"
#include "core/image/png_jump.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kiln {
namespace fs = std::filesystem;

namespace {

// Deflate never packs more than 1032 bytes into one, so image data of n bytes hold at most
// 1032 n bytes of rows.
constexpr uint64_t kDeflateRatio = 1032;

// The most libpng may take in one allocation: far above its row buffers at the largest page
// (32760 pixels of 16-bit RGBA, 256 KiB) and any chunk we read. A damaged chunk length then
// costs nothing: libpng takes it as it stands and, its own check being only a warning, would
// otherwise allocate it whole before finding the file cut short.
constexpr size_t kLibpngAllocationCap = size_t{8} << 20;
// Ancillary chunks kept at most, text and unknown ones together.
constexpr png_uint_32 kChunkCacheMax = 128;
// Chunks that would make libpng allocate storage for what we never read: passed over unread
// (an embedded profile is taken by the colour management's own scan).
constexpr png_byte kSkippedChunks[] = {'t', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0, 'i', 'T', 'X', 't', 0,
                                       's', 'P', 'L', 'T', 0, 'i', 'C', 'C', 'P', 0, 'e', 'X', 'I', 'f', 0};

png_voidp CappedMalloc(png_structp, png_alloc_size_t bytes) {
    return bytes <= kLibpngAllocationCap ? std::malloc(bytes) : nullptr;
}
void Free(png_structp, png_voidp memory) {
    std::free(memory);
}

void ReadData(png_structp png, png_bytep data, size_t n) {
    if (!static_cast<CFileSeek*>(png_get_io_ptr(png))->Read(data, static_cast<int64_t>(n)))
        png_error(png, "read failed");
}

// Between the setjmp and the libpng calls that may jump back to it nothing has a destructor.
bool ReadInfo(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    return true;
}

int SamplesInFile(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

using TMallocBytes = std::unique_ptr<uint8_t, decltype(&std::free)>;

TMallocBytes Allocate(uint64_t bytes) {
    return TMallocBytes(static_cast<uint8_t*>(NImageMalloc(bytes)), &std::free);
}

// Reads every row and hands it to store(y, row), which answers false to stop. An interlaced file
// is read whole first, since each pass adds pixels to rows already read.
template <class Store>
bool ReadRows(CPngDecoder& d, uint8_t* row, uint8_t* whole, int64_t rowBytes, TProgressCallback callback,
              Store& store) {
    if (setjmp(png_jmpbuf(d.png))) {
        d.failure = PngDamaged;
        return false;
    }
    if (whole) {
        const int passes = png_set_interlace_handling(d.png);
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < d.height; ++y) png_read_row(d.png, whole + rowBytes * y, nullptr);
    }
    for (int y = 0; y < d.height; ++y) {
        uint8_t* bytes = whole ? whole + rowBytes * y : row;
        if (!whole) png_read_row(d.png, bytes, nullptr);
        if (!store(y, bytes)) return false;
        if (!CallbackPercent(callback, y, d.height)) return false;
    }
    return true;
}

// The colours of 8-bit pixels: palette entries (opaque black past the file's palette) or greys,
// opaque, or with a palette's tRNS alphas when withAlpha is set.
void EightBitColours(const CPngDecoder& d, TBpp32 table[256], bool withAlpha) {
    png_colorp palette = nullptr;
    int count = 0;
    if (d.colorType != PNG_COLOR_TYPE_PALETTE || !png_get_PLTE(d.png, d.info, &palette, &count)) count = 0;
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (!withAlpha || count == 0 || !png_get_tRNS(d.png, d.info, &alphas, &alphaCount, nullptr))
        alphaCount = 0;
    for (int i = 0; i < 256; ++i) {
        if (d.colorType != PNG_COLOR_TYPE_PALETTE)
            table[i] = TBpp32{uint8_t(i), uint8_t(i), uint8_t(i), 255};
        else if (i < count)
            table[i] = TBpp32{palette[i].blue, palette[i].green, palette[i].red,
                              i < alphaCount ? alphas[i] : uint8_t(255)};
        else
            table[i] = TBpp32{0, 0, 0, 255};
    }
}

// A grey or RGB file's colour key becomes an alpha channel, decided on the samples as stored
// (before 16 bits are cut to 8): libpng widens the rows to grey + alpha, then to RGBA.
void ColourKeyToAlpha(CPngDecoder& d) {
    if (!d.transparency || (d.colorType != PNG_COLOR_TYPE_GRAY && d.colorType != PNG_COLOR_TYPE_RGB)) return;
    png_set_tRNS_to_alpha(d.png);
    if (d.colorType == PNG_COLOR_TYPE_GRAY) png_set_gray_to_rgb(d.png);
    d.bitsPerPixel = 32;
}

template <class Image, class Convert>
bool Decode(CPngDecoder* d, Image* img, TProgressCallback callback, Convert convert) {
    const int64_t rowBytes = int64_t{d->width} * (d->bitsPerPixel / 8);
    TMallocBytes row = Allocate(uint64_t(rowBytes));
    TMallocBytes whole(nullptr, &std::free);
    if (d->interlace != PNG_INTERLACE_NONE) whole = Allocate(uint64_t(rowBytes) * uint64_t(d->height));
    if (!row || (d->interlace != PNG_INTERLACE_NONE && !whole)) return false;
    d->decoded = true;
    if (!img->Resize(d->width, d->height)) return false;
    auto store = [&](int y, const uint8_t* bytes) {
        auto* row = RowToFill(*img, y);
        if (!row) return false;
        convert(bytes, row);
        RowFilled(*img, y);
        return true;
    };
    return ReadRows(*d, row.get(), whole.get(), rowBytes, callback, store);
}

bool Ready(const CPngDecoder* d) {
    return d && d->png && d->info && !d->decoded;
}

// A picture that is never kept: each row is handed to the reader once it is filled.
class CPngRowSink {
public:
    using PixelType = TBpp32;
    explicit CPngRowSink(const TPngRowReader& reader) : m_reader(reader) {}
    bool Resize(int width, int) {
        m_row = Allocate(uint64_t(width) * sizeof(TBpp32));
        return m_row != nullptr;
    }
    TBpp32* Row() { return m_stopped ? nullptr : reinterpret_cast<TBpp32*>(m_row.get()); }
    void Filled(int y) { m_stopped = !m_reader(y, reinterpret_cast<const TBpp32*>(m_row.get())); }

private:
    const TPngRowReader& m_reader;
    TMallocBytes m_row{nullptr, &std::free};
    bool m_stopped = false;
};

TBpp32* RowToFill(CPngRowSink& sink, int) {
    return sink.Row();
}
void RowFilled(CPngRowSink& sink, int y) {
    sink.Filled(y);
}

template <class Image> bool DecodeColour(CPngDecoder* d, Image* img, TProgressCallback callback) {
    if (!Ready(d) || !img) return false;
    ColourKeyToAlpha(*d);
    const int width = d->width;
    switch (d->bitsPerPixel) {
    case 8: {
        TBpp32 table[256];
        EightBitColours(*d, table, true);
        return Decode(d, img, callback, [&](const uint8_t* in, TBpp32* out) {
            for (int x = 0; x < width; ++x) out[x] = table[in[x]];
        });
    }
    case 24:
        return Decode(d, img, callback, [&](const uint8_t* in, TBpp32* out) {
            for (int x = 0; x < width; ++x, in += 3) out[x] = TBpp32{in[2], in[1], in[0], 255};
        });
    default:
        return Decode(d, img, callback, [&](const uint8_t* in, TBpp32* out) {
            for (int x = 0; x < width; ++x, in += 4) out[x] = TBpp32{in[2], in[1], in[0], in[3]};
        });
    }
}

template <class Image> bool DecodeDensity(CPngDecoder* d, Image* img, TProgressCallback callback) {
    if (!Ready(d) || !img || d->bitsPerPixel != 8) return false;
    TBpp32 colours[256];
    EightBitColours(*d, colours, false);
    uint8_t ink[256];
    for (int i = 0; i < 256; ++i) ink[i] = uint8_t(255 - (colours[i].r + colours[i].g + colours[i].b) / 3);
    const int width = d->width;
    return Decode(d, img, callback, [&](const uint8_t* in, TBpp8* out) {
        for (int x = 0; x < width; ++x) out[x] = TBpp8{ink[in[x]]};
    });
}

} // namespace

CPngDecoder::~CPngDecoder() {
    Release();
}

void CPngDecoder::Release() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    png = nullptr;
    info = nullptr;
    file.Close();
    bitsPerPixel = width = height = colorType = interlace = 0;
    decoded = transparency = false;
}

bool CPngDecoder::Refuse(TPngFailure why) {
    Release();
    failure = why;
    return false;
}

bool CPngDecoder::OpenFile(const fs::path& path) {
    Release();
    failure = PngOk;
    headerWidth = headerHeight = 0;
    std::error_code ec;
    const uint64_t fileSize = fs::file_size(path, ec);
    uint8_t signature[8];
    if (ec || !file.OpenRead(path) || !file.Read(signature, sizeof signature) ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return Refuse(PngNotPng);
    // The header's size as it stands, for the message when libpng refuses it as too large.
    uint8_t ihdr[16];
    if (!file.Read(ihdr, sizeof ihdr) || !file.Seek(-int64_t(sizeof ihdr))) return Refuse(PngDamaged);
    if (std::memcmp(ihdr + 4, "IHDR", 4) == 0) {
        headerWidth = Be32(ihdr + 8);
        headerHeight = Be32(ihdr + 12);
    }
    png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngJumpOnError, PngIgnoreWarning, nullptr,
                                   CappedMalloc, Free);
    if (png) info = png_create_info_struct(png);
    if (!info) return Refuse(PngDamaged);
    png_set_read_fn(png, &file, ReadData);
    png_set_sig_bytes(png, sizeof signature);
    png_set_user_limits(png, kMaxPageSide, kMaxPageSide);
    png_set_chunk_malloc_max(png, kLibpngAllocationCap);
    png_set_chunk_cache_max(png, kChunkCacheMax);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, int(sizeof kSkippedChunks / 5));
    if (headerWidth > uint32_t(kMaxPageSide) || headerHeight > uint32_t(kMaxPageSide))
        return Refuse(PngTooLarge);
    if (!ReadInfo(png, info) || !Open()) return Refuse(PngDamaged);
    // The rows as the file stores them, each with its filter byte, must fit the data.
    const uint64_t fileRowBytes =
        (uint64_t(width) * uint64_t(SamplesInFile(colorType)) * png_get_bit_depth(png, info) + 7) / 8 + 1;
    if (fileRowBytes > kDeflateRatio * fileSize / uint64_t(height)) return Refuse(PngDamaged);
    return true;
}

bool CPngDecoder::Open() {
    if (!png || !info) return false;
    if (setjmp(png_jmpbuf(png))) return false;
    png_uint_32 w = 0, h = 0;
    int bitDepth = 0;
    png_get_IHDR(png, info, &w, &h, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (w < 1 || h < 1 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    width = int(w);
    height = int(h);
    transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    // Grey + alpha becomes R = G = B = grey with its alpha, the rows the 32-bit reading expects.
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
        bitsPerPixel = 24;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
        bitsPerPixel = 32;
        break;
    default:
        bitsPerPixel = 8;
        break;
    }
    return true;
}

bool DecodePng32(CPngDecoder* decoder, CImage32* img, TProgressCallback callback) {
    return DecodeColour(decoder, img, callback);
}
bool DecodePng32(CPngDecoder* decoder, CImageTile32* img, TProgressCallback callback) {
    return DecodeColour(decoder, img, callback);
}
bool DecodePng32Rows(CPngDecoder* decoder, const TPngRowReader& row) {
    CPngRowSink sink(row);
    return DecodeColour(decoder, &sink, nullptr);
}
bool DecodePng8(CPngDecoder* decoder, CImage8* img, TProgressCallback callback) {
    return DecodeDensity(decoder, img, callback);
}
bool DecodePng8(CPngDecoder* decoder, CImageTile8* img, TProgressCallback callback) {
    return DecodeDensity(decoder, img, callback);
}

} // namespace kiln
