/*
 * Decodes a PNG's default image into 32-bit pixels. Decode has the chunks walked once, which fills
 * the header and joins the IDAT data, then checks the header, inflates the data into one buffer
 * and undoes the row filters while expanding it. Only 8-bit RGB and RGBA without interlacing are
 * accepted, and animation chunks are skipped. The destination is resized only after the data has
 * inflated to exactly the expected length.
 */
#include "core/fileio/apng_decoder.h"

#include "core/base/byte_fields.h"
#include "core/base/file_seek.h"
#include "core/base/string_merge.h"
#include "core/base/zlib_codec.h"
#include "core/image/image32.h"
#include "core/image/image_malloc.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kiln {
namespace fs = std::filesystem;

namespace {

// Deflate never packs more than 1032 bytes into one.
constexpr uint64_t kDeflateRatio = 1032;
// PNG's own limit for lengths and dimensions; it also keeps the casts of width and height to int
// in range.
constexpr uint32_t kMaxChunk = 0x7FFFFFFF;

// File channel c (red, green, blue, alpha) of a pixel.
uint8_t& Channel(TBpp32& p, int c) {
    return c == 0 ? p.r : c == 1 ? p.g : c == 2 ? p.b : p.a;
}

// Each row is one filter byte, then width x kBytes bytes. Predictions read pixels already rebuilt
// in dst, so the order must stay top to bottom and left to right, and dst must already have the
// header's size.
template <int kBytes> void Expand(const uint8_t* data, const TPngHeader& header, CImage32* dst) {
    const int width = int(header.width), height = int(header.height);
    for (int y = 0; y < height; ++y) {
        const int filter = *data++;
        TBpp32* row = dst->PixelAddressNC(0, y);
        const TBpp32* up = y > 0 ? dst->PixelAddressNC(0, y - 1) : nullptr;
        for (int x = 0; x < width; ++x, data += kBytes) {
            TBpp32& out = row[x];
            // An undefined filter turns its row opaque black; data still advances, so the next row
            // starts at its own filter byte.
            if (filter > 4) {
                out = Bpp32(0xFF000000);
                continue;
            }
            // Neighbours outside the image count as zero.
            TBpp32 left = x > 0 ? row[x - 1] : TBpp32{}, above = up ? up[x] : TBpp32{};
            TBpp32 corner = up && x > 0 ? up[x - 1] : TBpp32{};
            out.a = 255;
            for (int c = 0; c < kBytes; ++c) {
                const int a = Channel(left, c), b = Channel(above, c), d = Channel(corner, c);
                const int predicted = filter == 1   ? a
                                      : filter == 2 ? b
                                      : filter == 3 ? (a + b) / 2
                                      : filter == 4 ? CApngDecoder::PaethPredictor(a, b, d)
                                                    : 0;
                // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
                Channel(out, c) = uint8_t(data[c] + predicted);
            }
        }
    }
}

using TMallocBytes = std::unique_ptr<uint8_t, decltype(&std::free)>;

// Walks the chunks: the header and the default image's data; false when a chunk is damaged.
bool ReadChunks(CFileSeek& file, uint64_t fileSize, TPngHeader* header, CStringMerge* data) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t signature[8];
    if (!file.Read(signature, 8) || std::memcmp(signature, kSignature, 8) != 0) return false;
    while (file.Position() + 8 <= fileSize) {
        uint8_t head[8];
        if (!file.Read(head, 8)) return false;
        const uint32_t length = Be32(head);
        const char* type = reinterpret_cast<const char*>(head + 4);
        // The data and its 4-byte CRC must fit in what is left of the file; the sum is 64-bit, so
        // it cannot wrap.
        if (length > kMaxChunk || length + uint64_t{4} > fileSize - file.Position()) return false;
        if (CApngDecoder::CheckChunkType(type, "IEND")) return true;
        if (CApngDecoder::CheckChunkType(type, "IHDR")) {
            uint8_t h[13];
            if (length != sizeof h || !file.Read(h, sizeof h)) return false;
            *header = TPngHeader{Be32(h), Be32(h + 4), h[8], h[9], h[10], h[11], h[12]};
        } else if (CApngDecoder::CheckChunkType(type, "IDAT")) {
            uint8_t block[1 << 15];
            // Several IDAT chunks form one zlib stream, so their bytes are joined in file order.
            for (uint32_t left = length; left > 0;) {
                const uint32_t n = left < sizeof block ? left : uint32_t(sizeof block);
                if (!file.Read(block, n) || !data->Add(block, n)) return false;
                left -= n;
            }
        } else if (length && !file.Seek(length)) { // tRNS, iCCP, acTL, fcTL, fdAT and the rest
            return false;
        }
        if (!file.Seek(4)) return false; // the CRC, not checked
    }
    return false; // no IEND
}

} // namespace

bool CApngDecoder::CheckChunkType(const char* a, const char* b) {
    return std::memcmp(a, b, 4) == 0;
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. For 100, 50, 60 the estimate
// is 90, the distances 10, 40, 30, and a is returned.
int CApngDecoder::PaethPredictor(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

void CApngDecoder::ExpansionRGB_8(const uint8_t* data, const TPngHeader& header, CImage32* dst) {
    Expand<3>(data, header, dst);
}

void CApngDecoder::ExpansionARGB_8(const uint8_t* data, const TPngHeader& header, CImage32* dst) {
    Expand<4>(data, header, dst);
}

bool CApngDecoder::Decode(const fs::path& path, CImage32* dst) {
    std::error_code ec;
    const uint64_t fileSize = fs::file_size(path, ec);
    CFileSeek file;
    TPngHeader h;
    CStringMerge data;
    if (!dst || ec || !file.OpenRead(path) || !ReadChunks(file, fileSize, &h, &data)) return false;
    const int bytes = h.colorType == 2 ? 3 : h.colorType == 6 ? 4 : 0;
    if (!bytes || h.bitDepth != 8 || h.compression != 0 || h.filter != 0 || h.interlace != 0 || h.width < 1 ||
        h.height < 1 || h.width > kMaxChunk || h.height > kMaxChunk)
        return false;
    // In 64 bits even the largest accepted dimensions do not overflow.
    const uint64_t rows = uint64_t(h.height) * (1 + uint64_t(h.width) * bytes);
    // Refuses impossible sizes before allocating: 10000 x 10000 RGBA needs 400010000 bytes, so at
    // least 387606 compressed ones.
    if (rows / kDeflateRatio > data.Length()) return false;
    TMallocBytes inflated(static_cast<uint8_t*>(NImageMalloc(rows)), &std::free);
    size_t produced = 0;
    // A short result is refused because the expansion reads all rows without a bounds check.
    if (!inflated || !ZlibDecode(data.Buffer(), data.Length(), inflated.get(), &produced, size_t(rows)) ||
        produced != rows)
        return false;
    if (!dst->Resize(int(h.width), int(h.height))) return false;
    if (bytes == 3)
        ExpansionRGB_8(inflated.get(), h, dst);
    else
        ExpansionARGB_8(inflated.get(), h, dst);
    return true;
}

} // namespace kiln
